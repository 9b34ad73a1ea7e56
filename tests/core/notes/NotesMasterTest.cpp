/*
 * Tests NotesMaster against a real project in a temporary folder: the fixture saves and reopens a
 * blank project, and each test adds, shows, deletes or renames notes through the NotesMaster bound
 * to that project. The tests then check the notes tree, the header's FNotesIDX counter,
 * CurrentNoteId and the sections that reached the notes file. Note text is read back from the
 * notes file itself, so the checks see what was written to disk, not what is held in memory. The
 * last test loads a hand-written notes file whose owner links are broken, with no project at all.
 */
#include "core/notes/NotesMaster.h"
#include "core/notes/NoteTexts.h"
#include "core/outline/TreeSections.h"
#include "core/project/ProjectState.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <limits>

namespace penmoor {
namespace {

using Handle = OutlineTree::Handle;

// A saved blank project, open, with its notes file beside it.
class NotesMasterTest : public ::testing::Test {
  protected:
    // The project is saved and then loaded again, and the ASSERT stops the test unless the load
    // reports Opened, so every test starts from an open project whose NotesFileName lies inside
    // the temporary folder.
    void SetUp() override
    {
        file_ = folder_ / "Book.penmoorProj";
        std::filesystem::create_directories(folder_ / "Scenes");
        project_.SaveProject(file_, TProjectFile{}, "1/1/2026");
        ASSERT_EQ(project_.LoadProject(file_, "1/1/2026").status, LoadStatus::Opened);
    }

    // Reads a note's lines by ID straight from the notes file, so a test sees only text that
    // NotesMaster actually stored.
    StringList StoredText(std::int32_t id) const { return ReadNoteText(project_.NotesFileName(), id); }
    // True when the notes file has the section that NoteSectionName gives for the ID; tests use it
    // to tell whether a note's text was written or erased.
    bool SectionStored(std::int32_t id) const
    {
        return TBigIniFile(project_.NotesFileName()).SectionExists(NoteSectionName(id));
    }

    test::TempFolder folder_;
    std::filesystem::path file_;
    ProjectState project_;
    // Declared after project_, so it is built with an already constructed ProjectState, because
    // members are initialized in declaration order.
    NotesMaster notes_{project_};
};

// A new project's first note takes ID 2. The counter, the current note and the changed flag all
// follow it, and its section is written at once with Count 0.
TEST_F(NotesMasterTest, FirstNoteOfANewProjectIsNote2AndStartsEmpty)
{
    const Handle note = notes_.AddNote(OutlineTree::kNone, "Ideas", {});
    EXPECT_EQ(project_.NotesTree.At(note).NodeId, 2);
    EXPECT_EQ(project_.Header.FNotesIDX, 2);
    EXPECT_EQ(project_.CurrentNoteId, 2);
    EXPECT_TRUE(project_.Changed());
    EXPECT_TRUE(SectionStored(2));
    EXPECT_EQ(TBigIniFile(project_.NotesFileName()).ReadInteger("Note2", "Count", -1), 0);
}

TEST_F(NotesMasterTest, SwitchingNotesStoresTheMemoUnderTheNoteItWasTypedInto)
{
    const Handle a = notes_.AddNote(OutlineTree::kNone, "A", {});
    const Handle b = notes_.AddNote(OutlineTree::kNone, "B", {});
    // Showing a note with no memo (nullopt) stores nothing; it only makes A the current note.
    notes_.ShowNote(a, std::nullopt);
    // The memo passed along is stored under A, the note shown before; the return value is B's
    // stored text, which is still empty.
    const StringList shown = notes_.ShowNote(b, StringList{"typed into A", std::string(300, 'x')});
    EXPECT_TRUE(shown.empty());
    // Lines are kept whole, however long.
    EXPECT_EQ(StoredText(2), (StringList{"typed into A", std::string(300, 'x')}));
    // Now "in B" goes to note 3, and A's lines come back exactly as they were stored.
    EXPECT_EQ(notes_.ShowNote(a, StringList{"in B"}), (StringList{"typed into A", std::string(300, 'x')}));
    EXPECT_EQ(StoredText(3), StringList{"in B"});
}

TEST_F(NotesMasterTest, AddingANoteStoresTheShownNoteFirst)
{
    // AddNote's third argument is the memo of the note on show; it is stored under the current
    // note (A, ID 2) before the child is added.
    const Handle a = notes_.AddNote(OutlineTree::kNone, "A", {});
    const Handle child = notes_.AddNote(a, "A.1", {"A's text"});
    EXPECT_EQ(StoredText(2), StringList{"A's text"});
    EXPECT_EQ(project_.NotesTree.At(child).Parent, a);
    EXPECT_EQ(project_.NotesTree.At(a).IconIndex, 0);
    // Icons depend on depth: a top-level note has IconIndex 0, and a sub-note has 1, with
    // SelectedIndex 2.
    EXPECT_EQ(project_.NotesTree.At(child).IconIndex, 1);
    EXPECT_EQ(project_.NotesTree.At(child).SelectedIndex, 2);
}

TEST_F(NotesMasterTest, DeletingANoteRemovesItsSubNotesButErasesOnlyItsOwnText)
{
    const Handle a = notes_.AddNote(OutlineTree::kNone, "A", {});
    const Handle child = notes_.AddNote(a, "A.1", {"a"});
    notes_.AddNote(child, "A.1.1", {"a1"});
    // Each AddNote stores its memo under the note current at that moment: "a" under 2 (A), "a1"
    // under 3 (A.1), "a11" under 4 (A.1.1).
    const Handle other = notes_.AddNote(OutlineTree::kNone, "Other", {"a11"});
    notes_.ShowNote(child, std::nullopt);
    // The return is true because the shown note, A.1, lies inside the deleted subtree;
    // CurrentNoteId drops to -1.
    EXPECT_TRUE(notes_.DeleteNote(a));  // the memo belonged to a deleted note
    EXPECT_EQ(project_.CurrentNoteId, -1);
    EXPECT_EQ(project_.NotesTree.Count(), 1u);
    EXPECT_EQ(project_.NotesTree.At(other).Text, "Other");
    EXPECT_FALSE(SectionStored(2));
    EXPECT_TRUE(SectionStored(3));
    EXPECT_TRUE(SectionStored(4));
    // The memo no longer belongs anywhere: showing a note stores nothing under the deleted one.
    notes_.ShowNote(other, StringList{"left over"});
    EXPECT_FALSE(SectionStored(2));
    EXPECT_EQ(StoredText(3), StringList{"a1"});
}

// The counter (3) lags behind the largest ID in the tree (9). The new note gets 10, one past the
// larger of the two.
TEST_F(NotesMasterTest, IdsAreNeverReusedEvenWhenTheCounterFellBehind)
{
    project_.NotesTree.Add(OutlineTree::kNone, "From the file", 1, 9);
    project_.Header.FNotesIDX = 3;
    EXPECT_EQ(project_.NotesTree.At(notes_.AddNote(OutlineTree::kNone, "New", {})).NodeId, 10);
}

TEST_F(NotesMasterTest, AnExhaustedCounterAddsNothing)
{
    // At the int32 maximum there is no next ID. Adding fails with kNone and leaves the tree and
    // the counter as they were, so the counter never wraps.
    project_.Header.FNotesIDX = std::numeric_limits<std::int32_t>::max();
    EXPECT_FALSE(notes_.NextNoteId());
    EXPECT_EQ(notes_.AddNote(OutlineTree::kNone, "One too many", {}), OutlineTree::kNone);
    EXPECT_TRUE(project_.NotesTree.Empty());
    EXPECT_EQ(project_.Header.FNotesIDX, std::numeric_limits<std::int32_t>::max());
}

TEST_F(NotesMasterTest, TreeAndCounterReachTheDiskWithTheProjectSave)
{
    const Handle a = notes_.AddNote(OutlineTree::kNone, "A", {});
    notes_.RenameNote(a, "Renamed");
    project_.SaveProject(file_, project_.Header, "1/1/2026");
    ProjectState again;
    // A second ProjectState reads the saved file read-only, showing that the rename and FNotesIDX
    // reached disk through SaveProject.
    ASSERT_EQ(again.LoadProject(file_, "1/1/2026", LockPolicy::ReadOnly).status, LoadStatus::Opened);
    ASSERT_EQ(again.NotesTree.Count(), 1u);
    EXPECT_EQ(again.NotesTree.At(again.NotesTree.First()).Text, "Renamed");
    EXPECT_EQ(again.Header.FNotesIDX, 2);
}

TEST(NotesFile, DamagedTreesLoadWithoutLosingEntries)
{
    // Owners that point nowhere, at the note itself or at a later note (a loop) hang the note at
    // the top level; nothing is dropped.
    test::TempFolder folder;
    const auto file = folder / "Book.penmoorNotes";
    test::WriteFile(file, "[TreeHeader]\r\nCount=4\r\n"
                          "[TreeEntry0]\r\nText=A\r\nLevel=0\r\nStateIndex=2\r\n"
                          "[TreeEntry1]\r\nText=B\r\nLevel=1\r\nStateIndex=3\r\nOwner=4\r\n"
                          "[TreeEntry2]\r\nText=C\r\nLevel=1\r\nStateIndex=4\r\nOwner=3\r\n"
                          "[TreeEntry3]\r\nText=D\r\nLevel=2\r\nStateIndex=5\r\nOwner=99\r\n");
    OutlineTree tree;
    // The load reports Rebuilt and keeps all four entries. RefreshIcons is then run on the rebuilt
    // tree, and the test only requires that it completes.
    ASSERT_EQ(LoadTreeSections(tree, file), TreeLoadOutcome::Rebuilt);
    EXPECT_EQ(tree.Count(), 4u);
    NotesMaster::RefreshIcons(tree);
}

}  // namespace
}  // namespace penmoor
