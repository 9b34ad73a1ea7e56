// Opening, saving, locking and new projects in the main window.
#include "core/storage/ProjectFiles.h"
#include "core/storage/ProjectLock.h"
#include "core/storage/TBigIniFile.h"
#include "support/ScriptedPrompts.h"
#include "support/UiTest.h"
#include "ui/app/PanelStatusBar.h"
#include "ui/app/TfrmMain.h"
#include "ui/outline/OutlinePane.h"
#include "ui/outline/OutlineView.h"
#include "ui/storage/ProjectFileBox.h"
#include "ui/storage/ProjectStorage.h"
#include "ui/storage/TfrmNewFromTemplate.h"
#include "ui/storage/TfrmNewProjectWizard.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <fstream>
#include <functional>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

using penmoor::LockFileName;
using penmoor::TBigIniFile;
using penmoor::test::Child;
using penmoor::test::ReadBytes;
using penmoor::test::ScriptedPrompts;
using penmoor::test::TemporarySettingsHome;
using penmoor::ui::PanelStatusBar;
using penmoor::ui::TfrmMain;
using penmoor::ui::TfrmNewFromTemplate;
using penmoor::ui::TfrmNewProjectWizard;
using SaveAnswer = penmoor::ui::Prompts::SaveAnswer;

namespace {

// Binary mode keeps the bytes exactly as given; the stream is a temporary, so the file is closed
// before the call returns.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace

// Each test starts from a fresh settings home, fresh prompts and a new temporary folder holding an
// unlocked copy of the sample project, so a test may damage, lock or delete its copy without
// touching the next test.
class TestProjectStorage : public QObject {
    Q_OBJECT

    std::unique_ptr<TemporarySettingsHome> home;
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<QTemporaryDir> folder;
    std::filesystem::path sample;

    // A fresh copy of the sample project.
    void CopySample() { sample = penmoor::test::CopySampleProject(*folder); }

  private Q_SLOTS:
    void init()
    {
        home = std::make_unique<TemporarySettingsHome>();
        prompts = std::make_unique<ScriptedPrompts>();
        folder = std::make_unique<QTemporaryDir>();
        CopySample();
    }
    void cleanup()
    {
        // The folder, and with it the copied project, goes first; the settings home is restored
        // last.
        folder.reset();
        prompts.reset();
        home.reset();
    }

    void openShowsTheOutlineAndLocks()
    {
        TfrmMain window(*prompts);
        window.LoadProject(QString::fromStdString(sample.string()));
        QVERIFY(window.Project().IsOpen());
        QCOMPARE(window.windowTitle(), QStringLiteral("Penmoor - [GullPoint.penmoorProj]"));
        // Opening writes a lock file beside the project; the end of the test checks that closing
        // removes it.
        QVERIFY(std::filesystem::exists(LockFileName(sample)));
        QCOMPARE(Child<PanelStatusBar>(window, "sbar")->PanelText(4), QStringLiteral("File Loaded"));
        QCOMPARE(Child<QTreeWidget>(window, "tvProject")->topLevelItemCount(), 2);
        QTreeWidgetItem* part = Child<QTreeWidget>(window, "tvProject")->topLevelItem(0);
        QCOMPARE(part->text(0), QStringLiteral("Part One: The Dark Light"));
        QVERIFY(part->isExpanded());
        QCOMPARE(part->childCount(), 2);
        QVERIFY(!part->child(0)->isExpanded());
        // kNodeIdRole holds each item's node ID; in the sample the first item under the first
        // part's first child is node 6.
        QCOMPARE(part->child(0)->child(0)->data(0, penmoor::ui::kNodeIdRole).toInt(), 6);
        QCOMPARE(Child<QTreeWidget>(window, "tvProject")->currentItem(), part);
        QCOMPARE(window.Settings().MRU.front(), sample.string());
        QVERIFY(prompts->records.isEmpty());

        // Opening it again in the same window works: its own lock goes first.
        window.LoadProject(QString::fromStdString(sample.string()));
        QVERIFY(window.Project().IsOpen());
        // Still one MRU entry after the second open: opening the same file again adds no
        // duplicate.
        QCOMPARE(window.Settings().MRU.size(), std::size_t{1});
        window.close();
        // Closing the window releases the lock.
        QVERIFY(!std::filesystem::exists(LockFileName(sample)));
    }

    void commandLineProjectOpensAtStart()
    {
        TfrmMain window(*prompts, {QString::fromStdString(sample.string())});
        // QTRY_VERIFY runs the event loop until the project is open or the timeout passes, so the
        // check holds whether the start file is opened at once or from a queued call.
        QTRY_VERIFY(window.Project().IsOpen());
    }

    void secondWindowIsRefused()
    {
        TfrmMain first(*prompts);
        first.LoadProject(QString::fromStdString(sample.string()));
        TfrmMain second(*prompts);
        // Both windows live in one process, yet the first one's lock still keeps the second from
        // opening the file.
        second.LoadProject(QString::fromStdString(sample.string()));
        QVERIFY(!second.Project().IsOpen());
        QCOMPARE(prompts->Messages(),
                 QStringList{QStringLiteral("That file is open in another editor and cannot be opened twice")});
        // The refused window stays blank: the bare program title and an empty outline.
        QCOMPARE(second.windowTitle(), QStringLiteral("Penmoor"));
        QCOMPARE(Child<QTreeWidget>(second, "tvProject")->topLevelItemCount(), 0);
    }

    // The title names the program and the project once; the path panel shows the open project's
    // whole path in its tool tip when shortened, and nothing once the project is closed.
    void titleAndPathPanelFollowTheOpenProject()
    {
        TfrmMain window(*prompts);
        // A window only 500 pixels wide, so a long temporary path may not fit in the path panel.
        window.resize(500, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.LoadProject(QString::fromStdString(sample.string()));
        QCOMPARE(window.windowTitle(), QStringLiteral("Penmoor - [GullPoint.penmoorProj]"));
        QCOMPARE(window.windowHandle()->title(), window.windowTitle());
        auto* bar = Child<PanelStatusBar>(window, "sbar");
        const QString path = QString::fromStdString(sample.string());
        // PanelText holds the whole path while the label may show a shortened form; only when the
        // two differ must the label carry an ellipsis and its tool tip the whole path.
        QCOMPARE(bar->PanelText(5), path);
        if (bar->Panel(5)->text() != path) {
            QVERIFY(bar->Panel(5)->text().contains(QChar(0x2026)));
            QCOMPARE(bar->Panel(5)->toolTip(), path);
        }

        // A blank project resets the title to the program name and empties the panel's text and
        // tool tip.
        window.NewBlankProject();
        QCOMPARE(window.windowTitle(), QStringLiteral("Penmoor"));
        QCOMPARE(bar->PanelText(5), QString());
        QCOMPARE(bar->Panel(5)->text(), QString());
        QCOMPARE(bar->Panel(5)->toolTip(), QString());
    }

    // Enter on the wizard moves on, and on the last page finishes; it never cancels.
    void wizardEnterMovesOnThenFinishes()
    {
        TfrmMain window(*prompts);
        TfrmNewProjectWizard wizard(*window.findChild<penmoor::ui::ProjectStorage*>(), &window);
        wizard.show();
        QVERIFY(QTest::qWaitForWindowActive(&wizard));
        // Two Next clicks from the intro page show tsDetailsOne, then tsFinal.
        for (const char* page : {"tsDetailsOne", "tsFinal"}) {
            QTest::mouseClick(Child<QPushButton>(wizard, "btnNext"), Qt::LeftButton);
            QCOMPARE(penmoor::test::ShownPage(wizard, "PageControl1"), QString::fromLatin1(page));
        }
        QVERIFY(Child<QPushButton>(wizard, "btnFinish")->isDefault());
        QVERIFY(!Child<QPushButton>(wizard, "btnCancel")->isDefault());
        Child<QPushButton>(wizard, "btnCancel")->setFocus();
        // Return is sent to Cancel while it has the focus; the message that follows comes from
        // Finish, so the key went to the default button and not to the focused one.
        QTest::keyClick(Child<QPushButton>(wizard, "btnCancel"), Qt::Key_Return);
        // Finish without a file asks for one; the wizard stays open.
        QCOMPARE(prompts->Messages().size(), 1);
        QVERIFY(prompts->Messages()[0].startsWith(QStringLiteral("Please choose a filename")));
        QVERIFY(wizard.isVisible());
    }

    void staleLockAsksToOpenAnyway()
    {
        // A child that exits at once leaves a process ID that no longer runs; the lock names this
        // host and that ID, each ended by CR LF, so it looks left behind by a dead editor.
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        ::waitpid(child, nullptr, 0);
        const std::string lock = penmoor::ThisProcess().host + "\r\n" + std::to_string(child) + "\r\n";

        WriteBytes(LockFileName(sample), lock);
        TfrmMain window(*prompts);
        // No to opening anyway: the window stays blank and the lock is left byte for byte as it
        // was.
        prompts->questionAnswers.enqueue(false);
        window.LoadProject(QString::fromStdString(sample.string()));
        QVERIFY(!window.Project().IsOpen());
        QCOMPARE(prompts->records.size(), 1);
        QVERIFY(prompts->records[0].kind == ScriptedPrompts::Kind::Question);
        QVERIFY(prompts->records[0].text.startsWith(
            QStringLiteral("That file is open in another editor and cannot be opened twice")));
        QCOMPARE(ReadBytes(LockFileName(sample)), lock);

        // Yes opens the project and writes a lock of its own, so the file's bytes change.
        prompts->questionAnswers.enqueue(true);
        window.LoadProject(QString::fromStdString(sample.string()));
        QVERIFY(window.Project().IsOpen());
        QVERIFY(ReadBytes(LockFileName(sample)) != lock);
    }

    void missingFileLeavesTheWindowBlankWithoutAWord()
    {
        TfrmMain window(*prompts);
        // A path that does not exist opens nothing and asks nothing, unlike a locked or damaged
        // file.
        window.LoadProject(QString::fromStdString((sample.parent_path() / "gone.penmoorProj").string()));
        QVERIFY(!window.Project().IsOpen());
        QVERIFY(prompts->records.isEmpty());
    }

    void saveWritesTheProjectAndNeedsOne()
    {
        TfrmMain window(*prompts);
        // Saving with no project open only shows the message.
        window.MenuItem12Click();
        QCOMPARE(prompts->Messages(), QStringList{QStringLiteral("Project not yet initialised")});

        window.LoadProject(QString::fromStdString(sample.string()));
        window.Project().Header.Title = "Renamed";
        window.MenuItem12Click();
        QCOMPARE(Child<PanelStatusBar>(window, "sbar")->PanelText(4), QStringLiteral("File Saved"));
        // The title is read back from the file itself through TBigIniFile, section Header, key
        // Title.
        QCOMPARE(TBigIniFile(sample).ReadString("Header", "Title", ""), std::string("Renamed"));
        QVERIFY(!window.Project().Changed());
    }

    void closingAfterAChangeAsksToSave()
    {
        {
            // Each block closes its window before the next window opens the same file, so no open
            // is refused by a leftover lock.
            TfrmMain window(*prompts);
            window.LoadProject(QString::fromStdString(sample.string()));
            window.close();
            QVERIFY(prompts->records.isEmpty());  // nothing changed: no question
        }
        const std::string before = ReadBytes(sample);
        {
            TfrmMain window(*prompts);
            window.show();
            window.LoadProject(QString::fromStdString(sample.string()));
            window.Project().Header.Author = "Someone Else";
            window.Project().MarkChanged();
            // Cancel at the save question stops the close: close() returns false, and the window,
            // the project, its change mark and its lock all stay, with the file as it was.
            prompts->saveAnswers.enqueue(SaveAnswer::Cancel);
            QVERIFY(!window.close());
            QVERIFY(window.isVisible());
            QVERIFY(window.Project().IsOpen());
            QVERIFY(window.Project().Changed());
            QVERIFY(std::filesystem::exists(LockFileName(sample)));
            QCOMPARE(ReadBytes(sample), before);
            // Cleared so that the next close's question is the only record.
            prompts->records.clear();

            // Don't Save closes after the one question and leaves the file as it was before the
            // edit.
            prompts->saveAnswers.enqueue(SaveAnswer::DontSave);
            window.close();
            QCOMPARE(prompts->records.size(), 1);
            QCOMPARE(prompts->records[0].text, QStringLiteral("Would you like to save first?"));
            QCOMPARE(ReadBytes(sample), before);
        }
        TfrmMain window(*prompts);
        window.LoadProject(QString::fromStdString(sample.string()));
        window.Project().Header.Author = "Someone Else";
        window.Project().MarkChanged();
        // Save writes the change before closing, and the close removes the lock.
        prompts->saveAnswers.enqueue(SaveAnswer::Save);
        window.close();
        QCOMPARE(TBigIniFile(sample).ReadString("Header", "Author", ""), std::string("Someone Else"));
        QVERIFY(!std::filesystem::exists(LockFileName(sample)));
    }

    void recoveryCopyEveryMinute()
    {
        TfrmMain window(*prompts);
        // 60000 ms is one minute; the timer is already running before any project is open.
        QCOMPARE(Child<QTimer>(window, "tmrRecovery")->interval(), 60000);
        QVERIFY(Child<QTimer>(window, "tmrRecovery")->isActive());
        // The handler is called directly instead of waiting a minute.
        window.tmrRecoveryTimer();  // no project: nothing
        window.LoadProject(QString::fromStdString(sample.string()));
        window.tmrRecoveryTimer();
        // The project file as it is, with the day's words so far added for the writing history.
        const std::string copy = ReadBytes(penmoor::RecoveryFileName(sample));
        // The copy is the project file's bytes followed at once by a [PenmoorHistory] section; for
        // a project file of N bytes the section header starts at offset N.
        QVERIFY(copy.starts_with(ReadBytes(sample)));
        QVERIFY(copy.substr(ReadBytes(sample).size()).starts_with("[PenmoorHistory]\r\n"));
        QCOMPARE(Child<PanelStatusBar>(window, "sbar")->PanelText(4), QStringLiteral("Recovery File Written"));
    }

    void wizardFinishMakesAndOpensTheProject()
    {
        TfrmMain window(*prompts);
        // Set before the wizard is built: the author box is filled from the default at
        // construction, and the website default is used when the project is made.
        window.Settings().DefaultAuthor = "Default Author";
        window.Settings().DefaultWWW = "http://example.org";
        TfrmNewProjectWizard wizard(*window.findChild<penmoor::ui::ProjectStorage*>(), &window);
        QCOMPARE(wizard.windowTitle(), QStringLiteral("New Project Wizard"));
        QCOMPARE(penmoor::test::ShownPage(wizard, "PageControl1"), QStringLiteral("tsNPIntro"));
        QCOMPARE(Child<QLineEdit>(wizard, "txtAuthor")->text(), QStringLiteral("Default Author"));
        // With no file chosen the folder label holds empty parentheses.
        QCOMPARE(Child<QLabel>(wizard, "txtProjFolder")->text(), QStringLiteral("Project Folder: ()"));
        QVERIFY(!Child<QPushButton>(wizard, "btnBack")->isEnabled());
        // Three Next steps from the intro: tsDetailsOne after the first, tsFinal after the third.
        wizard.btnNextClick();
        QCOMPARE(penmoor::test::ShownPage(wizard, "PageControl1"), QStringLiteral("tsDetailsOne"));
        wizard.btnNextClick();
        wizard.btnNextClick();
        QCOMPARE(penmoor::test::ShownPage(wizard, "PageControl1"), QStringLiteral("tsFinal"));

        // Finish without a file gives one message and returns the wizard to its intro page,
        // opening nothing.
        wizard.btnFinishClick();  // no file chosen yet
        QCOMPARE(prompts->records.size(), 1);
        QCOMPARE(penmoor::test::ShownPage(wizard, "PageControl1"), QStringLiteral("tsNPIntro"));
        QVERIFY(!window.Project().IsOpen());

        const std::filesystem::path file = std::filesystem::path(folder->path().toStdString()) / "new" / "Tale";
        std::filesystem::create_directory(file.parent_path());
        // A project that another editor has open is not written over.
        TfrmMain other(*prompts);
        other.LoadProject(QString::fromStdString(sample.string()));
        const std::string sampleBefore = ReadBytes(sample);
        Child<penmoor::ui::ProjectFileBox>(wizard, "feProject")->SetFileName(QString::fromStdString(sample.string()));
        wizard.btnFinishClick();
        QCOMPARE(prompts->Messages().constLast(),
                 QStringLiteral("That file is open in another editor and cannot be opened twice"));
        QCOMPARE(ReadBytes(sample), sampleBefore);
        QVERIFY(!window.Project().IsOpen());

        Child<penmoor::ui::ProjectFileBox>(wizard, "feProject")->SetFileName(QString::fromStdString(file.string()));
        // Choosing a file sets the label to its parent folder with a trailing slash, e.g. a file
        // .../new/Tale gives .../new/.
        QCOMPARE(Child<QLabel>(wizard, "txtProjFolder")->text(),
                 QStringLiteral("Project Folder: (") + QString::fromStdString(file.parent_path().string()) +
                     QStringLiteral("/)"));
        Child<QLineEdit>(wizard, "txtName")->setText(QStringLiteral("A Tale"));
        // Author left empty: the new project then takes the default author from the settings, as
        // checked below.
        Child<QLineEdit>(wizard, "txtAuthor")->clear();
        Child<QPlainTextEdit>(wizard, "memDetails")->setPlainText(QStringLiteral("First line\nSecond line"));
        wizard.btnFinishClick();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));

        // The chosen name has no extension, so .penmoorProj is added: Tale becomes
        // Tale.penmoorProj.
        const std::filesystem::path made = file.string() + ".penmoorProj";
        QCOMPARE(window.Project().ProjectFileName, made);
        QVERIFY(std::filesystem::exists(LockFileName(made)));
        // Making the project also makes a Scenes folder beside its file.
        QVERIFY(std::filesystem::is_directory(file.parent_path() / "Scenes"));
        QCOMPARE(window.Project().Header.Title, std::string("A Tale"));
        QCOMPARE(window.Project().Header.Author, std::string("Default Author"));
        QCOMPARE(window.Project().Header.Website, std::string("http://example.org"));
        // The test sets no rating names, so Humour is a value the new project is given on its own.
        QCOMPARE(window.Project().Header.RateNameThree, std::string("Humour"));
        // Two description lines, one for each line typed into memDetails.
        QCOMPARE(window.Project().Header.Description.size(), std::size_t{2});
        QCOMPARE(window.windowTitle(), QStringLiteral("Penmoor - [Tale.penmoorProj]"));
    }

    void templateRoundTrip()
    {
        TfrmMain window(*prompts);
        window.LoadProject(QString::fromStdString(sample.string()));
        const std::string projectBefore = ReadBytes(sample);
        // The cancelled name box saves no template; only the second call, with a name, does.
        prompts->inputAnswers.enqueue(std::nullopt);  // cancelled: nothing
        window.mnuSaveAsTemplateClick();
        prompts->inputAnswers.enqueue(QStringLiteral("Lighthouse/Story"));
        window.mnuSaveAsTemplateClick();
        QCOMPARE(prompts->records[0].text, QStringLiteral("Enter Template Name (No Extention)"));
        // The slash in the name becomes an underscore: Lighthouse/Story gives
        // Lighthouse_Story.PenmoorTem.
        QVERIFY(std::filesystem::exists(window.TemplatesFolder() / "Lighthouse_Story.PenmoorTem"));
        // Saving a template neither rewrites the project file nor changes which file is open.
        QCOMPARE(ReadBytes(sample), projectBefore);
        QCOMPARE(window.Project().ProjectFileName, sample);

        // A new project beside the open one would share its Scenes folder: refused, nothing written.
        const std::filesystem::path beside = sample.parent_path() / "Beside.penmoorProj";
        // mnuNewFromTemplateClick shows the picker modally and does not return until it closes, so
        // the picker is driven from a zero-delay timer that fires inside its event loop.
        QTimer::singleShot(0, this, [&] {
            auto* picker = qobject_cast<TfrmNewFromTemplate*>(QApplication::activeModalWidget());
            Child<QListWidget>(*picker, "lvTemplates")->setCurrentRow(0);
            Child<penmoor::ui::ProjectFileBox>(*picker, "feNewFilename")
                ->SetFileName(QString::fromStdString(beside.string()));
            picker->accept();
        });
        window.mnuNewFromTemplateClick();
        // The message names the project already in that folder; the new file is not made and the
        // sample stays open.
        QVERIFY(prompts->Messages().constLast().contains(QStringLiteral("already holds the project GullPoint")));
        QVERIFY(!std::filesystem::exists(beside));
        QCOMPARE(window.Project().ProjectFileName, sample);

        const std::filesystem::path newFile =
            std::filesystem::path(folder->path().toStdString()) / "from" / "From.penmoorProj";
        std::filesystem::create_directory(newFile.parent_path());
        QTimer::singleShot(0, this, [&] {
            auto* picker = qobject_cast<TfrmNewFromTemplate*>(QApplication::activeModalWidget());
            QVERIFY(picker);
            // Only the template saved earlier in this test is listed, by its file name without
            // extension.
            QCOMPARE(Child<QListWidget>(*picker, "lvTemplates")->count(), 1);
            QCOMPARE(Child<QListWidget>(*picker, "lvTemplates")->item(0)->text(), QStringLiteral("Lighthouse_Story"));
            Child<QListWidget>(*picker, "lvTemplates")->setCurrentRow(0);
            Child<penmoor::ui::ProjectFileBox>(*picker, "feNewFilename")
                ->SetFileName(QString::fromStdString(newFile.string()));
            picker->accept();
        });
        window.mnuNewFromTemplateClick();
        // The new project opens in place of the sample, and the lock moves from the sample to the
        // new file.
        QCOMPARE(window.Project().ProjectFileName, newFile);
        QCOMPARE(Child<QTreeWidget>(window, "tvProject")->topLevelItemCount(), 2);
        QVERIFY(std::filesystem::exists(LockFileName(newFile)));
        QVERIFY(!std::filesystem::exists(LockFileName(sample)));
        QCOMPARE(Child<PanelStatusBar>(window, "sbar")->PanelText(4), QStringLiteral("File Saved"));

        // OK without a template or without a file name says so and makes nothing.
        QTimer::singleShot(0, this, [] { qobject_cast<QDialog*>(QApplication::activeModalWidget())->accept(); });
        window.mnuNewFromTemplateClick();
        QCOMPARE(prompts->Messages().constLast(), QStringLiteral("No template Selected"));
        // A template chosen but no file name set gives the other message.
        QTimer::singleShot(0, this, [] {
            auto* picker = qobject_cast<TfrmNewFromTemplate*>(QApplication::activeModalWidget());
            Child<QListWidget>(*picker, "lvTemplates")->setCurrentRow(0);
            picker->accept();
        });
        window.mnuNewFromTemplateClick();
        QCOMPARE(prompts->Messages().constLast(), QStringLiteral("No new filename set"));
    }

    // The shown page goes into the template only, so the project still has unsaved work.
    void saveAsTemplateKeepsUnsavedWorkUnsaved()
    {
        TfrmMain window(*prompts);
        window.LoadProject(QString::fromStdString(sample.string()));
        // The project is marked changed before the template is saved and is still changed after,
        // so closing still asks.
        QVERIFY(!window.Project().Changed());
        window.Project().MarkChanged();
        prompts->inputAnswers.enqueue(QStringLiteral("Copy"));
        window.mnuSaveAsTemplateClick();
        QVERIFY(std::filesystem::exists(window.TemplatesFolder() / "Copy.PenmoorTem"));
        QVERIFY(window.Project().Changed());
        prompts->saveAnswers.enqueue(SaveAnswer::DontSave);
        window.close();
        // The last record is the save question from the close, answered Don't Save.
        QCOMPARE(prompts->records.constLast().text, QStringLiteral("Would you like to save first?"));
    }

    // A damaged project file is never opened as an empty book: the whole recovery copy is offered,
    // then opening read-only; the recovery copy is never replaced by the damaged file.
    void damagedProjectOffersTheRecoveryCopyThenReadOnly()
    {
        // The recovery copy gets the whole file and the project file only its first third, e.g.
        // 900 of 2700 bytes.
        const std::string whole = ReadBytes(sample);
        WriteBytes(penmoor::RecoveryFileName(sample), whole);
        WriteBytes(sample, whole.substr(0, whole.size() / 3));
        {
            TfrmMain window(*prompts);
            prompts->questionAnswers.enqueue(false);  // not the recovery copy
            prompts->questionAnswers.enqueue(true);   // read-only
            window.LoadProject(QString::fromStdString(sample.string()));
            // The two queued answers are used in order: records[0] names the damage, and
            // records[2] tells of the read-only open.
            QCOMPARE(prompts->records.size(), 3);
            QVERIFY(prompts->records[0].text.contains(QStringLiteral("is damaged")));
            QVERIFY(window.Project().IsOpen());
            QVERIFY(window.Project().IsReadOnly());
            QVERIFY(prompts->records[2].text.contains(QStringLiteral("read-only")));
            // A recovery tick while read-only leaves the recovery copy as the whole file, not the
            // damaged one.
            window.tmrRecoveryTimer();
            QCOMPARE(ReadBytes(penmoor::RecoveryFileName(sample)), whole);
            // Showing another node stores nothing into the damaged file.
            const std::string damagedBytes = ReadBytes(sample);
            auto* tree = Child<QTreeWidget>(window, "tvProject");
            // Selecting the second top-level node and calling the pane's click handler runs a node
            // change; the damaged file's bytes must stay as they were.
            if (tree->topLevelItemCount() > 1) {
                tree->setCurrentItem(tree->topLevelItem(1));
                window.findChild<penmoor::ui::OutlinePane*>()->tvProjectClick();
            }
            QCOMPARE(ReadBytes(sample), damagedBytes);
            window.Project().NewBlankProject();
        }
        prompts->records.clear();
        TfrmMain window(*prompts);
        // Yes to the recovery copy writes its bytes back into the project file, which then opens
        // writable with its outline.
        prompts->questionAnswers.enqueue(true);  // the recovery copy
        window.LoadProject(QString::fromStdString(sample.string()));
        QVERIFY(window.Project().IsOpen());
        QVERIFY(!window.Project().IsReadOnly());
        QCOMPARE(ReadBytes(sample), whole);
        QVERIFY(Child<QTreeWidget>(window, "tvProject")->topLevelItemCount() > 0);
    }

    // A project named by a relative path is remembered by its absolute path.
    void relativePathsAreRememberedAbsolute()
    {
        TfrmMain window(*prompts);
        const QString before = QDir::currentPath();
        // The working directory is changed only around the open and restored at once, so that the
        // bare file name resolves to the sample and later tests see the old directory.
        QDir::setCurrent(QString::fromStdString(sample.parent_path().string()));
        window.LoadProject(QStringLiteral("GullPoint.penmoorProj"));
        QDir::setCurrent(before);
        QCOMPARE(window.Project().ProjectFileName, sample);
        QCOMPARE(window.Settings().MRU.front(), sample.string());
    }

    void fileOpenAsksToSaveThenOpensTheChosenFile()
    {
        TfrmMain window(*prompts);
        window.LoadProject(QString::fromStdString(sample.string()));
        window.Project().MarkChanged();
        prompts->saveAnswers.enqueue(SaveAnswer::DontSave);
        // The open dialog holds MenuItem10Click in its own loop, so the timer checks its title,
        // filter and mode from inside that loop and accepts the sample.
        QTimer::singleShot(0, this, [&] {
            auto* dlgOpen = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dlgOpen);
            QCOMPARE(dlgOpen->windowTitle(), QStringLiteral("Open Existing Project File For Editing"));
            QCOMPARE(dlgOpen->nameFilters(), QStringList{QStringLiteral("Penmoor Project (*.penmoorProj)")});
            QCOMPARE(dlgOpen->fileMode(), QFileDialog::ExistingFile);
            dlgOpen->selectFile(QString::fromStdString(sample.string()));
            QMetaObject::invokeMethod(dlgOpen, "accept");
        });
        window.MenuItem10Click();
        // The save question is the only prompt; after Don't Save the sample opens again with no
        // changes marked.
        QCOMPARE(prompts->records.size(), 1);
        QCOMPARE(prompts->records[0].text, QStringLiteral("Would you like to save first?"));
        QVERIFY(window.Project().IsOpen());
        QVERIFY(!window.Project().Changed());
    }

    // The open project stays open until the wizard finishes; cancelling it changes nothing.
    void fileNewKeepsTheProjectOpenWhenTheWizardIsCancelled()
    {
        TfrmMain window(*prompts);
        window.LoadProject(QString::fromStdString(sample.string()));
        window.Project().MarkChanged();
        const std::string before = ReadBytes(sample);
        prompts->saveAnswers.enqueue(SaveAnswer::DontSave);
        bool openDuringWizard = false;
        QTimer::singleShot(0, this, [&] {
            auto* wizard = qobject_cast<TfrmNewProjectWizard*>(QApplication::activeModalWidget());
            QVERIFY(wizard);
            // Read while the wizard is up, which shows that answering Don't Save did not close the
            // project before the wizard ended.
            openDuringWizard = window.Project().IsOpen();
            wizard->reject();
        });
        window.MenuItem9Click();
        QVERIFY(openDuringWizard);
        QVERIFY(window.Project().IsOpen());
        QVERIFY(window.Project().Changed());
        QVERIFY(std::filesystem::exists(LockFileName(sample)));
        QCOMPARE(ReadBytes(sample), before);
        QCOMPARE(window.windowTitle(), QStringLiteral("Penmoor - [GullPoint.penmoorProj]"));
    }

    // Cancel at the save question stops every command that would close the project: no dialog,
    // nothing saved, the same project still open with its unsaved work.
    void cancellingTheSaveQuestionStopsTheCommand()
    {
        TfrmMain window(*prompts);
        window.LoadProject(QString::fromStdString(sample.string()));
        const std::string before = ReadBytes(sample);
        // Each command would close the project; the recent entry first builds the menu, then
        // triggers its first action, the sample itself.
        const std::vector<std::pair<const char*, std::function<void()>>> commands = {
            {"open", [&] { window.MenuItem10Click(); }},
            {"new", [&] { window.MenuItem9Click(); }},
            {"new from template", [&] { window.mnuNewFromTemplateClick(); }},
            {"drop", [&] { window.FormDropFiles({QString::fromStdString(sample.string())}); }},
            {"recent",
             [&] {
                 window.mnuRecentClick();
                 Child<QMenu>(window, "mnuRecent")->actions().constFirst()->trigger();
             }},
        };
        for (const auto& [name, command] : commands) {
            // Each pass marks the project changed and queues Cancel, so every command meets the
            // save question.
            window.Project().MarkChanged();
            prompts->records.clear();
            prompts->saveAnswers.enqueue(SaveAnswer::Cancel);
            bool dialogShown = false;
            QTimer::singleShot(0, this, [&] {
                // Any dialog that opens is noted and rejected, so a command that wrongly shows one
                // cannot block the loop.
                if (QWidget* dialog = QApplication::activeModalWidget()) {
                    dialogShown = true;
                    QMetaObject::invokeMethod(dialog, "reject");
                }
            });
            command();
            // Runs the zero-delay timer now even when no dialog held the event loop, so it cannot
            // fire during the next command.
            QCoreApplication::processEvents();
            QVERIFY2(!dialogShown, name);
            QCOMPARE(prompts->records.size(), 1);
            QVERIFY2(prompts->records[0].kind == ScriptedPrompts::Kind::SaveQuestion, name);
            QCOMPARE(window.Project().ProjectFileName, sample);
            QVERIFY2(window.Project().Changed(), name);
            QCOMPARE(ReadBytes(sample), before);
        }
    }

    void recentProjectsAndDroppedFilesAskToSaveFirst()
    {
        TfrmMain window(*prompts);
        window.LoadProject(QString::fromStdString(sample.string()));
        window.Project().MarkChanged();
        prompts->saveAnswers.enqueue(SaveAnswer::DontSave);
        // A project and a text file dropped together give one save question.
        window.FormDropFiles({QString::fromStdString(sample.string()), QStringLiteral("/elsewhere/other.txt")});
        QCOMPARE(prompts->records.size(), 1);
        QCOMPARE(prompts->records[0].text, QStringLiteral("Would you like to save first?"));
        QVERIFY(window.Project().IsOpen());

        window.Project().MarkChanged();
        prompts->saveAnswers.enqueue(SaveAnswer::DontSave);
        // mnuRecentClick fills the menu; its first action is named by the file name alone and
        // opens the sample.
        window.mnuRecentClick();
        QAction* recent = Child<QMenu>(window, "mnuRecent")->actions().constFirst();
        QCOMPARE(recent->text(), QStringLiteral("GullPoint.penmoorProj"));
        recent->trigger();
        // Two records in all: one save question for the drop, one for the recent entry.
        QCOMPARE(prompts->records.size(), 2);
        QVERIFY(window.Project().IsOpen());
    }

    // A dropped file that holds no project is refused: opened and saved, it would be overwritten.
    void aDroppedSceneDocumentIsNotOpenedAsAProject()
    {
        TfrmMain window(*prompts);
        window.LoadProject(QString::fromStdString(sample.string()));
        // A file from the sample's Scenes folder: it exists but holds no project.
        const std::filesystem::path scene = sample.parent_path() / "Scenes" / "RTF000006.rtf";
        const std::string sceneBefore = ReadBytes(scene);
        window.FormDropFiles({QString::fromStdString(scene.string())});
        QCOMPARE(prompts->records.size(), 1);
        QVERIFY(prompts->records[0].text.contains(QStringLiteral("is not a Penmoor project file")));
        QCOMPARE(window.Project().ProjectFileName, sample);
        // Saving afterwards writes only the open project; the scene's bytes are unchanged.
        window.MenuItem12Click();
        QCOMPARE(ReadBytes(scene), sceneBefore);
    }

    void closingAfterAFailedSaveLetsTheAuthorKeepTheWindow()
    {
        TfrmMain window(*prompts);
        window.show();
        window.LoadProject(QString::fromStdString(sample.string()));
        window.Project().MarkChanged();
        std::filesystem::remove_all(sample.parent_path());  // every save now fails

        prompts->saveAnswers.enqueue(SaveAnswer::Save);  // save first: yes
        prompts->questionAnswers.enqueue(false);         // close anyway: no
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        QVERIFY(window.Project().IsOpen());
        // Three records: the save question, the error box from the failed save, then the question
        // whether to close anyway, answered No so the window stays.
        QCOMPARE(prompts->records.size(), 3);
        QVERIFY(prompts->records[1].text.startsWith(QStringLiteral("Error\n\r")));
        QVERIFY(prompts->records[2].text.startsWith(QStringLiteral("The project could not be saved.")));

        prompts->saveAnswers.enqueue(SaveAnswer::Save);  // save first: yes
        prompts->questionAnswers.enqueue(true);          // close anyway: yes
        // Yes to closing anyway closes the window without a successful save.
        QVERIFY(window.close());
        QVERIFY(!window.isVisible());
    }

    void fileMenuItemsAreEnabled()
    {
        TfrmMain window(*prompts);
        // All five file menu actions are enabled even with no project open; saving without one
        // then only reports, as checked in saveWritesTheProjectAndNeedsOne.
        for (const char* name : {"MenuItem9", "mnuNewFromTemplate", "MenuItem10", "MenuItem12", "mnuSaveAsTemplate"})
            QVERIFY2(window.Action(QString::fromLatin1(name))->isEnabled(), name);
    }
};

// Same main as the other ui tests: XDG folders redirected, then every private slot of the class
// run.
PENMOOR_UI_TEST_MAIN(TestProjectStorage)
#include "tst_ProjectStorage.moc"
