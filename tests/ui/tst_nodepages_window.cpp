// The node pages in the main window: every page's fields are stored when another node is shown
// and come back when the node is shown again; a scene's text goes into its own document and no
// other, however the author switches, deletes or opens another project.
#include "core/editor/SceneDocument.h"
#include "core/editor/SceneRecovery.h"
#include "core/editor/WordCount.h"
#include "core/outline/NodeSections.h"
#include "core/storage/ProjectFiles.h"
#include "core/storage/ProjectLock.h"
#include "core/storage/TBigIniFile.h"
#include "support/SampleWindow.h"
#include "ui/app/PanelStatusBar.h"
#include "ui/editor/SceneEditor.h"
#include "ui/editor/SceneTextEdit.h"
#include "ui/outline/CastListEditor.h"
#include "ui/outline/ChapterPage.h"
#include "ui/outline/OutlineView.h"
#include "ui/outline/PartPage.h"
#include "ui/outline/RadioGroup.h"
#include "ui/outline/ScenePropertyPanel.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <chrono>
#include <fstream>
#include <memory>

using penmoor::SceneDocumentName;
using penmoor::StringList;
using penmoor::TBigIniFile;
using penmoor::test::Child;
using penmoor::test::CopySampleProject;
using penmoor::test::ReadBytes;
using penmoor::test::SampleWindow;
using penmoor::test::ScriptedPrompts;
using penmoor::ui::TfrmMain;

// Test fixture in which init builds a fresh SampleWindow before each test function and cleanup
// destroys it after, so no test sees another's typed text, stored files or queued answers; the
// pointers below are taken from that window once per test.
class TestNodePagesWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<SampleWindow> sample;
    // Refers into the window held by sample; it is reassigned by each init and must not be used
    // after cleanup resets sample.
    TfrmMain* window = nullptr;
    // Tests queue answers (questionAnswers, inputAnswers, saveAnswers) here before an action that
    // asks, then read records or Messages to count what was asked or shown.
    ScriptedPrompts* prompts = nullptr;
    // Path of the sample's project file, fixed at init; it stays the sample's path even after a
    // test loads another project.
    std::filesystem::path project;
    QTreeWidget* tvProject = nullptr;
    penmoor::ui::SceneEditor* editor = nullptr;
    // The scene editor's child named "reEdit"; Type sends its key clicks there.
    penmoor::ui::SceneTextEdit* TextBox() const { return Child<penmoor::ui::SceneTextEdit>(*editor, "reEdit"); }

    // Scene document path for a node id, always inside the scenes folder of the sample project
    // held in project, never the window's currently loaded one.
    std::filesystem::path Document(int nodeId) const
    {
        return SceneDocumentName(penmoor::ScenesFolder(project), nodeId);
    }
    // Makes the outline item current, which triggers the window's page switch; because QVERIFY2
    // returns only from this helper, a missing node fails the test but the caller keeps running.
    void Select(int nodeId)
    {
        const auto node = window->Project().Outline.FindNodeById(nodeId);
        QTreeWidgetItem* item = penmoor::ui::FindOutlineItem(tvProject, node);
        QVERIFY2(item, qPrintable(QString::number(nodeId)));
        tvProject->setCurrentItem(item);
    }
    // Types at the end of the scene text, as the author does.
    void Type(const QString& typed)
    {
        // Moving to the end first makes typing append, whatever cursor position the previous scene
        // left behind.
        auto* text = TextBox();
        text->moveCursor(QTextCursor::End);
        QTest::keyClicks(text, typed);
    }
    // Read from the editor itself, not the text box, so it is the text the editor would store.
    QString EditorText() const { return editor->PlainText(); }
    penmoor::ui::ScenePropertyPanel* Panel() const { return window->findChild<penmoor::ui::ScenePropertyPanel*>(); }

  private Q_SLOTS:
    // Qt Test calls this before each test function.
    void init()
    {
        sample = std::make_unique<SampleWindow>();
        window = &sample->Window();
        prompts = &sample->Prompts();
        project = sample->ProjectFile();
        tvProject = sample->Outline();
        editor = sample->Editor();
        QVERIFY(window->Project().IsOpen());
    }
    // Called after each test function; destroying the sample ends the window that every cached
    // pointer refers into.
    void cleanup() { sample.reset(); }

    // Switches 6 to 7 to 6 and checks the typed text was written to scene 6's document on leaving
    // and read back from it on return.
    void typedTextIsInTheSceneWhenItIsShownAgain()
    {
        Select(6);
        // The editor shows the stored document, every paragraph of it.
        const QString original = EditorText();
        QVERIFY(original.startsWith(QStringLiteral("At four minutes past midnight the lamp at Gull Point went out")));
        // The shown text must equal the stored document's plain text exactly.
        QCOMPARE(original, QString::fromStdString(penmoor::LoadSceneDocument(Document(6))->document.PlainText()));
        // Three line-break pairs, so the editor must keep each paragraph of the stored document
        // rather than only the first.
        QCOMPARE(original.count(QStringLiteral("\r\n")), 3);
        Type(QStringLiteral(" Marker six."));
        Select(7);
        QVERIFY(!EditorText().contains(QStringLiteral("Marker six")));
        QCOMPARE(window->Project().CurrentNodeId, 7);
        Select(6);
        QCOMPARE(EditorText(), original + QStringLiteral(" Marker six."));
        // Not modified after returning, so the shown text came from a fresh load of the stored
        // document.
        QVERIFY(!editor->IsModified());
        QVERIFY(ReadBytes(Document(6)).find("Marker six") != std::string::npos);
        // The stored count is that of the document as written.
        const int words = TBigIniFile(project).ReadInteger("Scene6Details", "WordCount", 0);
        QCOMPARE(words, static_cast<int>(penmoor::CountWords(EditorText().toStdString())));
    }

    void everySceneFieldIsStoredAndShownAgain()
    {
        // Set before Select(7) so the thread list on the panel is filled with two entries and
        // item(1) exists.
        window->Project().Threads = {"Main plot", "The lamp"};
        Select(7);
        auto* panel = Panel();
        Child<penmoor::ui::RadioGroup>(*panel, "rdoSceneType")->SetItemIndex(1);
        Child<penmoor::ui::RadioGroup>(*panel, "rdoImportance")->SetItemIndex(1);
        Child<QComboBox>(*panel, "cboSceneStatus")->setCurrentIndex(3);
        Child<QComboBox>(*panel, "cboViewpoint")->setEditText(QStringLiteral("Tobias"));
        Child<QListWidget>(*panel, "chkThreads")->item(1)->setCheckState(Qt::Checked);
        Child<QLineEdit>(*panel, "txtStartDate")->setText(QStringLiteral("1 May 1921"));
        Child<QLineEdit>(*panel, "txtEndTime")->setText(QStringLiteral("dusk"));
        Child<QScrollBar>(*panel, "sbRating03")->setValue(7);
        Child<QPlainTextEdit>(*panel, "memDescription")->setPlainText(QStringLiteral("First\nSecond"));
        Child<penmoor::ui::CastListEditor>(*panel, "characters")->SetInScene({"Maren", "Tobias"});
        Child<penmoor::ui::CastListEditor>(*panel, "items")->SetInScene({"Brass Lamp"});
        Child<QPlainTextEdit>(*panel, "memSceneNotes")->setPlainText(QStringLiteral("Check tides"));
        // Per the checks here and below, txtGoalOne is stored under Goal, txtGoalTwo under
        // Conflict and txtGoalThree under Outcome.
        Child<QLineEdit>(*panel, "txtGoalOne")->setText(QStringLiteral("Reach the light"));
        Child<QLineEdit>(*panel, "txtGoalThree")->setText(QStringLiteral("Too late"));
        // Capturing everything Collect gathers means the round trip is checked for every field,
        // not only the ones set above.
        const penmoor::SceneNodeData entered = panel->Collect();
        // Panel edits alone must mark the editor as modified, or the switch might skip storing
        // them.
        QVERIFY(window->EditorModified());

        Select(6);
        // Scene 6 must show its own description, not scene 7's left in the field.
        QCOMPARE(Child<QPlainTextEdit>(*panel, "memDescription")->toPlainText().contains(QStringLiteral("Second")),
                 false);
        Select(7);
        penmoor::SceneNodeData shown = panel->Collect();
        QCOMPARE(shown, entered);
        // After a fresh fill the page counts as unchanged.
        QVERIFY(!window->EditorModified());

        const TBigIniFile ini(project);
        QCOMPARE(ini.ReadInteger("Scene7Details", "SceneStatus", -1), 3);
        // The checked thread at index 1 is expected under key "1" with value "1".
        QCOMPARE(ini.ReadString("Scene7Threads", "1", ""), std::string("1"));
        QCOMPARE(ini.ReadString("Scene7Goals", "Outcome", ""), std::string("Too late"));
        StringList cast;
        ini.ReadNumberedList("Scene7CharsInScene", cast, "");
        QCOMPARE(cast, (StringList{"Maren", "Tobias"}));
    }

    // Writes an empty Viewpoint straight into the file; the inner block ends the ini object after
    // UpdateFile, before the window reads the file.
    void anEmptyViewpointShowsTheProjectsDefault()
    {
        {
            TBigIniFile ini(project);
            ini.WriteString("Scene9Details", "Viewpoint", "");
            ini.UpdateFile();
        }
        Select(9);
        // With an empty stored value the combo shows "Maren" rather than staying blank.
        QCOMPARE(Child<QComboBox>(*Panel(), "cboViewpoint")->currentText(), QStringLiteral("Maren"));
        Select(10);
        // Leaving scene 9 stores the shown default, so the empty value is replaced in the file.
        QCOMPARE(TBigIniFile(project).ReadString("Scene9Details", "Viewpoint", ""), std::string("Maren"));
    }

    // Part and chapter fields are found on the window rather than the scene panel, as their pages
    // are separate.
    void partAndChapterPagesAreStoredAndShownAgain()
    {
        Select(4);
        Child<QPlainTextEdit>(*window, "memPartNotes")->setPlainText(QStringLiteral("Part notes\nline two"));
        Select(5);
        Child<QPlainTextEdit>(*window, "memChapterNotes")->setPlainText(QStringLiteral("Chapter notes"));
        // Checking item 1 is expected to store Warn_Violence as true for chapter 5.
        Child<QListWidget>(*window, "chkChapWarnings")->item(1)->setCheckState(Qt::Checked);
        Select(4);
        QCOMPARE(Child<QPlainTextEdit>(*window, "memPartNotes")->toPlainText(), QStringLiteral("Part notes\nline two"));
        Select(5);
        QCOMPARE(Child<QPlainTextEdit>(*window, "memChapterNotes")->toPlainText(), QStringLiteral("Chapter notes"));
        QCOMPARE(Child<QListWidget>(*window, "chkChapWarnings")->item(1)->checkState(), Qt::Checked);
        const TBigIniFile ini(project);
        QVERIFY(ini.ReadBool("Chapter5", "Warn_Violence", false));
        // The part's name must survive storing the part page unchanged.
        QCOMPARE(ini.ReadString("Part4", "PartName", ""), std::string("Part One: The Dark Light"));
    }

    // Seven scenes times three rounds gives 21 distinct marks, each typed into one scene just
    // before switching away from it.
    void quickSwitchingKeepsEveryScenesTextInItsOwnDocument()
    {
        const int scenes[] = {6, 7, 9, 10, 13, 14, 16};
        for (int round = 0; round < 3; ++round) {
            for (const int id : scenes) {
                Select(id);
                Type(QStringLiteral(" [mark%1-%2]").arg(id).arg(round));
            }
        }
        // Switching to part 4 stores scene 16, the last one typed into.
        Select(4);
        for (const int id : scenes) {
            const std::string document = ReadBytes(Document(id));
            // Each document must hold exactly its own three marks, for example document 9 holds
            // [mark9-0], [mark9-1] and [mark9-2] and none of the other 18.
            for (const int other : scenes) {
                const bool own = other == id;
                for (int round = 0; round < 3; ++round) {
                    const std::string mark = "[mark" + std::to_string(other) + "-" + std::to_string(round) + "]";
                    QVERIFY2((document.find(mark) != std::string::npos) == own,
                             qPrintable(QStringLiteral("%1 in document %2").arg(QString::fromStdString(mark)).arg(id)));
                }
            }
        }
    }

    void nothingIsStoredUnderADeletedScene()
    {
        Select(7);
        Type(QStringLiteral(" typed before the delete"));
        Child<QLineEdit>(*Panel(), "txtGoalOne")->setText(QStringLiteral("lost with the scene"));
        // The yes answer is consumed by the confirmation that triggering ToolButton2 asks for.
        prompts->questionAnswers.enqueue(true);
        window->Action(QStringLiteral("ToolButton2"))->trigger();
        QVERIFY(!std::filesystem::exists(Document(7)));
        QVERIFY(window->Project().CurrentNodeId != 7);
        // Two more switches and a save give every store path a chance to write under node 7; none
        // may recreate its document or its goals.
        Select(6);
        Select(9);
        window->MenuItem12Click();  // save
        QVERIFY(!std::filesystem::exists(Document(7)));
        // The empty default means an absent key also passes; only a written value fails.
        QCOMPARE(TBigIniFile(project).ReadString("Scene7Goals", "Goal", ""), std::string(""));
    }

    // A switch whose store fails (a full disk, a vanished folder) leaves the outline on the scene
    // still shown, also when the author clicked the other row with the mouse.
    void aFailedSwitchPutsTheSelectionBackOnTheSceneShown()
    {
        // A real mouse click needs a shown, exposed window, and expandAll makes scene 7's row
        // visible so its rect is not empty.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        tvProject->expandAll();
        Select(6);
        Type(QStringLiteral(" unsaved"));
        // Moving the project folder aside makes storing scene 6 fail during the click.
        const auto aside = project.parent_path().string() + "-aside";
        std::filesystem::rename(project.parent_path(), aside);
        QTreeWidgetItem* other = penmoor::ui::FindOutlineItem(tvProject, window->Project().Outline.FindNodeById(7));
        QVERIFY(other);
        const QRect row = tvProject->visualItemRect(other);
        // Clicking at the row's centre goes through the view's own selection handling, which the
        // failed store must then undo.
        QTest::mouseClick(tvProject->viewport(), Qt::LeftButton, {}, row.center());
        // Lets queued handling of the click run before the checks.
        QApplication::processEvents();
        // The folder is put back before the checks so later reads and cleanup find the project.
        std::filesystem::rename(aside, project.parent_path());
        QCOMPARE(window->Project().CurrentNodeId, 6);
        QCOMPARE(tvProject->currentItem()->data(0, penmoor::ui::kNodeIdRole).toInt(), 6);
        // Exactly one selected row, so scene 7 is not left selected beside scene 6.
        QCOMPARE(tvProject->selectedItems().size(), 1);
        QCOMPARE(tvProject->selectedItems().constFirst()->data(0, penmoor::ui::kNodeIdRole).toInt(), 6);
        QVERIFY(EditorText().endsWith(QStringLiteral(" unsaved")));
    }

    void aSceneShownWithoutAProjectFileIsNeverStored()
    {
        Select(6);
        // Leaving scene 6 stores it, so both snapshots below are what is on disk.
        Select(4);  // scene 6 is stored
        const std::string sceneSix = ReadBytes(Document(6));
        const std::string sceneSeven = ReadBytes(Document(7));
        const auto aside = project.string() + ".aside";
        std::filesystem::rename(project, aside);
        // Set before the switch whose target page has no project file to read from.
        window->Project().SkipNextPageStore = true;
        Select(7);  // nothing to read: the page belongs to no scene
        // -1 means the shown page is tied to no node, so typed text has no place to be stored.
        QCOMPARE(window->Project().CurrentNodeId, -1);
        std::filesystem::rename(aside, project);
        Type(QStringLiteral(" typed into a scene without its data"));
        Select(9);
        // Neither document may change, though text was typed and the file is back.
        QCOMPARE(ReadBytes(Document(6)), sceneSix);
        QCOMPARE(ReadBytes(Document(7)), sceneSeven);
    }

    void openingAnotherProjectNeverWritesIntoItsScenes()
    {
        // The copy lives in a temporary folder removed when otherFolder goes out of scope.
        QTemporaryDir otherFolder;
        const auto other = CopySampleProject(otherFolder);
        const auto otherScenes = penmoor::ScenesFolder(other);
        const std::string otherSix = ReadBytes(SceneDocumentName(otherScenes, 6));
        const std::string otherProject = ReadBytes(other);

        Select(6);
        Type(QStringLiteral(" only in the first project"));
        // The false answer refuses saving the first project, so the typed text is dropped.
        prompts->questionAnswers.enqueue(false);  // do not save first
        window->LoadProject(QString::fromStdString(other.string()));
        QCOMPARE(window->Project().ProjectFileName, other);
        // Leaving scene 6 of the other project would write into its document if the first
        // project's text had carried over.
        Select(6);
        Select(7);
        QCOMPARE(ReadBytes(SceneDocumentName(otherScenes, 6)).find("only in the first"), std::string::npos);
        // The first project's document stays free of it too, as saving was refused.
        QVERIFY(ReadBytes(Document(6)).find("only in the first") == std::string::npos);
        Q_UNUSED(otherSix);
        Q_UNUSED(otherProject);
    }

    void aSceneThatCannotBeStoredStaysShownWithItsText()
    {
        Select(6);
        Type(QStringLiteral(" words that must not be lost"));
        // The document's place is taken by a folder: writing it fails.
        std::filesystem::remove(Document(6));
        std::filesystem::create_directory(Document(6));
        Select(7);
        QVERIFY(!prompts->Messages().isEmpty());
        // The user is told, with a message starting "Error".
        QVERIFY(prompts->Messages().last().startsWith(QStringLiteral("Error")));
        // Both the window and the outline stay on scene 6.
        QCOMPARE(window->Project().CurrentNodeId, 6);
        QCOMPARE(tvProject->currentItem()->data(0, penmoor::ui::kNodeIdRole).toInt(), 6);
        QVERIFY(EditorText().endsWith(QStringLiteral(" words that must not be lost")));
        // Once the place is free again, the text is stored with the next change of scene.
        std::filesystem::remove(Document(6));
        Select(7);
        QCOMPARE(window->Project().CurrentNodeId, 7);
        QVERIFY(ReadBytes(Document(6)).find("must not be lost") != std::string::npos);
    }

    // Emitting itemClicked for the current row stands for clicking the shown node again.
    void selectingTheShownNodeAgainStoresAndRefillsIt()
    {
        Select(5);
        Child<QPlainTextEdit>(*window, "memChapterNotes")->setPlainText(QStringLiteral("stored by a second click"));
        Q_EMIT tvProject->itemClicked(tvProject->currentItem(), 0);
        StringList notes;
        // The notes are stored as a numbered list, one entry per line, so single-line text gives
        // one entry.
        TBigIniFile(project).ReadNumberedList("Chapter5Notes", notes, "");
        QCOMPARE(notes, StringList{"stored by a second click"});
        QCOMPARE(Child<QPlainTextEdit>(*window, "memChapterNotes")->toPlainText(),
                 QStringLiteral("stored by a second click"));
    }

    void aNewSceneGetsItsEmptyDocumentAtOnce()
    {
        Select(16);
        prompts->inputAnswers.enqueue(QStringLiteral("Afterwards"));
        // The input answer supplies the name that triggering ToolButton9 asks for; the test
        // expects node 17 under scene 16.
        window->Action(QStringLiteral("ToolButton9"))->trigger();
        const int id = window->Project().CurrentNodeId;
        QCOMPARE(id, 17);
        QVERIFY(std::filesystem::exists(Document(17)));
        // The default of -1 tells a missing count apart from the expected 0.
        QCOMPARE(TBigIniFile(project).ReadInteger("Scene17Details", "WordCount", -1), 0);
        QVERIFY(EditorText().isEmpty());
    }

    void savingStoresTheShownPageFirst()
    {
        Select(10);
        Type(QStringLiteral(" saved with the project"));
        Child<QLineEdit>(*Panel(), "txtGoalTwo")->setText(QStringLiteral("The storm"));
        // MenuItem12Click saves; the shown page's text and fields must reach disk without a
        // switch.
        window->MenuItem12Click();
        QVERIFY(ReadBytes(Document(10)).find("saved with the project") != std::string::npos);
        QCOMPARE(TBigIniFile(project).ReadString("Scene10Goals", "Conflict", ""), std::string("The storm"));
        // After saving, the editor counts as unchanged.
        QVERIFY(!window->EditorModified());
    }
    void textOutsideWindows1252IsStoredAsUtf8AndShownAgain()
    {
        const std::string foreign =
            "\xC5\x81\xC3\xB3\x64\xC5\xBA \xE2\x80\x94 \xD0\x96\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C";  // Łódź — Жизнь
        Select(10);
        auto* conflict = Child<QLineEdit>(*Panel(), "txtGoalTwo");
        // Each character is sent as a key event carrying its text, so the line edit gets it as
        // typed input rather than through setText.
        conflict->clear();
        for (const QChar c : QString::fromUtf8(foreign))  // as a keyboard of that script types them
            QTest::sendKeyEvent(QTest::Click, conflict, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(conflict->text(), QString::fromUtf8(foreign));
        window->MenuItem12Click();

        // The raw file bytes are checked: fixed leading bytes before the first section, then the
        // Conflict line holding the same bytes as typed, with CRLF line ends and an empty Goal
        // before it.
        const std::string bytes = ReadBytes(project);
        QVERIFY(bytes.starts_with("\xEF\xBB\xBF["));
        QVERIFY(bytes.find("[Scene10Goals]\r\nGoal=\r\nConflict=" + foreign + "\r\n") != std::string::npos);

        QTemporaryDir otherFolder;
        // Loading another project and then this one again makes the final value come from disk,
        // not from memory.
        window->LoadProject(QString::fromStdString(CopySampleProject(otherFolder).string()));
        window->LoadProject(QString::fromStdString(project.string()));
        QCOMPARE(window->Project().ProjectFileName, project);
        Select(10);
        QCOMPARE(Child<QLineEdit>(*Panel(), "txtGoalTwo")->text(), QString::fromUtf8(foreign));
    }

    void typedTextIsKeptInARecoveryCopyUntilTheSceneIsStored()
    {
        Select(6);
        const auto copy = penmoor::SceneRecoveryName(Document(6));
        Type(QStringLiteral(" typed before the crash"));
        // Typing alone does not write the copy at once.
        QVERIFY(!std::filesystem::exists(copy));
        // Written once typing pauses...
        QVERIFY(Child<QTimer>(*editor, "tmrSceneRecovery")->isActive());
        editor->WriteRecoveryCopy();
        QVERIFY(ReadBytes(copy).find("typed before the crash") != std::string::npos);
        // The copy is separate; the scene document itself is not touched.
        QVERIFY(ReadBytes(Document(6)).find("typed before the crash") == std::string::npos);
        // ... and at the minute's recovery tick.
        Type(QStringLiteral(" and more"));
        // Called directly as the periodic tick, it must also refresh the copy with the later
        // typing.
        window->tmrRecoveryTimer();
        QVERIFY(ReadBytes(copy).find("before the crash and more") != std::string::npos);
        // Storing the scene removes it.
        Select(7);
        QVERIFY(ReadBytes(Document(6)).find("before the crash and more") != std::string::npos);
        // Storing the scene removes its copy.
        QVERIFY(!std::filesystem::exists(copy));
    }

    // "Don't Save" at closing lets the typed text go: no recovery copy offers it back next time.
    void dontSaveAtClosingRemovesTheScenesRecoveryCopy()
    {
        Select(6);
        const auto copy = penmoor::SceneRecoveryName(Document(6));
        const std::string stored = ReadBytes(Document(6));
        Type(QStringLiteral(" let go"));
        editor->WriteRecoveryCopy();
        QVERIFY(std::filesystem::exists(copy));
        prompts->saveAnswers.enqueue(penmoor::ui::Prompts::SaveAnswer::DontSave);
        // close returns true, so closing went ahead after the DontSave answer.
        QVERIFY(window->close());
        QVERIFY(!std::filesystem::exists(copy));
        // The document keeps its bytes from before the typing.
        QCOMPARE(ReadBytes(Document(6)), stored);
    }

    void aRecoveryCopyThatCannotBeWrittenIsSaidInTheStatusBar()
    {
        Select(6);
        // A folder at the copy's path makes writing the copy fail.
        std::filesystem::create_directory(penmoor::SceneRecoveryName(Document(6)));
        Type(QStringLiteral(" typed"));
        const auto before = prompts->records.size();
        editor->WriteRecoveryCopy();
        // No prompt is raised; the failure is shown only in status bar panel 4.
        QCOMPARE(prompts->records.size(), before);
        QVERIFY(Child<penmoor::ui::PanelStatusBar>(*window, "sbar")
                    ->PanelText(4)
                    .startsWith(QStringLiteral("Scene Recovery Copy Not Written")));
        // The text itself is stored as ever.
        Select(7);
        // The document is still stored on the switch despite the failed copy.
        QVERIFY(ReadBytes(Document(6)).find(" typed") != std::string::npos);
    }

    void aReadOnlyProjectWritesNoRecoveryCopies()
    {
        // A damaged project file, opened read-only.
        {
            // The block ends the ini object after UpdateFile, before LoadProject reads the file.
            TBigIniFile ini(project);
            ini.WriteInteger("CharacterHeader", "Count", 9);
            ini.UpdateFile();
        }
        // The yes answer is consumed by the question asked while loading; the project is then
        // expected read-only.
        prompts->questionAnswers.enqueue(true);
        window->LoadProject(QString::fromStdString(project.string()));
        QVERIFY(window->Project().IsReadOnly());
        const auto leftCopy = penmoor::SceneRecoveryName(Document(7));
        // Writes a copy for scene 7 directly, as a crash would have left it.
        penmoor::WriteSceneRecovery(Document(7), "{\\rtf1\\ansi Left by a crash.\\par}");
        const auto before = prompts->records.size();
        Select(6);
        Type(QStringLiteral(" typed"));
        editor->WriteRecoveryCopy();
        window->tmrRecoveryTimer();
        // Neither the direct write nor the tick creates a copy for scene 6.
        QVERIFY(!std::filesystem::exists(penmoor::SceneRecoveryName(Document(6))));
        // A copy left by a crash is neither offered nor removed.
        Select(7);
        // Showing scene 7 raises no prompt about its copy and leaves the copy in place.
        QCOMPARE(prompts->records.size(), before);
        QVERIFY(std::filesystem::exists(leftCopy));
    }

    // Runs the test below once per row, with restore giving the answer to the recovery question.
    void aRecoveryCopyLeftByACrashIsOffered_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::newRow("Yes restores it") << true;
        QTest::newRow("No keeps the saved scene") << false;
    }
    void aRecoveryCopyLeftByACrashIsOffered()
    {
        QFETCH(bool, restore);
        // Starting on scene 7 means scene 6 is freshly shown after the copy exists.
        Select(7);
        const std::string saved = ReadBytes(Document(6));
        const auto savedWords = penmoor::CountWords(penmoor::LoadSceneDocument(Document(6))->document.PlainText());
        // Backdating the document by an hour makes the copy written next the newer of the two
        // files.
        const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        std::filesystem::last_write_time(Document(6), hourAgo);
        // The copy's text has four words, matching the "4 words" the question must state.
        penmoor::WriteSceneRecovery(Document(6), "{\\rtf1\\ansi Four words not stored.\\par}");

        prompts->questionAnswers.enqueue(restore);
        const auto before = prompts->records.size();
        Select(6);
        // Exactly one prompt was raised by showing scene 6.
        QCOMPARE(prompts->records.size(), before + 1);
        const QString question = prompts->records.last().text;
        QVERIFY2(question.contains(QStringLiteral("Unsaved copy: 4 words, ")), qPrintable(question));
        QVERIFY2(question.contains(QStringLiteral("Saved scene: %1 words, ").arg(savedWords)), qPrintable(question));
        // The copy is removed whichever answer is given.
        QVERIFY(!std::filesystem::exists(penmoor::SceneRecoveryName(Document(6))));
        QCOMPARE(EditorText().startsWith(QStringLiteral("Four words not stored.")), restore);
        // Restoring stores the copy's text into the document at once; refusing leaves the document
        // byte for byte as it was.
        QCOMPARE(ReadBytes(Document(6)).find("Four words not stored") != std::string::npos, restore);
        if (!restore)
            QCOMPARE(ReadBytes(Document(6)), saved);
        // Either way the editor shows stored text and counts as unchanged.
        QVERIFY(!editor->IsModified());
    }

    // Runs the test below once per way of closing the project: loading one or making a new blank
    // one.
    void closingTheProjectEndsAnExternalSession_data()
    {
        QTest::addColumn<bool>("reopen");
        QTest::newRow("opening a project") << true;
        QTest::newRow("a new blank project") << false;
    }
    void closingTheProjectEndsAnExternalSession()
    {
        QFETCH(bool, reopen);
        Select(6);
        // A no-op replaces opening the file externally, so no outside program starts.
        editor->openExternally = [](const std::filesystem::path&) {};
        Child<QAction>(*editor, "btnStartEdit")->trigger();
        QVERIFY(window->Project().SceneEditing);
        // During the session the outline is disabled, so no other node can be selected.
        QVERIFY(!tvProject->isEnabled());
        if (reopen)
            window->LoadProject(QString::fromStdString(project.string()));
        else
            window->NewBlankProject();
        // Closing the project, either way, must end the session and enable the outline again.
        QVERIFY(!editor->ExternalSessionRunning());
        QVERIFY(!window->Project().SceneEditing);
        QVERIFY(tvProject->isEnabled());
        QVERIFY(!Child<QAction>(*editor, "btnStopEdit")->isEnabled());
        if (reopen) {
            // The next session can start.
            Select(6);
            // After reloading, the start action and the text box are usable again for scene 6.
            QVERIFY(Child<QAction>(*editor, "btnStartEdit")->isEnabled());
            QVERIFY(TextBox()->isEnabled());
        }
    }
};

// Expands to the test's main function; the moc include is needed because the Q_OBJECT class is
// declared in this file.
PENMOOR_UI_TEST_MAIN(TestNodePagesWindow)
#include "tst_nodepages_window.moc"
