// The Notes Master page and the Thread Editor in the main window, checked on disk: the notes
// file after typing, switching notes and saving; the project file's thread list and the scenes'
// marks after a thread is deleted.
#include "core/notes/NoteTexts.h"
#include "core/storage/ProjectFiles.h"
#include "core/storage/TBigIniFile.h"
#include "support/SampleWindow.h"
#include "ui/outline/OutlineView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

using penmoor::StringList;
using penmoor::TBigIniFile;
using penmoor::test::Child;
using penmoor::test::SampleWindow;
using penmoor::test::ScriptedPrompts;
using penmoor::ui::TfrmMain;

// Each test slot runs between init and cleanup, so every test gets a new SampleWindow with the
// sample project. The raw pointers below point into that sample and are valid only until cleanup
// resets it.
class TestNotes : public QObject {
    Q_OBJECT

    std::unique_ptr<SampleWindow> sample;
    TfrmMain* window = nullptr;
    // The tests enqueue answers here before triggering a command that asks for input. Afterwards
    // they read its records to check which prompt was shown and with what text or default.
    ScriptedPrompts* prompts = nullptr;

    QTreeWidget* NotesTree() const { return Child<QTreeWidget>(*window, "tvNotesMaster"); }
    QPlainTextEdit* Memo() const { return Child<QPlainTextEdit>(*window, "memNoteMaster"); }
    void Trigger(const char* name) { Child<QAction>(*window, name)->trigger(); }
    // The tests read this file directly from disk, so their checks see what the window actually
    // wrote, not what it holds in memory.
    std::filesystem::path NotesFile() const { return penmoor::NotesFileName(sample->ProjectFile()); }
    StringList StoredNote(int id) const
    {
        // A new TBigIniFile is opened on each call, so the result reflects the file at that
        // moment. For example, StoredNote(4) reads the numbered list of section "Note4".
        StringList lines;
        TBigIniFile(NotesFile()).ReadNumberedList("Note" + std::to_string(id), lines, "");
        return lines;
    }
    QTreeWidgetItem* NoteItem(const QString& title) const
    {
        // MatchRecursive also finds sub-notes such as Weather under Ideas. A missing title gives
        // nullptr, which the deletion test relies on to show that an item has gone.
        const auto found = NotesTree()->findItems(title, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    void TypeInMemo(const QString& text)
    {
        // The cursor is moved to the end first, so the keys are appended to the note's existing
        // text. The check on "old signal?" immediately before the typed text depends on this.
        Memo()->moveCursor(QTextCursor::End);
        QTest::keyClicks(Memo(), text);
    }
    // Opens the Thread Editor and works it while it is shown; it closes with OK.
    void EditThreads(const std::function<void(QDialog&)>& work)
    {
        bool worked = false;
        // A zero-delay timer fires only once the event loop runs again, which here is inside the
        // dialog that Trigger opens. That is why the active modal widget is the Thread Editor.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // A failed QVERIFY returns from this lambda only, so worked stays false and the check
            // after Trigger reports the failure.
            QVERIFY(dialog);
            work(*dialog);
            worked = true;
            Child<QPushButton>(*dialog, "btnOk")->click();
        });
        Trigger("mnuThreadEditor");
        // This is reached only after Trigger returns, so worked shows whether the dialog was
        // actually run and the work done.
        QVERIFY(worked);
    }
    QListWidget* SceneThreads() const { return Child<QListWidget>(*window, "chkThreads"); }
    void SelectScene(int id)
    {
        auto* outline = sample->Outline();
        // The scene ID is resolved through the core outline and then mapped to its view item.
        // Making it current switches the window to that scene, which, as the thread test relies
        // on, stores the scene shown before.
        outline->setCurrentItem(penmoor::ui::FindOutlineItem(outline, window->Project().Outline.FindNodeById(id)));
    }

  private Q_SLOTS:
    void init()
    {
        sample = std::make_unique<SampleWindow>();
        window = &sample->Window();
        prompts = &sample->Prompts();
        QVERIFY(window->Project().IsOpen());
        // Every test starts after this click. The icon test clicks it a second time and still
        // finds two top-level notes, so repeating it adds no duplicates.
        window->SpeedButton4Click();
    }
    void cleanup() { sample.reset(); }

    void theSampleNotesAreShownWithTheirIcons()
    {
        window->SpeedButton4Click();
        QCOMPARE(NotesTree()->topLevelItemCount(), 2);
        NotesTree()->setCurrentItem(NoteItem(QStringLiteral("Research")));
        QVERIFY(Memo()->toPlainText().startsWith(QStringLiteral("Lighthouses of the period")));
        QVERIFY(Memo()->isEnabled());
        // A note with sub-notes has the folder picture, one without the note picture.
        const penmoor::OutlineTree& notes = window->Project().NotesTree;
        // First() is Research, which holds "Lighthouse routine", so it has index 0. The last
        // top-level note, Ideas, has no sub-notes in the sample, so it has 1 and a selected index
        // of 2.
        QCOMPARE(notes.At(notes.First()).IconIndex, 0);
        QCOMPARE(notes.At(notes.TopLevel().back()).IconIndex, 1);
        QCOMPARE(notes.At(notes.TopLevel().back()).SelectedIndex, 2);
    }

    void switchingNotesStoresTheTextTypedIntoTheFirst()
    {
        NotesTree()->setCurrentItem(NoteItem(QStringLiteral("Ideas")));
        TypeInMemo(QStringLiteral("A storm on the third night."));
        const std::string typed = Memo()->toPlainText().toStdString();
        QVERIFY(typed.ends_with("old signal?A storm on the third night."));
        // Typing alone already marks the project as changed, before any switch or save.
        QVERIFY(window->Project().Changed());  // offered a save at close
        NotesTree()->setCurrentItem(NoteItem(QStringLiteral("Research")));
        // The switch to Research writes the whole memo of Ideas, a single line with no newline, as
        // the one entry of Note4.
        QCOMPARE(StoredNote(4), StringList{typed});
        QVERIFY(Memo()->toPlainText().startsWith(QStringLiteral("Lighthouses of the period")));
        // Back again: the note shows what was typed, and typing on is stored as well.
        NotesTree()->setCurrentItem(NoteItem(QStringLiteral("Ideas")));
        QCOMPARE(Memo()->toPlainText().toStdString(), typed);
        TypeInMemo(QStringLiteral(" Then calm."));
        NotesTree()->setCurrentItem(NoteItem(QStringLiteral("Research")));
        // The second switch overwrites Note4 with the longer text rather than adding a second
        // entry.
        QCOMPARE(StoredNote(4), StringList{typed + " Then calm."});
    }

    // A long note shows its first lines at once and the rest in idle time; whatever comes first
    // (a save, a switch, a key) finds the whole note.
    void aLongNoteIsWholeWhateverComesBeforeItIsFilledIn()
    {
        const auto longNote = [](const std::string& name) {
            StringList lines;
            for (int i = 0; i < 5000; ++i)
                lines.push_back(name + " line " + std::to_string(i));
            return lines;
        };
        const StringList research = longNote("Research"), routine = longNote("Routine"), ideas = longNote("Ideas");
        // These are written straight to the notes file under IDs 2, 3 and 4 (Research, Routine and
        // Ideas), so the window loads the long texts when each note is selected.
        penmoor::WriteNoteText(NotesFile(), 2, research);
        penmoor::WriteNoteText(NotesFile(), 3, routine);
        penmoor::WriteNoteText(NotesFile(), 4, ideas);
        // Splitting the plain text on newlines gives one string per stored line, so it can be
        // compared with the file's list.
        const auto shown = [&] { return Memo()->toPlainText().split(QLatin1Char('\n')); };
        const auto asShown = [](const StringList& lines) {
            QStringList text;
            for (const std::string& line : lines)
                text << QString::fromStdString(line);
            return text;
        };

        NotesTree()->setCurrentItem(NoteItem(QStringLiteral("Ideas")));
        // Right after selection only part of the note is in the editor. This holds the test to the
        // partly filled state that the following steps interrupt.
        QVERIFY(Memo()->document()->blockCount() < 5000);
        NotesTree()->setCurrentItem(NoteItem(QStringLiteral("Research")));  // Ideas is kept, whole
        QTest::keyClick(Memo(), Qt::Key_End, Qt::ControlModifier);          // the end of the whole note
        QTest::keyClicks(Memo(), QStringLiteral("X"));
        // Undo removes only the "X". If the filling-in were itself an undo step, this would also
        // take back text, and the comparison would fail.
        Memo()->undo();  // takes back the typing only
        QCOMPARE(shown(), asShown(research));
        Memo()->redo();
        Trigger("MenuItem12");
        StringList typed = research;
        typed.back() += "X";
        QCOMPARE(StoredNote(2), typed);
        QVERIFY(!window->Project().Changed());
        NotesTree()->setCurrentItem(NoteItem(QStringLiteral("Ideas")));
        // Ideas was left while only partly shown, yet it comes back equal to the file, line for
        // line.
        QCOMPARE(shown(), asShown(ideas));

        // Left alone, the note fills in by itself, in order, and counts as no change.
        NotesTree()->setCurrentItem(NoteItem(QStringLiteral("Lighthouse routine")));
        // QTRY_COMPARE keeps running the event loop until the count matches or its timeout passes,
        // which lets the idle filling-in proceed.
        QTRY_COMPARE(Memo()->document()->blockCount(), 5000);
        QCOMPARE(shown(), asShown(routine));
        QVERIFY(!window->Project().Changed());
        // Neither a change flag nor undo history is left by the filling-in, so closing would not
        // offer a save for it.
        QVERIFY(!Memo()->document()->isUndoAvailable());
    }

    void newNotesAndFileSaveReachTheNotesFile()
    {
        NotesTree()->setCurrentItem(NoteItem(QStringLiteral("Ideas")));
        TypeInMemo(QStringLiteral("kept"));
        // This answers the title prompt that the sub-note command shows.
        prompts->inputAnswers.enqueue(QStringLiteral("Weather"));
        Trigger("ToolButton21");  // a sub-note of Ideas
        // Adding the sub-note stores the text typed into Ideas first, before the memo is cleared
        // for Weather.
        QVERIFY(StoredNote(4).back().ends_with("kept"));
        QTreeWidgetItem* weather = NoteItem(QStringLiteral("Weather"));
        QVERIFY(weather);
        QCOMPARE(weather->parent(), NoteItem(QStringLiteral("Ideas")));
        QCOMPARE(NotesTree()->currentItem(), weather);
        // FNotesIDX equals the new note's ID, 5, which is also the section Note5 that the save
        // writes.
        QCOMPARE(window->Project().Header.FNotesIDX, 5);
        QVERIFY(Memo()->toPlainText().isEmpty());
        TypeInMemo(QStringLiteral("Fog rolls in at dawn."));

        Trigger("MenuItem12");  // File > Save stores the note being edited, then the tree
        QCOMPARE(StoredNote(5), StringList{"Fog rolls in at dawn."});
        const TBigIniFile notes(NotesFile());
        // The four entries are Research, Routine, Ideas and Weather. Weather, the fourth, is
        // TreeEntry3, and its Owner is 4, the ID of Ideas.
        QCOMPARE(notes.ReadInteger("TreeHeader", "Count", 0), 4);
        QCOMPARE(notes.ReadString("TreeEntry3", "Text", ""), std::string("Weather"));
        QCOMPARE(notes.ReadInteger("TreeEntry3", "Owner", 0), 4);
        // The save also writes the project file's header with the raised ID.
        QCOMPARE(TBigIniFile(sample->ProjectFile()).ReadInteger("Header", "FNotesIDX", 0), 5);
        QVERIFY(!window->Project().Changed());
    }

    void deletingANoteWithSubNotesErasesOnlyItsOwnText()
    {
        NotesTree()->setCurrentItem(NoteItem(QStringLiteral("Lighthouse routine")));
        NotesTree()->setCurrentItem(NoteItem(QStringLiteral("Research")));
        // The text typed into Research would be stored under Note2 on a switch. The deletion must
        // still remove that section.
        TypeInMemo(QStringLiteral(" gone"));
        Trigger("ToolButton22");  // the second button deletes
        QVERIFY(!NoteItem(QStringLiteral("Research")));
        QVERIFY(!NoteItem(QStringLiteral("Lighthouse routine")));
        QVERIFY(Memo()->toPlainText().isEmpty());
        const TBigIniFile notes(NotesFile());
        QVERIFY(!notes.SectionExists("Note2"));
        // Routine's item left with its parent, but its stored text in Note3 remains.
        QVERIFY(notes.SectionExists("Note3"));
        // The memo belonged to the deleted note: showing another stores nothing under it.
        NotesTree()->setCurrentItem(NoteItem(QStringLiteral("Ideas")));
        // The memo still held Research's typing, yet the switch does not recreate Note2.
        QVERIFY(!TBigIniFile(NotesFile()).SectionExists("Note2"));
    }

    void renameIsTheThirdButtonAndCancelledTitlesAddNothing()
    {
        NotesTree()->setCurrentItem(NoteItem(QStringLiteral("Ideas")));
        prompts->inputAnswers.enqueue(QStringLiteral("Plot ideas"));
        // The rename prompt offers the current title as its default, and the item takes the
        // answer.
        Trigger("ToolButton23");
        QVERIFY(NoteItem(QStringLiteral("Plot ideas")));
        QCOMPARE(prompts->records.last().text, QStringLiteral("Enter Part Name"));
        QCOMPARE(prompts->records.last().defaultText, QStringLiteral("Ideas"));
        // nullopt stands for a cancelled prompt.
        prompts->inputAnswers.enqueue(std::nullopt);
        Trigger("ToolButton39");
        QCOMPARE(NotesTree()->topLevelItemCount(), 2);
        // After the cancelled title there are still two top-level notes and FNotesIDX is still 4,
        // so no ID was used up.
        QCOMPARE(window->Project().Header.FNotesIDX, 4);
    }

    void notesCommandsWaitForAProject()
    {
        window->NewBlankProject();
        QVERIFY(!Child<QAction>(*window, "ToolButton39")->isEnabled());
        // With a blank project the memo is disabled and the notes tree is emptied, not left
        // showing the sample's notes.
        QVERIFY(!Memo()->isEnabled());
        QCOMPARE(NotesTree()->topLevelItemCount(), 0);
    }

    void deletingAThreadKeepsTheMarksWithTheirThreads()
    {
        SelectScene(6);
        // Each Button6 click takes the next answer, so the three new threads are named A, B and C
        // in that order.
        prompts->inputAnswers.append({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        EditThreads([](QDialog& dialog) {
            for (int i = 0; i < 3; ++i)
                Child<QPushButton>(dialog, "Button6")->click();
        });
        QCOMPARE(prompts->records.last().caption, QStringLiteral("Enter Category Name"));
        // The sample marks scene 6 for the first two positions; the author marks C instead of B.
        QCOMPARE(SceneThreads()->count(), 3);
        QCOMPARE(SceneThreads()->item(0)->checkState(), Qt::Checked);
        SceneThreads()->item(1)->setCheckState(Qt::Unchecked);
        SceneThreads()->item(2)->setCheckState(Qt::Checked);
        // Leaving scene 6 stores its marks: A and C checked, B unchecked.
        SelectScene(7);  // stores scene 6

        EditThreads([](QDialog& dialog) {
            // Row 1 is B. Deleting it moves C from position 2 to position 1.
            Child<QListWidget>(dialog, "cboThread")->setCurrentRow(1);
            Child<QPushButton>(dialog, "Button7")->click();
        });
        const TBigIniFile stored(sample->ProjectFile());
        StringList threads;
        stored.ReadNumberedList("Threads", threads, "");
        QCOMPARE(threads, (StringList{"A", "C"}));
        // Marks are keyed by position. Scene 6 had "1" at 0 (A) and at 2 (C), and after the
        // deletion it has "1" at 0 and 1.
        QCOMPARE(stored.ReadString("Scene6Threads", "0", ""), std::string("1"));
        QCOMPARE(stored.ReadString("Scene6Threads", "1", ""), std::string("1"));
        // The key for position 2 no longer exists, so the read returns its default.
        QVERIFY(stored.ReadString("Scene6Threads", "2", "none") == "none");
        // Scene 7 was marked for A and B: B's mark went with B.
        QVERIFY(!stored.ReadBool("Scene7Threads", "1", false));
        // The scene shown gets its moved marks at once.
        QCOMPARE(SceneThreads()->count(), 2);
        // Scene 7 is still shown. Its position 1 now holds C's mark, which was unchecked, not B's
        // checked one.
        QCOMPARE(SceneThreads()->item(1)->checkState(), Qt::Unchecked);
        SelectScene(6);
        QCOMPARE(SceneThreads()->item(1)->text(), QStringLiteral("C"));
        QCOMPARE(SceneThreads()->item(1)->checkState(), Qt::Checked);
    }

    void anEmptyViewpointShowsTheDefaultAndAnUnknownNameStays()
    {
        {
            TBigIniFile stored(sample->ProjectFile());
            stored.WriteString("Scene7Details", "Viewpoint", "");
            stored.WriteString("Scene9Details", "Viewpoint", "Old Harry");
            stored.UpdateFile();
        }
        QCOMPARE(window->Project().Header.DefaultVP, std::string("Maren"));
        auto* viewpoint = Child<QComboBox>(*window, "cboViewpoint");
        SelectScene(7);
        // An empty stored viewpoint shows the project's DefaultVP.
        QCOMPARE(viewpoint->currentText(), QStringLiteral("Maren"));
        SelectScene(9);
        // A name that is not one of the offered characters is still shown as stored instead of
        // being replaced.
        QCOMPARE(viewpoint->currentText(), QStringLiteral("Old Harry"));
        QVERIFY(viewpoint->findText(QStringLiteral("Tobias")) >= 0);  // the characters are offered
    }
};

// The .moc include after this is needed because TestNotes declares Q_OBJECT in this source file,
// so moc's output must be compiled here.
PENMOOR_UI_TEST_MAIN(TestNotes)
#include "tst_notes.moc"
