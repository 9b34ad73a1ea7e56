// Writing statistics in the window: the scene timer and its stored time, speed and words in the
// scene's header bar, the project's word totals and the day's target in the status bar, the word
// count of the scene, boilerplates, variables, writing targets and the writing history.
#include "core/editor/Boilerplates.h"
#include "core/outline/NodeSections.h"
#include "core/publish/TemplateTags.h"
#include "core/stats/WritingTargets.h"
#include "core/storage/ProjectFiles.h"
#include "core/storage/SettingsHome.h"
#include "core/storage/TBigIniFile.h"
#include "support/SampleWindow.h"
#include "ui/app/PanelStatusBar.h"
#include "ui/app/UiText.h"
#include "ui/dialogs/TfrmVarEdit.h"
#include "ui/dialogs/TfrmWritingTargets.h"
#include "ui/editor/SceneEditor.h"
#include "ui/editor/SceneTextEdit.h"
#include "ui/outline/OutlineView.h"
#include "ui/reports/WritingHistoryWindow.h"
#include "ui/stats/SceneHeaderBar.h"
#include "ui/stats/WritingSession.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

#include <fstream>
#include <memory>

using namespace penmoor;
using penmoor::test::Child;
using penmoor::test::SampleWindow;
using penmoor::test::ScriptedPrompts;
using penmoor::ui::SceneHeaderBar;
using penmoor::ui::TfrmMain;
using penmoor::ui::WritingSession;

// Checks the statistics the main window keeps while a scene is edited, working on a sample project
// that SampleWindow opens for each test. Instead of waiting for real timers, the tests call
// WritingSession's timer handlers directly, then read the scene header bar's sections and the
// status bar's panels. Selecting an outline node by id stores the scene being left and loads the
// new one, so several checks select another node and read the stored value back from the project
// file. Dialogs and input boxes are answered through runDialog hooks and the scripted prompts'
// answer queue.
class TestWritingStats : public QObject {
    Q_OBJECT

    std::unique_ptr<SampleWindow> sample;
    // Borrowed from sample, which owns the window and the prompts; both pointers are invalid once
    // cleanup resets sample.
    TfrmMain* window = nullptr;
    ScriptedPrompts* prompts = nullptr;
    // Path of the sample project file, which the helpers read directly to see what was stored.
    std::filesystem::path project;

    WritingSession& Session() const { return window->Statistics(); }
    // Sections used below: 0 words per minute, 1 KPH, 2 word count, 3 scene time, 4 modified
    // state.
    SceneHeaderBar* Header() const { return Session().Header(); }
    // Panels used below: 3 word totals, 4 messages, 5 project path.
    ui::PanelStatusBar* StatusBar() const { return Child<ui::PanelStatusBar>(*window, "sbar"); }
    ui::SceneTextEdit* TextBox() const { return sample->Editor()->TextBox(); }
    QLineEdit* Edit(const char* name) const { return Child<QLineEdit>(*window, name); }

    // Finds the node by id in the open project, then its tree item. Making it current drives the
    // same selection change a click would, which stores the scene being left.
    void Select(int nodeId)
    {
        const auto node = window->Project().Outline.FindNodeById(nodeId);
        QTreeWidgetItem* item = ui::FindOutlineItem(sample->Outline(), node);
        // On failure the message names the id that has no outline item.
        QVERIFY2(item, qPrintable(QString::number(nodeId)));
        sample->Outline()->setCurrentItem(item);
    }
    // Takes strings rather than numbers, so tests can enter text that is not a whole number.
    void SetTime(const char* days, const char* hours, const char* minutes, const char* seconds)
    {
        Edit("txtTimerDays")->setText(QString::fromLatin1(days));
        Edit("txtTimerHours")->setText(QString::fromLatin1(hours));
        Edit("txtTimerMinutes")->setText(QString::fromLatin1(minutes));
        Edit("txtTimerSeconds")->setText(QString::fromLatin1(seconds));
    }
    // Re-reads the project file on each call, from the scene's section for the given suffix. "?"
    // comes back for a missing key, so absence differs from an empty value.
    std::string Stored(int sceneId, const char* suffix, const char* key) const
    {
        return TBigIniFile(project).ReadString(NodeSectionName(NodeKind::Scene, sceneId, suffix), key, "?");
    }
    std::filesystem::path BoilerplateFolderOfTest() const { return BoilerplateFolder(window->SettingsHome()); }

  private Q_SLOTS:
    void init()
    {
        sample = std::make_unique<SampleWindow>();
        window = &sample->Window();
        prompts = &sample->Prompts();
        project = sample->ProjectFile();
        QVERIFY(window->Project().IsOpen());
    }
    void cleanup() { sample.reset(); }

    void sceneTimerRunsOnScenesRollsOverAndIsStored()
    {
        // Selecting scene 6 starts the scene timer with no click.
        Select(6);
        auto* btnTimer = Child<QAction>(*window, "btnTimer");
        QVERIFY(Session().SceneTimerRunning());
        QVERIFY(btnTimer->isChecked());
        SetTime("0", "23", "59", "59");
        // One tick adds a second and carries over: 0 days 23:59:59 becomes 01-00:00:00, shown as
        // days-HH:MM:SS.
        Session().sysSceneEditorTimerTimer();
        QCOMPARE(Header()->SectionText(3), QStringLiteral("01-00:00:00"));
        SetTime("0", "0", "0", "59");
        Session().sysSceneEditorTimerTimer();
        QCOMPARE(Header()->SectionText(3), QStringLiteral("00-00:01:00"));
        SetTime("123", "4", "5", "6");
        Session().sysSceneEditorTimerTimer();
        // Days wider than two digits print in full: 123 days 04:05:06 plus one tick gives
        // 123-04:05:07.
        QCOMPARE(Header()->SectionText(3), QStringLiteral("123-04:05:07"));

        // The toolbar action toggles the timer off, and its checked state follows.
        btnTimer->trigger();
        QVERIFY(!Session().SceneTimerRunning());
        QVERIFY(!btnTimer->isChecked());
        QTest::keyClick(TextBox(), Qt::Key_A);  // typing starts it again
        QVERIFY(Session().SceneTimerRunning());
        QVERIFY(btnTimer->isChecked());

        Select(5);  // a Chapter: the timer stops, the scene's time is in its Timer section
        QVERIFY(!Session().SceneTimerRunning());
        // Stored without padding in the scene's Timer section: Days 123 and Seconds 7.
        QCOMPARE(Stored(6, "Timer", "Days"), std::string("123"));
        QCOMPARE(Stored(6, "Timer", "Seconds"), std::string("7"));
        // Selecting the scene again loads the stored time back into the header.
        Select(6);
        QCOMPARE(Header()->SectionText(3), QStringLiteral("123-04:05:07"));
    }

    void aTickingTimerAloneAsksNoSaveQuestion()
    {
        Select(6);
        QVERIFY(Session().SceneTimerRunning());
        window->MenuItem12Click();  // File > Save
        // Two ticks after the save change the time, but by themselves they must not call for a
        // save.
        Session().sysSceneEditorTimerTimer();
        Session().sysSceneEditorTimerTimer();
        // Passes with no prompt recorded, so no save question was shown.
        QVERIFY(window->SaveFirstPrompt());
        QVERIFY(prompts->records.isEmpty());
        Edit("txtTimerMinutes")->setText(QStringLiteral("1"));  // still stored with the page
        // Leaving the scene still stores the hand-edited minute, even though the ticks alone left
        // no save question.
        Select(5);
        QCOMPARE(Stored(6, "Timer", "Minutes"), std::string("1"));
    }

    void handEditedTimeCountsFromZeroAndIsSaidOnce()
    {
        Select(6);
        // Fields that are not whole numbers (1.5, x, empty) count as 0, so 3 seconds plus one tick
        // give 00-00:00:04.
        SetTime("1.5", "x", "", "3");
        Session().sysSceneEditorTimerTimer();
        QCOMPARE(Header()->SectionText(3), QStringLiteral("00-00:00:04"));
        QVERIFY(StatusBar()->PanelText(4).contains(QStringLiteral("not a whole number")));
        // Cleared so a repeat of the message on the next bad tick would show.
        StatusBar()->SetPanelText(4, QString());
        Edit("txtTimerHours")->setText(QStringLiteral("bad"));
        Session().sysSceneEditorTimerTimer();
        QCOMPARE(StatusBar()->PanelText(4), QString());  // said once, not at every tick
    }

    void speedAndWordsComeFromTheEditor()
    {
        Select(6);
        Session().btnTimerClick();  // stopped, so no tick changes the minutes under the test
        // 1234 words of "word ".
        TextBox()->setPlainText(QStringLiteral("word ").repeated(1234));
        TextBox()->document()->setModified(true);  // as typing leaves it
        SetTime("0", "0", "10", "0");
        // With 10 minutes, 1234 words is 123.4 a minute, shown as 123; the expected KPH, 36900, is
        // 123 times 300.
        Session().tmrSlowUpdateTimer();
        QCOMPARE(Header()->SectionText(0), QStringLiteral("WPM:123"));
        QCOMPARE(Header()->SectionText(1), QStringLiteral("KPH:36900"));
        QCOMPARE(Header()->SectionText(2), QStringLiteral("Words:1234"));
        QCOMPARE(Header()->SectionText(4), QStringLiteral("Modified"));

        // Edits in the middle are counted again; the figures stay while the minutes are 0.
        QTextCursor cursor(TextBox()->document());
        // Position 10 is the start of the third "word", so the insertion splits no word; the
        // expected count rises by five.
        cursor.setPosition(10);
        cursor.insertText(QStringLiteral("don't stop\nwell-known (hello)! "));
        Session().tmrSlowUpdateTimer();
        QCOMPARE(Header()->SectionText(2), QStringLiteral("Words:1239"));
        // 30 seconds makes the minutes 0, so the figures should stay even though the text shrinks
        // to one word.
        SetTime("0", "0", "0", "30");
        TextBox()->setPlainText(QStringLiteral("one"));
        Session().tmrSlowUpdateTimer();
        QCOMPARE(Header()->SectionText(2), QStringLiteral("Words:1239"));
        // Panels 1 and 2 of the status bar are filled by the same update.
        QVERIFY(!StatusBar()->PanelText(1).isEmpty());
        QVERIFY(!StatusBar()->PanelText(2).isEmpty());
    }

    void wordTotalsFollowStoredScenesAndTheDay()
    {
        ProjectState& state = window->Project();
        Select(6);
        // The first update brings the project's totals up to date before they are read.
        Session().tmrSlowAsHellUpdateTimer();
        const std::int32_t total = state.ProjectWordTotal();
        // The panel reads total/words today/words since LastTotal. With DayCount 10 below and
        // LastTotal 30 below the total, it shows WC: total/10/30, the total grouped in English
        // style.
        state.LastTotal = total - 30;
        state.DayCount = total - 10;
        Session().tmrSlowAsHellUpdateTimer();
        QCOMPARE(StatusBar()->PanelText(3),
                 QStringLiteral("WC: %1/10/30").arg(QLocale(QLocale::English).toString(total)));

        // New words stored with the scene show at the next update.
        auto* text = TextBox();
        text->moveCursor(QTextCursor::End);
        // Five words typed at the end of scene 6; selecting scene 7 stores them for the next
        // update.
        QTest::keyClicks(text, QStringLiteral(" five more words right here"));
        Select(7);
        Session().tmrSlowAsHellUpdateTimer();
        QCOMPARE(state.ProjectWordTotal(), total + 5);
        // Both differences grow by five, to 15 and 35.
        QVERIFY(StatusBar()->PanelText(3).endsWith(QStringLiteral("/15/35")));

        // The next day: the middle figure starts again from 0.
        Session().todayText = [] { return std::string("01/01/2099"); };
        Session().tmrSlowAsHellUpdateTimer();
        // On a new day the day figure restarts at 0 while the 35 since LastTotal stays, and
        // LastEdit takes the new day's text.
        QVERIFY(StatusBar()->PanelText(3).endsWith(QStringLiteral("/0/35")));
        QCOMPARE(state.LastEdit, std::string("01/01/2099"));
    }

    void wordCountOfTheScene()
    {
        Select(5);
        // MenuItem16 is the word count report; node 5 puts no scene in the editor, so that is what
        // it says.
        window->Action(QStringLiteral("MenuItem16"))->trigger();
        QCOMPARE(prompts->Messages().last(), QStringLiteral("No Scene Currently In Editor"));

        Select(6);
        TextBox()->setPlainText(QStringLiteral("One two three"));
        // Moving away and back stores the new text and loads it again, so the count is of the
        // stored scene: three words.
        Select(7);
        Select(6);
        window->Action(QStringLiteral("MenuItem16"))->trigger();
        QCOMPARE(prompts->Messages().last(), QStringLiteral("Word Count, Current Scene = 3"));

        // A click on the words section opens the same report.
        const qsizetype before = prompts->Messages().size();
        // Although the section reads 5000, the report counts the scene; only a click on section 2
        // adds a message, and a click on section 0 adds none.
        Header()->SetSectionText(2, QStringLiteral("Words:5000"));
        QTest::mouseClick(Header()->Section(2), Qt::LeftButton);
        QCOMPARE(prompts->Messages().size(), before + 1);
        QTest::mouseClick(Header()->Section(0), Qt::LeftButton);
        QCOMPARE(prompts->Messages().size(), before + 1);

        window->NewBlankProject();
        window->Action(QStringLiteral("MenuItem16"))->trigger();
        // With a blank project, no message is added at all.
        QCOMPARE(prompts->Messages().size(), before + 1);  // no project: nothing
    }

    void boilerplatesAreSavedListedAndAnswered()
    {
        Select(6);
        // @[Name]@ and @[name]@ differ only in case and are asked for once between them; {brace}
        // has no marker and stays as text.
        TextBox()->setPlainText(QStringLiteral("Dear @[Name]@, meet @[Place]@. Yours, @[name]@ {brace}"));
        // The answer is the boilerplate's name, and its "..", "/" come out as three underscores in
        // the saved file name.
        prompts->inputAnswers.enqueue(QStringLiteral("../Letter"));
        window->Action(QStringLiteral("mnuAddBoiler"))->trigger();
        const auto saved = BoilerplateFolderOfTest() / "___Letter.rtf";
        QVERIFY2(std::filesystem::exists(saved), saved.string().c_str());
        // The scene is saved as RTF, starting with the RTF header.
        QVERIFY(test::ReadBytes(saved).starts_with("{\\rtf1"));

        auto* box = Child<QComboBox>(*window, "cboBoilerPlates");
        // The drop-down slot, run by name, fills the box from the folder: one saved boilerplate.
        QMetaObject::invokeMethod(box, "cboBoilerPlatesDropDown");
        QCOMPARE(box->count(), 1);
        box->setCurrentIndex(0);
        TextBox()->clear();
        const qsizetype asked = prompts->records.size();
        prompts->inputAnswers.enqueue(QStringLiteral("Ann {\\b}"));
        // An empty queue entry cancels that input box.
        prompts->inputAnswers.enqueue(std::nullopt);  // Place: cancelled, the marker stays
        QMetaObject::invokeMethod(box, "cboBoilerPlatesChange");
        // Three prompts: one showing the file's path, then Name once for both spellings, then
        // Place.
        QCOMPARE(prompts->records.size(), asked + 3);  // the file's path, then Name once and Place
        QCOMPARE(prompts->records[asked].text, ui::PathToQString(saved));
        // The answer goes in as typed, braces and backslash included, at both Name markers.
        QCOMPARE(sample->Editor()->PlainText(),
                 QStringLiteral("Dear Ann {\\b}, meet @[Place]@. Yours, Ann {\\b} {brace}"));
    }

    void aThousandMarkersDoNotFreezeTheWindow()
    {
        Select(6);
        const auto folder = BoilerplateFolderOfTest();
        std::filesystem::create_directories(folder);
        std::string rtf = "{\\rtf1\\ansi ";
        // A thousand distinct closed markers, then one unclosed marker at the end.
        for (int i = 0; i < 1000; ++i)
            rtf += "@[Q" + std::to_string(i) + "]@ ";
        rtf += "@[unclosed }";
        std::ofstream(folder / "Many.rtf", std::ios::binary) << rtf;
        auto* box = Child<QComboBox>(*window, "cboBoilerPlates");
        QMetaObject::invokeMethod(box, "cboBoilerPlatesDropDown");
        box->setCurrentIndex(box->findText(QStringLiteral("Many")));
        QMetaObject::invokeMethod(box, "cboBoilerPlatesChange");  // every input box cancelled
        // Cancelled markers stay in the text as they were.
        QVERIFY(sample->Editor()->PlainText().startsWith(QStringLiteral("@[Q0]@ @[Q1]@")));
        QCOMPARE(prompts->records.size(), 1 + 1000);  // the path, then each closed marker once
    }

    void badBoilerplatesGiveAMessageAndLoseNothing()
    {
        Select(6);
        const auto folder = BoilerplateFolderOfTest();
        // A passage kept as plain text goes in as text, its marker answered as typed.
        std::filesystem::create_directories(folder);
        // Plain text, not RTF, with a CRLF line end.
        std::ofstream(folder / "Plain.rtf", std::ios::binary) << "Hello @[Who]@ {not rtf}\r\nBye";
        auto* box = Child<QComboBox>(*window, "cboBoilerPlates");
        QMetaObject::invokeMethod(box, "cboBoilerPlatesDropDown");
        box->setCurrentIndex(box->findText(QStringLiteral("Plain")));
        prompts->inputAnswers.enqueue(QStringLiteral("{you}"));
        QMetaObject::invokeMethod(box, "cboBoilerPlatesChange");
        // Inserted as it stands, CRLF and braces included, with the answer typed in at the marker.
        QCOMPARE(sample->Editor()->PlainText(), QStringLiteral("Hello {you} {not rtf}\r\nBye"));

        // A folder that cannot be made: said, and the scene text stays.
        std::filesystem::remove_all(folder);
        // A file at the folder's path, so making the folder fails.
        std::ofstream(folder, std::ios::binary) << "a file where the folder should be";
        prompts->inputAnswers.enqueue(QStringLiteral("Kept"));
        window->Action(QStringLiteral("mnuAddBoiler"))->trigger();
        // The failure is reported in a message.
        QVERIFY(prompts->Messages().last().startsWith(QStringLiteral("The boilerplate could not be saved.")));
        QVERIFY(sample->Editor()->PlainText().startsWith(QStringLiteral("Hello {you}")));
    }

    void externalEditingKeepsTheFiguresAndStartsTheTimer()
    {
        Select(6);
        auto* editor = sample->Editor();
        // Opening in an external editor is replaced by a call that does nothing, so no program
        // starts.
        editor->openExternally = [](const std::filesystem::path&) {};
        // The timer is stopped first, so the session can be seen to start it.
        Session().btnTimerClick();
        QVERIFY(!Session().SceneTimerRunning());
        // Totals taken before the session, to compare during and after it.
        Session().tmrSlowAsHellUpdateTimer();
        const QString totals = StatusBar()->PanelText(3);
        QMetaObject::invokeMethod(editor, "btnStartEditingSceneClick");
        QVERIFY(editor->ExternalSessionRunning());
        QVERIFY(Session().SceneTimerRunning());
        // The marker text and a lower DayCount would both show if the slow updates did their usual
        // work during the session.
        Header()->SetSectionText(4, QStringLiteral("-"));
        window->Project().DayCount -= 100;
        Session().tmrSlowUpdateTimer();
        Session().tmrSlowAsHellUpdateTimer();
        QCOMPARE(Header()->SectionText(4), QStringLiteral("-"));  // nothing while the session runs
        QCOMPARE(StatusBar()->PanelText(3), totals);
        QMetaObject::invokeMethod(editor, "btnSTopEditingSceneClick");
        QVERIFY(Session().SceneTimerRunning());  // ending the session leaves it running
        Session().tmrSlowAsHellUpdateTimer();
        // Once the session ends, the totals update again and take in the changed DayCount.
        QVERIFY(StatusBar()->PanelText(3) != totals);
    }

    void builtInTagGoesInAtTheCaretAndStaysOnTheClipboard()
    {
        Select(6);
        TextBox()->setPlainText(QStringLiteral("by "));
        TextBox()->moveCursor(QTextCursor::End);
        auto* cboVars = Child<QComboBox>(*window, "cboVars");
        // 15 tags, with $ProjAuthor$ first.
        QCOMPARE(cboVars->count(), 15);
        QCOMPARE(cboVars->itemText(0), QStringLiteral("$ProjAuthor$"));
        // Entry 14, the last, is $TagKey$: inserted at the caret after "by " and also put on the
        // clipboard.
        cboVars->setCurrentIndex(14);
        QMetaObject::invokeMethod(sample->Editor(), "cboVarsChange");
        QCOMPARE(sample->Editor()->PlainText(), QStringLiteral("by $TagKey$"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("$TagKey$"));
    }

    void variablesWrittenByTheDialogAreWhatTheExportsRead()
    {
        {
            // Writes three variables and flushes them with UpdateFile; the block's end destroys
            // the reader before the window opens the file.
            TBigIniFile ini(project);
            WriteTemplateVariables(ini, {{"Hero", "Anna"}, {"Ship", "Osprey"}, {"Town", "Gull Point"}});
            ini.UpdateFile();
        }
        // Returns false, as Cancel would, unless this is the variable editor with three variables
        // and the expected title, so a wrong dialog saves nothing.
        window->runDialog = [](QDialog& dialog) {
            auto* vars = qobject_cast<ui::TfrmVarEdit*>(&dialog);
            auto* list = Child<QTreeWidget>(dialog, "lvVArs");
            if (!vars || list->topLevelItemCount() != 3 || dialog.windowTitle() != QStringLiteral("Variables"))
                return false;
            // Change the Ship's value, delete the Town, add a Villain.
            list->setCurrentItem(list->topLevelItem(1));
            // lvVArsClick loads the selected Ship into the edit boxes before its value is changed.
            vars->lvVArsClick();
            Child<QLineEdit>(dialog, "txtVarValue")->setText(QStringLiteral("Sea Gull"));
            Child<QPushButton>(dialog, "BitBtn3")->click();
            list->setCurrentItem(list->topLevelItem(2));
            Child<QPushButton>(dialog, "BitBtn2")->click();
            Child<QPushButton>(dialog, "BitBtn1")->click();
            // Typed with surrounding $ signs, the name is stored as Villain without them.
            QTest::keyClicks(Child<QLineEdit>(dialog, "txtVarName"), QStringLiteral("$Villain$"));
            Child<QLineEdit>(dialog, "txtVarValue")->setText(QStringLiteral("Captain Rook"));
            Child<QPushButton>(dialog, "BitBtn3")->click();
            // A space typed in the name box produces the "No spaces" message checked after the
            // dialog.
            QTest::keyClick(Child<QLineEdit>(dialog, "txtVarName"), Qt::Key_Space);
            return true;
        };
        window->Action(QStringLiteral("MenuItem20"))->trigger();
        QCOMPARE(prompts->Messages().last(), QStringLiteral("No spaces allowed in Variable Names, only values"));
        // Read back: three variables remain, Ship holds the new value, and Villain is last.
        const auto variables = ReadTemplateVariables(TBigIniFile(project));
        QCOMPARE(variables.size(), std::size_t{3});
        QCOMPARE(variables[1].value, std::string("Sea Gull"));
        QCOMPARE(variables[2].name, std::string("Villain"));
        // TemplateTags reads variables from both the project and the settings file, so the
        // dialog's result is checked the way an export reads it.
        const TemplateTags tags =
            TemplateTags::Load(project, SettingsFileIn(window->SettingsHome()), window->Project().Header, 0);
        QCOMPARE(tags.Apply("$Villain$ on the $Ship$"), std::string("Captain Rook on the Sea Gull"));

        // Cancel writes nothing; F8 edits the settings file the same way.
        window->runDialog = [](QDialog&) { return false; };
        // The project file's bytes before a cancelled run; they must not change.
        const std::string before = test::ReadBytes(project);
        window->Action(QStringLiteral("MenuItem20"))->trigger();
        QCOMPARE(test::ReadBytes(project), before);
        window->runDialog = [](QDialog& dialog) {
            Child<QLineEdit>(dialog, "txtVarName")->setText(QStringLiteral("Town"));
            Child<QLineEdit>(dialog, "txtVarValue")->setText(QStringLiteral("Port Ely"));
            Child<QPushButton>(dialog, "BitBtn3")->click();
            return true;
        };
        // MenuItem25 runs the same dialog on the settings file's variables.
        window->Action(QStringLiteral("MenuItem25"))->trigger();
        window->runDialog = [](QDialog& dialog) {
            Child<QLineEdit>(dialog, "txtVarName")->setText(QStringLiteral("Bad$Name"));
            Child<QPushButton>(dialog, "BitBtn3")->click();
            // Accepts only if the list still has one entry, so the refused name was not added.
            return Child<QTreeWidget>(dialog, "lvVArs")->topLevelItemCount() == 1;
        };
        window->Action(QStringLiteral("MenuItem25"))->trigger();
        // A $ inside a name is refused with a message.
        QVERIFY(prompts->Messages().last().startsWith(QStringLiteral("A variable name cannot hold a $ sign")));
        const auto global = ReadTemplateVariables(TBigIniFile(SettingsFileIn(window->SettingsHome())));
        QCOMPARE(global.size(), std::size_t{1});
        QCOMPARE(global[0].value, std::string("Port Ely"));
    }

    void targetsShowProgressAndHistoryIsSaved()
    {
        // Fills and accepts the targets dialog: 20 words a day, a project target, and a deadline.
        window->runDialog = [](QDialog& dialog) {
            Child<QSpinBox>(dialog, "spnDailyTarget")->setValue(20);
            Child<QSpinBox>(dialog, "spnProjectTarget")->setValue(90000);
            Child<QCheckBox>(dialog, "chkDeadline")->setChecked(true);
            Child<QDateEdit>(dialog, "dtDeadline")->setDate(QDate(2099, 3, 31));
            return true;
        };
        window->Action(QStringLiteral("mnuWritingTargets"))->trigger();
        const WritingTargets stored = ReadWritingTargets(TBigIniFile(project));
        QCOMPARE(stored.daily, 20);
        QCOMPARE(IsoDateText(*stored.deadline), std::string("2099-03-31"));

        auto* bar = Child<QProgressBar>(*window, "pbDailyTarget");
        // DayCount 5 below the total means 5 words today: the bar shows 5 and its tooltip says "5
        // of 20 words".
        window->Project().DayCount = window->Project().ProjectWordTotal() - 5;
        Session().tmrSlowAsHellUpdateTimer();
        QVERIFY(!bar->isHidden());
        QCOMPARE(bar->value(), 5);
        QVERIFY(bar->toolTip().contains(QStringLiteral("5 of 20 words")));
        // 30 more words makes 35 today, past the target of 20, so the bar's "reached" property and
        // the status message both show it.
        window->Project().DayCount -= 30;
        Session().tmrSlowAsHellUpdateTimer();
        QVERIFY(bar->property("reached").toBool());
        QVERIFY(StatusBar()->PanelText(4).startsWith(QStringLiteral("Daily target reached")));

        // With the bar shown in a window narrower than every panel, the status text gives way and
        // the project's path stays whole on screen.
        window->resize(1000, 700);
        // 1000 pixels is narrower than all the panels together.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Waits for the layout to settle before measuring.
        QTRY_VERIFY(StatusBar()->width() <= 1000);
        QLabel* path = StatusBar()->Panel(5);
        // The path panel's right edge stays inside its parent; the failure message gives its x
        // position.
        QVERIFY2(path->geometry().right() < path->parentWidget()->width(), qPrintable(QString::number(path->x())));
        QVERIFY(path->width() >= 150);
        // The message panel is the one that gives way.
        QVERIFY(StatusBar()->Panel(4)->width() < 450);

        window->Action(QStringLiteral("MenuItem12"))->trigger();  // File > Save records the day
        const WritingHistory history = WritingHistory::Read(TBigIniFile(project));
        QCOMPARE(history.Days().size(), std::size_t{1});
        // The saved day holds 35 words, the day's count set above.
        QCOMPARE(history.Days().back().Words(), 35);

        window->Action(QStringLiteral("mnuWritingHistory"))->trigger();
        auto* historyWindow = window->findChild<ui::WritingHistoryWindow*>();
        QVERIFY(historyWindow);
        // One day of history gives a one-day streak, and with a deadline set the pace text shows
        // the words still needed per day.
        QVERIFY(historyWindow->StreakText().startsWith(QStringLiteral("Current streak: 1 day")));
        QVERIFY(historyWindow->PaceText().startsWith(QStringLiteral("Words still needed per day:")));
    }
};

PENMOOR_UI_TEST_MAIN(TestWritingStats)
#include "tst_writingstats.moc"
