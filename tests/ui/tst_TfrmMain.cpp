// The main window: its layout, the settings file at start and close, dropped files, the command
// line and the recent-projects submenu.
#include "core/storage/AppSettings.h"
#include "core/storage/TBigIniFile.h"
#include "support/ScriptedPrompts.h"
#include "support/UiTest.h"
#include "ui/app/PanelStatusBar.h"
#include "ui/app/SortedComboBox.h"
#include "ui/app/TfrmMain.h"

#include <QAction>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>

#include <fstream>
#include <memory>

using penmoor::AppSettings;
using penmoor::TBigIniFile;
using penmoor::test::ScriptedPrompts;
using penmoor::test::TemporarySettingsHome;
using penmoor::ui::TfrmMain;

namespace {

// The main window with its project hook recording what it was asked to open.
class RecordingMain : public TfrmMain {
  public:
    using TfrmMain::TfrmMain;
    void LoadProject(const QString& fileName) override { loaded.append(fileName); }
    QStringList loaded;
};

void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

AppSettings ReadSettingsFile(const std::filesystem::path& file)
{
    AppSettings settings;
    settings.Read(TBigIniFile(file));
    return settings;
}

}  // namespace

class TestTfrmMain : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init()
    {
        home = std::make_unique<TemporarySettingsHome>();
        prompts = std::make_unique<ScriptedPrompts>();
    }
    void cleanup()
    {
        prompts.reset();
        home.reset();
    }

    void layoutHasTheNamedControls()
    {
        TfrmMain window(*prompts);
        QCOMPARE(window.windowTitle(), QStringLiteral("Penmoor"));
        QVERIFY(window.acceptDrops());
        for (const char* name : {"Panel16",
                                 "pcToolBars",
                                 "tsFile",
                                 "btnNewDocument",
                                 "btnProjProps",
                                 "btnViewEditor",
                                 "SpeedButton5",
                                 "btnViewLocations",
                                 "btnViewItems",
                                 "SpeedButton4",
                                 "pbar",
                                 "pcEditingTools",
                                 "tsEditor",
                                 "tsEditorCharacters",
                                 "tsEditorLocations",
                                 "tsEditorItems",
                                 "tsEditorNotes",
                                 "pblMainContent",
                                 "tvProject",
                                 "ToolBar1",
                                 "pcSceneChapterPart",
                                 "tsScene",
                                 "tsChapter",
                                 "tsPart",
                                 "tsBlank",
                                 "Memo1",
                                 "cboFOnt",
                                 "cboSize",
                                 "cboStyles",
                                 "sbar"})
            QVERIFY2(window.findChild<QWidget*>(QString::fromLatin1(name)), name);

        QCOMPARE(window.pcToolBars->currentWidget(), window.tsFile);
        QCOMPARE(window.pcEditingTools->currentWidget(), window.tsEditor);
        QCOMPARE(window.pcSceneChapterPart->currentWidget(), window.tsBlank);
        QVERIFY(window.tsBlank->findChild<QLabel*>(QStringLiteral("lblVersion")));
        QCOMPARE(window.tsBlank->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(),
                 QStringLiteral("Penmoor v1.0"));
        QVERIFY(window.Memo1->isReadOnly());
        QVERIFY(window.Memo1->toPlainText().startsWith(QStringLiteral("Welcome to Penmoor")));
        QVERIFY(window.btnViewEditor->isChecked());
    }

    void statusBarHasSixPanels()
    {
        TfrmMain window(*prompts);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.sbar->PanelCount(), 6);
        const int widths[] = {80, 80, 100, 200, 450};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(window.sbar->Panel(i)->width(), widths[i]);
        QVERIFY(window.sbar->Panel(5)->width() >= 150);
        QCOMPARE(window.sbar->PanelText(3), QStringLiteral("Words"));
        QVERIFY(window.sbar->Panel(3)->alignment() & Qt::AlignHCenter);
        QCOMPARE(window.sbar->PanelText(5), QStringLiteral("Welcome"));
        window.ShowStatus(QStringLiteral("File Saved"));
        QCOMPARE(window.sbar->PanelText(4), QStringLiteral("File Saved"));
        QCOMPARE(window.sbar->Panel(4)->text(), QStringLiteral("File Saved"));
        QVERIFY(window.sbar->Panel(4)->toolTip().isEmpty());

        // A text too long for its panel is shortened on screen and whole in the tool tip.
        const QString path = QStringLiteral("/home/author/Books/") + QString(300, QLatin1Char('x')) + ".penmoorProj";
        window.sbar->SetPanelText(5, path);
        QCOMPARE(window.sbar->PanelText(5), path);
        QVERIFY(window.sbar->Panel(5)->text().endsWith(QChar(0x2026)));
        QCOMPARE(window.sbar->Panel(5)->toolTip(), path);
    }

    void menuItemsHaveTheirKeysAndUnbuiltOnesAreDisabled_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("enabled");
        const struct {
            const char* name;
            const char* keys;
            bool enabled;
        } rows[] = {
            {"MenuItem9", "Ctrl+N", true},
            {"mnuNewFromTemplate", "Shift+Ctrl+N", true},
            {"MenuItem10", "Ctrl+O", true},
            {"MenuItem12", "Ctrl+S", true},
            {"mnuSaveAsTemplate", "", true},
            {"mnuTemplatePower", "Ctrl+F12", true},
            {"mnuCalibrePub", "", true},
            {"MenuItem45", "Alt+F4", true},
            {"mnuCut", "Ctrl+X", false},
            {"mnuCopy", "Ctrl+C", false},
            {"mnuPaste", "Ctrl+V", false},
            {"MenuItem14", "Ctrl+A", false},
            {"MenuItem21", "Shift+Ctrl+A", false},
            {"MenuItem16", "Ctrl+W", false},
            {"mnuAddBoiler", "", false},
            {"mnuFixCase", "", false},
            {"mnuBold", "Ctrl+B", false},
            {"mnuItalic", "Ctrl+I", false},
            {"mnuUnderline", "Ctrl+U", false},
            {"mnuAlignLeft", "Ctrl+L", false},
            {"mnuAlignRight", "Ctrl+R", false},
            {"mnuAlignCenter", "Ctrl+E", false},
            {"mnuAlignJustify", "Ctrl+J", false},
            {"mnuBulleted", "", false},
            {"mnuAutoAll", "", false},
            {"mnuThreadEditor", "", false},
            {"MenuItem20", "Ctrl+F8", false},
            {"mnuSettings", "F11", false},
            {"mnuQuickCastList", "", false},
            {"mnuProjectEditor", "F2", true},
            {"mnuCharacterOrganiser", "F3", true},
            {"mnuLocationOrganiser", "F4", true},
            {"mnuItemOrganiser", "F5", true},
            {"mnuNotesMaster", "F6", true},
            {"mnuScenePrompter", "F7", false},
            {"MenuItem47", "F12", false},
            {"MenuItem25", "F8", false},
            {"mnuContents", "F1", false},
            {"mnuAbout", "Ctrl+F1", false},
            {"MenuItem36", "", false},
        };
        for (const auto& row : rows)
            QTest::newRow(row.name) << QString::fromLatin1(row.name) << QString::fromLatin1(row.keys) << row.enabled;
    }
    void menuItemsHaveTheirKeysAndUnbuiltOnesAreDisabled()
    {
        QFETCH(QString, name);
        QFETCH(QString, keys);
        QFETCH(bool, enabled);
        TfrmMain window(*prompts);
        QAction* action = window.Action(name);
        QVERIFY(action);
        QCOMPARE(action->shortcut(), QKeySequence(keys));
        QCOMPARE(action->isEnabled(), enabled);
    }

    void reportsMenuIsHidden()
    {
        TfrmMain window(*prompts);
        auto* reports = window.findChild<QMenu*>(QStringLiteral("mnuReports"));
        QVERIFY(reports);
        QVERIFY(!reports->menuAction()->isVisible());
    }

    void viewButtonsAndOrganisersShowTheirPages()
    {
        TfrmMain window(*prompts);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(window.SpeedButton5, Qt::LeftButton);
        QCOMPARE(window.pcEditingTools->currentWidget(), window.tsEditorCharacters);
        QVERIFY(window.SpeedButton5->isChecked());

        const std::pair<const char*, QWidget*> organisers[] = {
            {"mnuLocationOrganiser", window.tsEditorLocations},
            {"mnuItemOrganiser", window.tsEditorItems},
            {"mnuNotesMaster", window.tsEditorNotes},
            {"mnuProjectEditor", window.tsEditor},
        };
        for (const auto& [name, page] : organisers) {
            window.Action(QString::fromLatin1(name))->trigger();
            QCOMPARE(window.pcEditingTools->currentWidget(), page);
        }
        QVERIFY2(window.btnViewEditor->isChecked(), "the button of the page shown is down");
        QTest::mouseClick(window.btnViewItems, Qt::LeftButton);
        QVERIFY(window.btnViewItems->isChecked());
        QVERIFY(!window.btnViewEditor->isChecked());
    }

    void missingSettingsFileGivesDefaults()
    {
        TfrmMain window(*prompts);
        QCOMPARE(window.width(), 1017);
        QCOMPARE(window.height(), 686);
        QCOMPARE(window.pos(), QPoint(285, 114));
        QVERIFY(!window.isMaximized());
        QCOMPARE(window.settings.Zoom, 100);
        QCOMPARE(window.cboSize->count(), 0);
        QCOMPARE(window.settingsHome, std::filesystem::path(home->Path().toStdString()));
        QCOMPARE(window.templatesFolder, window.settingsHome / "Templates");
        QVERIFY(prompts->records.isEmpty());
        // The first start writes the ready styles, and only them.
        QCOMPARE(window.cboStyles->count(), 4);
        const TBigIniFile written(home->SettingsFile());
        QCOMPARE(written.SectionNames(),
                 (penmoor::StringList{"StyleNormal", "StyeList", "StyleHeading", "StyleQuote", "StyleCentered"}));
    }

    void closeWritesAndNextStartRestores()
    {
        {
            RecordingMain window(*prompts);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.move(40, 30);
            window.resize(700, 500);
            window.Splitter1->setSizes({300, 400});
            Q_EMIT window.Splitter1->splitterMoved(300, 1);
            window.settings.Zoom = 150;
            window.settings.DefaultAuthor = "Ann";
            window.settings.MRU = {"/books/b.penmoorProj", "/books/a.penmoorProj"};
            window.cboSize->AddSorted(QStringLiteral("9"));
            window.cboSize->AddSorted(QStringLiteral("14"));
            window.cboSize->AddSorted(QStringLiteral("12"));
            QVERIFY(window.close());
        }
        QVERIFY(std::filesystem::exists(home->SettingsFile()));
        const AppSettings stored = ReadSettingsFile(home->SettingsFile());
        // Sizes are kept sorted as text.
        QCOMPARE(stored.FontSizes, (penmoor::StringList{"12", "14", "9"}));
        QCOMPARE(stored.Zoom, 150);
        QCOMPARE(stored.pblMainContent, 300);

        TfrmMain again(*prompts);
        QCOMPARE(again.pos(), QPoint(40, 30));
        QCOMPARE(again.size(), QSize(700, 500));
        QCOMPARE(again.settings.Zoom, 150);
        QCOMPARE(again.settings.DefaultAuthor, std::string("Ann"));
        QCOMPARE(again.settings.MRU, (penmoor::StringList{"/books/b.penmoorProj", "/books/a.penmoorProj"}));
        QCOMPARE(again.cboSize->Items(), (QStringList{"12", "14", "9"}));
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(again.pblMainContent->width(), 300);
        QVERIFY(prompts->records.isEmpty());
    }

    void maximizedCloseKeepsTheFormerPlace()
    {
        WriteBytes(home->SettingsFile(), "[Layout]\r\nState=0\r\nWidth=640\r\nHeight=480\r\nTop=20\r\nLeft=30\r\n");
        {
            TfrmMain window(*prompts);
            window.showMaximized();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QTRY_VERIFY(window.isMaximized());
            window.close();
        }
        const AppSettings stored = ReadSettingsFile(home->SettingsFile());
        QCOMPARE(stored.State, 1);
        QCOMPARE(stored.Width, 640);
        QCOMPARE(stored.Height, 480);
        QCOMPARE(stored.Top, 20);
        QCOMPARE(stored.Left, 30);

        // The normal size and place come back first, then the window is maximized over them.
        TfrmMain again(*prompts);
        QVERIFY(again.isMaximized());
        QCOMPARE(again.pos(), QPoint(30, 20));
        QCOMPARE(again.size(), QSize(640, 480));
    }

    void windowSavedOffScreenComesBackOnScreen()
    {
        WriteBytes(home->SettingsFile(), "[Layout]\r\nWidth=600\r\nHeight=400\r\nTop=9000\r\nLeft=-9000\r\n");
        TfrmMain window(*prompts);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(screen.intersects(window.frameGeometry()));
        QCOMPARE(window.size(), QSize(600, 400).boundedTo(screen.size()));
    }

    void damagedSettingsFileStartsWithDefaults()
    {
        std::string bytes;
        for (int i = 0; i < 70000; ++i)
            bytes.push_back(static_cast<char>((i * 131) % 256));
        WriteBytes(home->SettingsFile(), "[Layout]\r\nWidth=" + bytes + "\r\n[FontSizes]\r\nCount=x\r\n" + bytes);
        TfrmMain window(*prompts);
        QCOMPARE(window.size(), QSize(1017, 686));
        QCOMPARE(window.cboSize->count(), 0);
        QVERIFY(prompts->records.isEmpty());
    }

    void unreadableSettingsFileIsReportedAndDefaultsUsed()
    {
        std::filesystem::create_directory(home->SettingsFile());  // a folder where the file should be
        TfrmMain window(*prompts);
        QCOMPARE(window.size(), QSize(1017, 686));
        QTRY_COMPARE(prompts->Messages().size(), 1);
        QVERIFY(prompts->Messages().first().startsWith(QStringLiteral("Error\n\r")));
        QVERIFY(prompts->Messages().first().contains(QStringLiteral("penmoor.settings")));
    }

    void unwritableSettingsHomeShowsTheErrorAndStillCloses()
    {
        TfrmMain window(*prompts);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The home folder turns into a file while the program runs.
        std::filesystem::remove_all(window.settingsHome);
        WriteBytes(window.settingsHome, "a file, not a folder");
        QVERIFY2(window.close(), "closing is never refused");
        QVERIFY(!window.isVisible());
        QCOMPARE(prompts->Messages().size(), 1);
        const QString message = prompts->Messages().first();
        QVERIFY2(message.startsWith(QStringLiteral("Error\n\rCannot create folder")), qPrintable(message));
        QCOMPARE(prompts->records.first().caption, QStringLiteral("Penmoor"));
        std::filesystem::remove(window.settingsHome);
        std::filesystem::create_directory(window.settingsHome);
    }

    void exitClosesTheWindowAndWritesTheSettings()
    {
        TfrmMain window(*prompts);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.Action(QStringLiteral("MenuItem45"))->trigger();
        QVERIFY(!window.isVisible());
        QVERIFY(std::filesystem::exists(home->SettingsFile()));
    }

    void unchangedSettingsAreNotRewritten()
    {
        {
            TfrmMain window(*prompts);
            window.close();
        }
        const auto firstWrite = std::filesystem::last_write_time(home->SettingsFile());
        std::filesystem::last_write_time(home->SettingsFile(), firstWrite - std::chrono::hours(1));
        {
            TfrmMain window(*prompts);
            window.close();
        }
        QCOMPARE(std::filesystem::last_write_time(home->SettingsFile()), firstWrite - std::chrono::hours(1));
    }

    void otherSectionsOfTheFileSurviveTheClose()
    {
        WriteBytes(home->SettingsFile(), "[StyeList]\r\nCount=2\r\n1=Body\r\n2=Heading\r\n\r\n[Var1]\r\nName=x\r\n");
        {
            TfrmMain window(*prompts);
            QCOMPARE(window.cboStyles->count(), 2);
            QCOMPARE(window.cboStyles->itemText(1), QStringLiteral("Heading"));
            window.close();
        }
        TBigIniFile ini(home->SettingsFile());
        QCOMPARE(ini.ReadString("Var1", "Name", ""), std::string("x"));
        QCOMPARE(ini.ReadString("StyeList", "2", ""), std::string("Heading"));
    }

    void commandLineProjectIsOpenedOnceTheWindowIsUp()
    {
        RecordingMain window(*prompts, {QStringLiteral("/books/novel.penmoorProj"), QStringLiteral("/other")});
        QCOMPARE(window.commandLineProject, QStringLiteral("/books/novel.penmoorProj"));
        QTRY_COMPARE(window.loaded, QStringList{QStringLiteral("/books/novel.penmoorProj")});
    }

    void droppingSeveralFilesOpensTheFirstOnly()
    {
        RecordingMain window(*prompts);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QStringLiteral("/books/first.txt")),
                      QUrl::fromLocalFile(QStringLiteral("/books/second.penmoorProj"))});
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &drop);
        // No check of the extension.
        QCOMPARE(window.loaded, QStringList{QStringLiteral("/books/first.txt")});
        QVERIFY2(prompts->records.isEmpty(), "no question about saving");
    }

    void recentProjectsSubmenuShowsFileNames()
    {
        WriteBytes(home->SettingsFile(), "[MRU]\r\nCount=3\r\n1=/books/Rain & Sun.penmoorProj\r\n"
                                         "2=/gone/old.penmoorProj\r\n3=C:\\Win\\caf\xE9.penmoorProj\r\n");
        RecordingMain window(*prompts);
        Q_EMIT window.mnuRecent->aboutToShow();
        const QList<QAction*> items = window.mnuRecent->actions();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0]->text(), QStringLiteral("Rain && Sun.penmoorProj"));
        QCOMPARE(items[1]->text(), QStringLiteral("old.penmoorProj"));
        QCOMPARE(items[2]->text(), QStringLiteral("caf\u00E9.penmoorProj"));
        QCOMPARE(items[0]->data().toString(), QStringLiteral("/books/Rain & Sun.penmoorProj"));

        window.settings.MRU.insert(window.settings.MRU.begin(), "/new/first.penmoorProj");
        Q_EMIT window.mnuRecent->aboutToShow();
        // Rebuilt each time it opens.
        QCOMPARE(window.mnuRecent->actions().size(), 4);
        window.mnuRecent->actions()[2]->trigger();
        QCOMPARE(window.loaded, QStringList{QStringLiteral("/gone/old.penmoorProj")});
        QVERIFY(prompts->records.isEmpty());
    }

    void fontBoxIsFilledWhenShown()
    {
        TfrmMain window(*prompts);
        QCOMPARE(window.cboFOnt->count(), 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.cboFOnt->count(), QFontDatabase::families().size());
    }

  private:
    std::unique_ptr<TemporarySettingsHome> home;
    std::unique_ptr<ScriptedPrompts> prompts;
};

PENMOOR_UI_TEST_MAIN(TestTfrmMain)
#include "tst_TfrmMain.moc"
