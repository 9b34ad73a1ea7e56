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
using penmoor::test::Child;
using penmoor::test::ScriptedPrompts;
using penmoor::test::ShownPage;
using penmoor::test::TemporarySettingsHome;
using penmoor::ui::PanelStatusBar;
using penmoor::ui::SortedComboBox;
using penmoor::ui::TfrmMain;

namespace {

// The main window with its project hook recording what it was asked to open.
class RecordingMain : public TfrmMain {
  public:
    using TfrmMain::TfrmMain;
    // Tests the main window against scripted prompts and a temporary settings folder. They check
    // that its named controls, shortcuts and status panels are laid out as expected. They check
    // that the settings file is read when the window is built and written when it closes,
    // including the maximized, off-screen, damaged, unreadable and unwritable cases. They also
    // check that the command line, dropped files and the recent-projects submenu reach the project
    // hook. RecordingMain overrides LoadProject to collect file names instead of opening them, so
    // tests compare that list. init gives each test a fresh home and prompt script, and cleanup
    // drops them in reverse order.
    void LoadProject(const QString& fileName) override { loaded.append(fileName); }
    // Every file name handed to LoadProject, in call order; tests compare the whole list, so an
    // extra or repeated load fails too.
    QStringList loaded;
};

// Binary mode keeps the \r\n line ends in the test strings exactly as written. The stream is a
// temporary, so the file is flushed and closed before the next statement reads it.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// Reads a settings file back through the same AppSettings reader the window uses, so checks run
// against what a close wrote to disk rather than the window's in-memory copy.
AppSettings ReadSettingsFile(const std::filesystem::path& file)
{
    AppSettings settings;
    settings.Read(TBigIniFile(file));
    return settings;
}

}  // namespace

// A Qt Test object whose init and cleanup run around every test slot, so no test sees a settings
// file or prompt record left by another.
class TestTfrmMain : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init()
    {
        // A new temporary home per test, so a settings file written by an earlier test is never
        // read by the next one.
        home = std::make_unique<TemporarySettingsHome>();
        // New scripted prompts, so records and queued answers start empty in each test.
        prompts = std::make_unique<ScriptedPrompts>();
    }
    void cleanup()
    {
        // Dropped before the home, the reverse of the order init made them in.
        prompts.reset();
        home.reset();
    }

    void layoutHasTheNamedControls()
    {
        // Checks the widget tree by object name; QVERIFY2 reports the name, so a renamed or
        // missing control fails with that name as the message.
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

        // Each page control starts on its first working page, while the scene area starts on the
        // blank page that carries the version label.
        QCOMPARE(ShownPage(window, "pcToolBars"), QStringLiteral("tsFile"));
        QCOMPARE(ShownPage(window, "pcEditingTools"), QStringLiteral("tsEditor"));
        QCOMPARE(ShownPage(window, "pcSceneChapterPart"), QStringLiteral("tsBlank"));
        QVERIFY(Child<QWidget>(window, "tsBlank")->findChild<QLabel*>(QStringLiteral("lblVersion")));
        QCOMPARE(Child<QWidget>(window, "tsBlank")->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(),
                 QStringLiteral("Penmoor v1.0"));
        // The welcome memo is read-only and the editor view button starts down, matching the
        // editing page shown.
        QVERIFY(Child<QPlainTextEdit>(window, "Memo1")->isReadOnly());
        QVERIFY(Child<QPlainTextEdit>(window, "Memo1")->toPlainText().startsWith(QStringLiteral("Welcome to Penmoor")));
        QVERIFY(Child<QToolButton>(window, "btnViewEditor")->isChecked());
    }

    void statusBarHasSixPanels()
    {
        TfrmMain window(*prompts);
        // The five fixed panels take 80+80+100+200+450 = 910 pixels, so a 1300-wide window leaves
        // the last panel at least 150.
        window.resize(1300, 800);  // room for every panel at its own width
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Panel indices run 0 to 5; the first five have fixed widths and the sixth takes what is
        // left.
        QCOMPARE(Child<PanelStatusBar>(window, "sbar")->PanelCount(), 6);
        const int widths[] = {80, 80, 100, 200, 450};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(Child<PanelStatusBar>(window, "sbar")->Panel(i)->width(), widths[i]);
        QVERIFY(Child<PanelStatusBar>(window, "sbar")->Panel(5)->width() >= 150);
        QCOMPARE(Child<PanelStatusBar>(window, "sbar")->PanelText(3), QStringLiteral("Words"));
        QVERIFY(Child<PanelStatusBar>(window, "sbar")->Panel(3)->alignment() & Qt::AlignHCenter);
        QCOMPARE(Child<PanelStatusBar>(window, "sbar")->PanelText(5), QStringLiteral("Welcome"));
        // ShowStatus writes to panel 4. PanelText gives the stored text and the label's text gives
        // what is shown; both are equal here because the text fits, which is why the tool tip
        // stays empty.
        window.ShowStatus(QStringLiteral("File Saved"));
        QCOMPARE(Child<PanelStatusBar>(window, "sbar")->PanelText(4), QStringLiteral("File Saved"));
        QCOMPARE(Child<PanelStatusBar>(window, "sbar")->Panel(4)->text(), QStringLiteral("File Saved"));
        QVERIFY(Child<PanelStatusBar>(window, "sbar")->Panel(4)->toolTip().isEmpty());

        // A text too long for its panel is shortened on screen and whole in the tool tip; the path
        // panel keeps both ends of a path.
        const QString path = QStringLiteral("/home/author/Books/") + QString(300, QLatin1Char('x')) + ".penmoorProj";
        // A path of over 300 characters in the last panel, far longer than its width.
        Child<PanelStatusBar>(window, "sbar")->SetPanelText(5, path);
        QCOMPARE(Child<PanelStatusBar>(window, "sbar")->PanelText(5), path);
        const QString shown = Child<PanelStatusBar>(window, "sbar")->Panel(5)->text();
        // The shown text keeps the start and the end of the path and puts an ellipsis character in
        // the middle, while PanelText above still returns the whole path.
        QVERIFY2(shown.startsWith(QStringLiteral("/home")) && shown.endsWith(QStringLiteral("Proj")) &&
                     shown.contains(QChar(0x2026)),
                 qPrintable(shown));
        QCOMPARE(Child<PanelStatusBar>(window, "sbar")->Panel(5)->toolTip(), path);
    }

    // One row per menu action: its object name, its shortcut as portable key text, and whether it
    // starts enabled. An empty key text means no shortcut, because QKeySequence of an empty string
    // is empty.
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
            {"mnuFind", "Ctrl+F", false},
            {"mnuReplace", "Ctrl+H", false},
            {"mnuFindInBook", "Shift+Ctrl+F", true},
            {"mnuUndoReplaceInBook", "", false},
            {"MenuItem16", "Ctrl+W", true},
            {"mnuAddBoiler", "", true},
            {"mnuFixCase", "", false},
            {"mnuBold", "Ctrl+B", false},
            {"mnuItalic", "Ctrl+I", false},
            {"mnuUnderline", "Ctrl+U", false},
            {"mnuAlignLeft", "Ctrl+L", false},
            {"mnuAlignRight", "Ctrl+R", false},
            {"mnuAlignCenter", "Ctrl+E", false},
            {"mnuAlignJustify", "Ctrl+J", false},
            {"mnuBulleted", "", false},
            {"mnuAutoAll", "", true},
            {"mnuThreadEditor", "", true},
            {"MenuItem20", "Ctrl+F8", true},
            {"mnuSettings", "Shift+F11", false},
            {"mnuQuickCastList", "", true},
            {"mnuProjectEditor", "F2", true},
            {"mnuCharacterOrganiser", "F3", true},
            {"mnuLocationOrganiser", "F4", true},
            {"mnuItemOrganiser", "F5", true},
            {"mnuNotesMaster", "F6", true},
            {"mnuScenePrompter", "F7", true},
            {"MenuItem47", "F12", true},
            {"MenuItem25", "F8", true},
            {"mnuContents", "F1", false},
            {"mnuAbout", "Ctrl+F1", true},
            {"MenuItem36", "", true},
        };
        // Row tags are the action names, so a failing row names its action.
        for (const auto& row : rows)
            QTest::newRow(row.name) << QString::fromLatin1(row.name) << QString::fromLatin1(row.keys) << row.enabled;
    }
    void menuItemsHaveTheirKeysAndUnbuiltOnesAreDisabled()
    {
        QFETCH(QString, name);
        QFETCH(QString, keys);
        QFETCH(bool, enabled);
        TfrmMain window(*prompts);
        // Action finds the action by object name; the null check stops the test before the
        // dereference below.
        QAction* action = window.Action(name);
        QVERIFY(action);
        // Comparing QKeySequence values, not printed text, avoids differences in how shortcuts are
        // shown on each platform.
        QCOMPARE(action->shortcut(), QKeySequence(keys));
        QCOMPARE(action->isEnabled(), enabled);
    }

    void menuBarReadsAsWords()
    {
        TfrmMain window(*prompts);
        // The Reports menu is only checked to exist.
        auto* reports = window.findChild<QMenu*>(QStringLiteral("mnuReports"));
        QVERIFY(reports);
        QVERIFY(!window.Action(QStringLiteral("mnuWordCountParts"))->isEnabled());  // it has no action
        // The ampersand marks the mnemonic, so the title reads as Format with Alt+O as its
        // accelerator.
        QCOMPARE(Child<QMenu>(window, "mnuFormat")->title(), QStringLiteral("F&ormat"));
    }

    void viewButtonsAndOrganisersShowTheirPages()
    {
        TfrmMain window(*prompts);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A real mouse click on the exposed window, so the button's click handling runs and not
        // just a change of its checked state.
        QTest::mouseClick(Child<QToolButton>(window, "SpeedButton5"), Qt::LeftButton);
        QCOMPARE(ShownPage(window, "pcEditingTools"), QStringLiteral("tsEditorCharacters"));
        QVERIFY(Child<QToolButton>(window, "SpeedButton5")->isChecked());

        const std::pair<const char*, const char*> organisers[] = {
            {"mnuLocationOrganiser", "tsEditorLocations"},
            {"mnuItemOrganiser", "tsEditorItems"},
            {"mnuNotesMaster", "tsEditorNotes"},
            {"mnuProjectEditor", "tsEditor"},
        };
        // Each organiser action switches the editing-tools page. The last one returns to the
        // editor page, so the check after the loop sees its button down again.
        for (const auto& [name, page] : organisers) {
            window.Action(QString::fromLatin1(name))->trigger();
            QCOMPARE(ShownPage(window, "pcEditingTools"), QString::fromLatin1(page));
        }
        QVERIFY2(Child<QToolButton>(window, "btnViewEditor")->isChecked(), "the button of the page shown is down");
        // View buttons are exclusive: pressing the items button releases the editor button.
        QTest::mouseClick(Child<QToolButton>(window, "btnViewItems"), Qt::LeftButton);
        QVERIFY(Child<QToolButton>(window, "btnViewItems")->isChecked());
        QVERIFY(!Child<QToolButton>(window, "btnViewEditor")->isChecked());
    }

    void missingSettingsFileGivesDefaults()
    {
        TfrmMain window(*prompts);
        // With no settings file the window starts at 1017 by 686 at (285, 114), not maximized, at
        // zoom 100, with no font sizes.
        QCOMPARE(window.width(), 1017);
        QCOMPARE(window.height(), 686);
        QCOMPARE(window.pos(), QPoint(285, 114));
        QVERIFY(!window.isMaximized());
        QCOMPARE(window.Settings().Zoom, 100);
        QCOMPARE(Child<SortedComboBox>(window, "cboSize")->count(), 0);
        // The settings home is the temporary folder, and the templates folder is its Templates
        // subfolder.
        QCOMPARE(window.SettingsHome(), std::filesystem::path(home->Path().toStdString()));
        QCOMPARE(window.TemplatesFolder(), window.SettingsHome() / "Templates");
        // No prompt is shown, so a missing file is not treated as an error.
        QVERIFY(prompts->records.isEmpty());
        // The first start writes the ready styles, and only them.
        QCOMPARE(Child<QComboBox>(window, "cboStyles")->count(), 4);
        // The section names are read back in the order they were written.
        const TBigIniFile written(home->SettingsFile());
        QCOMPARE(written.SectionNames(),
                 (penmoor::StringList{"StyleNormal", "StyeList", "StyleHeading", "StyleQuote", "StyleCentered"}));
    }

    void closeWritesAndNextStartRestores()
    {
        {
            // The window is destroyed at the end of this block, so the file on disk is all the
            // second window below can see.
            RecordingMain window(*prompts);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.move(40, 30);
            window.resize(700, 500);
            Child<QSplitter>(window, "Splitter1")->setSizes({300, 400});
            // QSplitter::setSizes does not emit splitterMoved, so the signal is sent by hand for
            // the window to record the new width.
            Q_EMIT Child<QSplitter>(window, "Splitter1")->splitterMoved(300, 1);
            // Settings changed directly in memory must still reach the file on close.
            window.Settings().Zoom = 150;
            window.Settings().DefaultAuthor = "Ann";
            window.Settings().MRU = {"/books/b.penmoorProj", "/books/a.penmoorProj"};
            // Added as 9, 14 and 12. Sorted as text they become 12, 14, 9, because the character
            // '1' sorts before '9'.
            Child<SortedComboBox>(window, "cboSize")->AddSorted(QStringLiteral("9"));
            Child<SortedComboBox>(window, "cboSize")->AddSorted(QStringLiteral("14"));
            Child<SortedComboBox>(window, "cboSize")->AddSorted(QStringLiteral("12"));
            // close returns true only when the window accepted the close event.
            QVERIFY(window.close());
        }
        QVERIFY(std::filesystem::exists(home->SettingsFile()));
        const AppSettings stored = ReadSettingsFile(home->SettingsFile());
        // Sizes are kept sorted as text.
        QCOMPARE(stored.FontSizes, (penmoor::StringList{"12", "14", "9"}));
        QCOMPARE(stored.Zoom, 150);
        // The splitter position is stored under pblMainContent as the left panel's width, 300
        // here.
        QCOMPARE(stored.pblMainContent, 300);

        TfrmMain again(*prompts);
        // Position and size are applied in the constructor, before the window is shown.
        QCOMPARE(again.pos(), QPoint(40, 30));
        QCOMPARE(again.size(), QSize(700, 500));
        QCOMPARE(again.Settings().Zoom, 150);
        QCOMPARE(again.Settings().DefaultAuthor, std::string("Ann"));
        QCOMPARE(again.Settings().MRU, (penmoor::StringList{"/books/b.penmoorProj", "/books/a.penmoorProj"}));
        QCOMPARE(Child<SortedComboBox>(again, "cboSize")->Items(), (QStringList{"12", "14", "9"}));
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        // The stored panel width takes effect only once the window is laid out, so it is checked
        // after showing.
        QCOMPARE(Child<QWidget>(again, "pblMainContent")->width(), 300);
        QVERIFY(prompts->records.isEmpty());
    }

    void maximizedCloseKeepsTheFormerPlace()
    {
        // A file that places a normal-state 640 by 480 window at left 30, top 20.
        WriteBytes(home->SettingsFile(), "[Layout]\r\nState=0\r\nWidth=640\r\nHeight=480\r\nTop=20\r\nLeft=30\r\n");
        {
            TfrmMain window(*prompts);
            window.showMaximized();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // Maximizing can finish after showMaximized returns on some window systems, so the
            // state is polled.
            QTRY_VERIFY(window.isMaximized());
            window.close();
        }
        const AppSettings stored = ReadSettingsFile(home->SettingsFile());
        // State 1 records that the window was maximized. Width, Height, Top and Left keep the
        // normal geometry from the file, not the maximized size.
        QCOMPARE(stored.State, 1);
        QCOMPARE(stored.Width, 640);
        QCOMPARE(stored.Height, 480);
        QCOMPARE(stored.Top, 20);
        QCOMPARE(stored.Left, 30);

        // The normal size and place come back first, then the window is maximized over them.
        TfrmMain again(*prompts);
        // Maximized as soon as it is built, with the stored normal geometry kept underneath.
        QVERIFY(again.isMaximized());
        QCOMPARE(again.pos(), QPoint(30, 20));
        QCOMPARE(again.size(), QSize(640, 480));
    }

    void windowSavedOffScreenComesBackOnScreen()
    {
        // Top 9000 and Left -9000 lie far outside any usual screen.
        WriteBytes(home->SettingsFile(), "[Layout]\r\nWidth=600\r\nHeight=400\r\nTop=9000\r\nLeft=-9000\r\n");
        TfrmMain window(*prompts);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The window is moved so that its frame overlaps the primary screen's available area. Its
        // size is clipped to that area: on a 1024 by 300 area, 600 by 400 would become 600 by 300.
        QVERIFY(screen.intersects(window.frameGeometry()));
        QCOMPARE(window.size(), QSize(600, 400).boundedTo(screen.size()));
    }

    void damagedSettingsFileStartsWithDefaults()
    {
        std::string bytes;
        // A long run of generated bytes that are not text, used as the Width value and again after
        // the last section.
        for (int i = 0; i < 70000; ++i)
            bytes.push_back(static_cast<char>((i * 131) % 256));
        // Count=x is not a number, so the font size list cannot be read.
        WriteBytes(home->SettingsFile(), "[Layout]\r\nWidth=" + bytes + "\r\n[FontSizes]\r\nCount=x\r\n" + bytes);
        TfrmMain window(*prompts);
        // Values that cannot be used fall back to the defaults, with no prompt.
        QCOMPARE(window.size(), QSize(1017, 686));
        QCOMPARE(Child<SortedComboBox>(window, "cboSize")->count(), 0);
        QVERIFY(prompts->records.isEmpty());
    }

    void unreadableSettingsFileIsReportedAndDefaultsUsed()
    {
        std::filesystem::create_directory(home->SettingsFile());  // a folder where the file should be
        TfrmMain window(*prompts);
        QCOMPARE(window.size(), QSize(1017, 686));
        // The error comes through the prompts and may arrive after the constructor returns, so the
        // count is polled.
        QTRY_COMPARE(prompts->Messages().size(), 1);
        // The message starts with an Error line ended by \n\r, then names the settings file.
        QVERIFY(prompts->Messages().first().startsWith(QStringLiteral("Error\n\r")));
        QVERIFY(prompts->Messages().first().contains(QStringLiteral("penmoor.settings")));
    }

    void unwritableSettingsHomeShowsTheErrorAndStillCloses()
    {
        TfrmMain window(*prompts);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The home folder turns into a file while the program runs.
        std::filesystem::remove_all(window.SettingsHome());
        // A plain file now sits where the home folder was, so creating the folder on close fails.
        WriteBytes(window.SettingsHome(), "a file, not a folder");
        QVERIFY2(window.close(), "closing is never refused");
        QVERIFY(!window.isVisible());
        // The failure is reported once, under the Penmoor caption, and the window still hides.
        QCOMPARE(prompts->Messages().size(), 1);
        const QString message = prompts->Messages().first();
        QVERIFY2(message.startsWith(QStringLiteral("Error\n\rCannot create folder")), qPrintable(message));
        QCOMPARE(prompts->records.first().caption, QStringLiteral("Penmoor"));
        // Puts a folder back at the home's path, as it was when the test began.
        std::filesystem::remove(window.SettingsHome());
        std::filesystem::create_directory(window.SettingsHome());
    }

    void exitClosesTheWindowAndWritesTheSettings()
    {
        TfrmMain window(*prompts);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // MenuItem45 is the Alt+F4 action from the shortcut table.
        window.Action(QStringLiteral("MenuItem45"))->trigger();
        QVERIFY(!window.isVisible());
        QVERIFY(std::filesystem::exists(home->SettingsFile()));
    }

    void unchangedSettingsAreNotRewritten()
    {
        {
            TfrmMain window(*prompts);
            // The first close writes the file, since none existed.
            window.close();
        }
        const auto firstWrite = std::filesystem::last_write_time(home->SettingsFile());
        // The file's time is set an hour back. If the second close rewrote the file, its time
        // would move forward again and the comparison below would fail.
        std::filesystem::last_write_time(home->SettingsFile(), firstWrite - std::chrono::hours(1));
        {
            TfrmMain window(*prompts);
            window.close();
        }
        QCOMPARE(std::filesystem::last_write_time(home->SettingsFile()), firstWrite - std::chrono::hours(1));
    }

    void otherSectionsOfTheFileSurviveTheClose()
    {
        // A two-entry style list and a Var1 section that the window has no use for.
        WriteBytes(home->SettingsFile(), "[StyeList]\r\nCount=2\r\n1=Body\r\n2=Heading\r\n\r\n[Var1]\r\nName=x\r\n");
        {
            TfrmMain window(*prompts);
            // The stored style list replaces the ready styles, so only its two entries are
            // offered.
            QCOMPARE(Child<QComboBox>(window, "cboStyles")->count(), 2);
            QCOMPARE(Child<QComboBox>(window, "cboStyles")->itemText(1), QStringLiteral("Heading"));
            window.close();
        }
        TBigIniFile ini(home->SettingsFile());
        // The unknown section survives the close, and the style list is written back unchanged.
        QCOMPARE(ini.ReadString("Var1", "Name", ""), std::string("x"));
        QCOMPARE(ini.ReadString("StyeList", "2", ""), std::string("Heading"));
    }

    void commandLineProjectIsOpenedOnceTheWindowIsUp()
    {
        // The first argument is taken as the project; the second is ignored.
        RecordingMain window(*prompts, {QStringLiteral("/books/novel.penmoorProj"), QStringLiteral("/other")});
        // The project name is known right after construction, but it is loaded only later.
        QCOMPARE(window.CommandLineProject(), QStringLiteral("/books/novel.penmoorProj"));
        // Loading waits for the event loop, so the list is polled until the one load appears.
        QTRY_COMPARE(window.loaded, QStringList{QStringLiteral("/books/novel.penmoorProj")});
    }

    void droppingSeveralFilesOpensTheFirstOnly()
    {
        RecordingMain window(*prompts);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // What the file holds decides, not its extension.
        const QString first = home->Path() + QStringLiteral("/first.txt");
        // The .txt file holds project sections; the .penmoorProj file named second does not exist
        // at all.
        WriteBytes(first.toStdString(), "[Header]\r\nTitle=T\r\n[TreeHeader]\r\nCount=0\r\n");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(QStringLiteral("/books/second.penmoorProj"))});
        // The drag must be accepted on enter, or no drop would follow.
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &drop);
        // Only the first URL is loaded, and the second is never touched.
        QCOMPARE(window.loaded, QStringList{first});
        QVERIFY2(prompts->records.isEmpty(), "no question about saving");
    }

    void recentProjectsSubmenuShowsFileNames()
    {
        // Three entries: a name with an ampersand, a path in a folder that need not exist, and a
        // Windows path holding a Latin-1 byte for é.
        WriteBytes(home->SettingsFile(), "[MRU]\r\nCount=3\r\n1=/books/Rain & Sun.penmoorProj\r\n"
                                         "2=/gone/old.penmoorProj\r\n3=C:\\Win\\caf\xE9.penmoorProj\r\n");
        RecordingMain window(*prompts);
        // The submenu is filled on aboutToShow, so the signal is emitted by hand here.
        Q_EMIT Child<QMenu>(window, "mnuRecent")->aboutToShow();
        const QList<QAction*> items = Child<QMenu>(window, "mnuRecent")->actions();
        QCOMPARE(items.size(), 3);
        // Items show only the file name. A literal & is doubled to && so it is not taken as a
        // mnemonic.
        QCOMPARE(items[0]->text(), QStringLiteral("Rain && Sun.penmoorProj"));
        QCOMPARE(items[1]->text(), QStringLiteral("old.penmoorProj"));
        // The backslash path still gives only the file name, and the Latin-1 byte reads as é.
        QCOMPARE(items[2]->text(), QStringLiteral("caf\u00E9.penmoorProj"));
        // The full path stays in the action's data; it is what a trigger loads.
        QCOMPARE(items[0]->data().toString(), QStringLiteral("/books/Rain & Sun.penmoorProj"));

        window.Settings().MRU.insert(window.Settings().MRU.begin(), "/new/first.penmoorProj");
        Q_EMIT Child<QMenu>(window, "mnuRecent")->aboutToShow();
        // Rebuilt each time it opens.
        QCOMPARE(Child<QMenu>(window, "mnuRecent")->actions().size(), 4);
        Child<QMenu>(window, "mnuRecent")->actions()[2]->trigger();
        // A path that may not exist is still handed to LoadProject, with no prompt first.
        QCOMPARE(window.loaded, QStringList{QStringLiteral("/gone/old.penmoorProj")});
        QVERIFY(prompts->records.isEmpty());
    }

    void fontBoxIsFilledWhenShown()
    {
        TfrmMain window(*prompts);
        // Font families are not filled at construction, only when the window is first shown.
        QCOMPARE(Child<QComboBox>(window, "cboFOnt")->count(), 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Every family known to QFontDatabase is listed.
        QCOMPARE(Child<QComboBox>(window, "cboFOnt")->count(), QFontDatabase::families().size());
    }

  private:
    // Owns the temporary settings folder that Path and SettingsFile point into.
    std::unique_ptr<TemporarySettingsHome> home;
    // Records every prompt and supplies queued answers. Windows keep a reference to it, so it must
    // outlive each window made in a test.
    std::unique_ptr<ScriptedPrompts> prompts;
};

PENMOOR_UI_TEST_MAIN(TestTfrmMain)
#include "tst_TfrmMain.moc"
