/*
 * Checks the outline tree and its INI persistence. Saving writes a header count and one numbered
 * entry section per node in tree order. Loading rebuilds the tree from those sections and copes
 * with gaps, bad levels, unknown owners, duplicate IDs and oversized counts. Helpers build a fixed
 * four-node book and load a tree from INI text written into a temporary folder. Shape flattens any
 * tree into one indented line per node, so whole structures can be compared as strings. Further
 * tests cover node ID allocation, Scene counting, moves, removals, and the names of per-node
 * sections and scene documents.
 */
#include "core/outline/OutlineTree.h"
#include "core/outline/NodeSections.h"
#include "core/outline/TreeSections.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace penmoor {
namespace {

using Handle = OutlineTree::Handle;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// One line per node in tree order: indentation by level, then text and ID.
std::string Shape(const OutlineTree& tree)
{
    std::string shape;
    tree.ForEachInTreeOrder([&](Handle, const OutlineTree::Node& node) {
        // Each level indents two spaces, so C at level 2 with ID 6 prints as four spaces then C#6.
        // The ID is shown because several tests place nodes by ID rather than by text.
        shape += std::string(static_cast<std::size_t>(node.Level) * 2, ' ') + node.Text + "#" +
                 std::to_string(node.NodeId) + "\n";
    });
    return shape;
}

// Part A (4) > Chapter B (5) > Scenes C (6), D (7)
OutlineTree SmallBook()
{
    OutlineTree tree;
    // The third argument is stored as the icon index, not the level: C and D pass 3 yet sit at
    // level 2, and the saved file below records Level=2 with IconIndex=3. The fourth argument is
    // the node ID.
    const Handle a = tree.Add(OutlineTree::kNone, "A", 0, 4);
    const Handle b = tree.Add(a, "B", 1, 5);
    tree.Add(b, "C", 3, 6);
    tree.Add(b, "D", 3, 7);
    return tree;
}

// Goes through a real file because LoadTreeSections reads from a path. The outcome pointer is
// optional, so tests that only check the rebuilt shape can leave it out.
OutlineTree LoadFrom(std::string_view iniText, TreeLoadOutcome* outcome = nullptr)
{
    TempFolder folder;
    WriteFile(folder / "t.ini", iniText);
    OutlineTree tree;
    const TreeLoadOutcome result = LoadTreeSections(tree, folder / "t.ini");
    if (outcome)
        *outcome = result;
    return tree;
}

TEST(TreeSections, SavesEntriesInTreeOrderWithOwners)
{
    TempFolder folder;
    SaveTreeSections(SmallBook(), folder / "p.ini");
    // Entries follow tree order with a zero-based suffix. Level is recomputed from depth,
    // StateIndex holds the node ID and Owner holds the parent's ID, so top-level A has no Owner
    // line. Lines end in CR LF, with a blank line after each section.
    EXPECT_EQ(ReadFile(folder / "p.ini"),
              "[TreeHeader]\r\nCount=4\r\n\r\n"
              "[TreeEntry0]\r\nText=A\r\nLevel=0\r\nIconIndex=0\r\nStateIndex=4\r\n\r\n"
              "[TreeEntry1]\r\nText=B\r\nLevel=1\r\nIconIndex=1\r\nStateIndex=5\r\nOwner=4\r\n\r\n"
              "[TreeEntry2]\r\nText=C\r\nLevel=2\r\nIconIndex=3\r\nStateIndex=6\r\nOwner=5\r\n\r\n"
              "[TreeEntry3]\r\nText=D\r\nLevel=2\r\nIconIndex=3\r\nStateIndex=7\r\nOwner=5\r\n\r\n");

    OutlineTree loaded;
    // The file stores only one index per entry, and loading copies it into SelectedIndex as well
    // as IconIndex.
    EXPECT_EQ(LoadTreeSections(loaded, folder / "p.ini"), TreeLoadOutcome::Rebuilt);
    EXPECT_EQ(Shape(loaded), Shape(SmallBook()));
    EXPECT_EQ(loaded.At(loaded.FindNodeById(6)).IconIndex, 3);
    EXPECT_EQ(loaded.At(loaded.FindNodeById(6)).SelectedIndex, 3);
}

TEST(TreeSections, ASmallerTreeLeavesOldEntriesThatLoadingIgnores)
{
    TempFolder folder;
    OutlineTree five = SmallBook();
    // Five entries are written first, so entries 3 and 4 are already on disk when the three-node
    // tree is saved over them.
    five.Add(OutlineTree::kNone, "E", 0, 8);
    SaveTreeSections(five, folder / "p.ini");
    OutlineTree three;
    const Handle a = three.Add(OutlineTree::kNone, "X", 0, 4);
    three.Add(three.Add(a, "Y", 1, 5), "Z", 3, 6);
    SaveTreeSections(three, folder / "p.ini");

    const std::string file = ReadFile(folder / "p.ini");
    // Saving a smaller tree does not erase the old sections. Loading stops at the header's Count
    // of 3, so entries 3 and 4 never reach the tree.
    EXPECT_NE(file.find("[TreeEntry3]"), std::string::npos);
    EXPECT_NE(file.find("[TreeEntry4]"), std::string::npos);
    OutlineTree loaded;
    LoadTreeSections(loaded, folder / "p.ini");
    EXPECT_EQ(Shape(loaded), "X#4\n  Y#5\n    Z#6\n");
}

TEST(TreeSections, CountsThatRebuildNothingLeaveTheTreeAlone)
{
    TempFolder folder;
    SaveTreeSections(OutlineTree{}, folder / "empty.ini");
    EXPECT_NE(ReadFile(folder / "empty.ini").find("Count=0"), std::string::npos);

    // Zero, negative, non-numeric and absent counts all give NotRebuilt, and the tree passed in
    // keeps its earlier nodes instead of being cleared. Only a file that does not exist gives
    // NoFile.
    for (const char* header : {"[TreeHeader]\r\nCount=0\r\n", "[TreeHeader]\r\nCount=-3\r\n",
                               "[TreeHeader]\r\nCount=many\r\n", "[Other]\r\nx=1\r\n"}) {
        WriteFile(folder / "t.ini", header);
        OutlineTree tree = SmallBook();
        EXPECT_EQ(LoadTreeSections(tree, folder / "t.ini"), TreeLoadOutcome::NotRebuilt) << header;
        EXPECT_EQ(Shape(tree), Shape(SmallBook())) << header;
    }
    OutlineTree tree = SmallBook();
    EXPECT_EQ(LoadTreeSections(tree, folder / "missing.ini"), TreeLoadOutcome::NoFile);
    EXPECT_EQ(tree.Count(), 4u);
}

TEST(TreeSections, DamagedEntriesFollowTheLoadingRules)
{
    // Traced entry by entry: missing entry 1 becomes a top-level placeholder with ID 0. Entry 2
    // claims level 2 but hangs under Part 4, so it takes the level below a Part. Entry 3 names an
    // owner that does not exist and lands at top level. Entry 4, with a negative level, is
    // dropped. Entry 5 has no Owner, reads it as 0 and attaches to the placeholder. Entry 6 is
    // level 0, so its Owner is ignored.
    const OutlineTree tree = LoadFrom("[TreeHeader]\nCount=7\n"
                                      "[TreeEntry0]\nText=Part\nLevel=0\nStateIndex=4\n"
                                      // TreeEntry1 missing: a top-level "Nuffin" with ID 0
                                      "[TreeEntry2]\nText=Deep\nLevel=2\nStateIndex=9\nOwner=4\n"
                                      "[TreeEntry3]\nText=Lost\nLevel=1\nStateIndex=10\nOwner=77\n"
                                      "[TreeEntry4]\nText=Skipped\nLevel=-1\nStateIndex=11\n"
                                      "[TreeEntry5]\nText=Under nuffin\nLevel=1\nStateIndex=12\n"
                                      "[TreeEntry6]\nText=Top\nLevel=0\nStateIndex=13\nOwner=4\n");
    EXPECT_EQ(Shape(tree), "Part#4\n"
                           "  Deep#9\n"  // stored level 2, but its owner is a Part: a Chapter
                           "Nuffin#0\n"
                           "  Under nuffin#12\n"  // no Owner reads as 0, the Nuffin node's ID
                           "Lost#10\n"
                           "Top#13\n");
    // The placeholder gets icon 0 even though no entry supplied one.
    EXPECT_EQ(tree.At(tree.FindNodeById(0)).IconIndex, 0);
}

TEST(TreeSections, DuplicateIdsAttachToTheLastNodeInTreeOrder)
{
    // Two nodes hold ID 5. The one made later (Chapter "second" under Part 4) comes before Part 6 in
    // tree order, so the later Part "dup" (also 5) is the last one: "child" goes under it.
    const OutlineTree tree = LoadFrom("[TreeHeader]\nCount=5\n"
                                      "[TreeEntry0]\nText=P4\nLevel=0\nStateIndex=4\n"
                                      "[TreeEntry1]\nText=dup\nLevel=0\nStateIndex=5\n"
                                      "[TreeEntry2]\nText=second\nLevel=1\nStateIndex=5\nOwner=4\n"
                                      "[TreeEntry3]\nText=child\nLevel=1\nStateIndex=20\nOwner=5\n"
                                      "[TreeEntry4]\nText=more\nLevel=2\nStateIndex=21\nOwner=5\n");
    EXPECT_EQ(Shape(tree), "P4#4\n  second#5\ndup#5\n  child#20\n  more#21\n");
    // FindNodeById agrees with loading: when two nodes hold ID 5, it returns the one met last in
    // tree order.
    EXPECT_EQ(tree.At(tree.FindNodeById(5)).Text, "dup");
}

TEST(TreeSections, AHugeCountIsBelievedOnlyAsFarAsEntriesExist)
{
    // Entry 1 is a hole between two present entries and becomes the placeholder. No nodes are made
    // for the absent entries after entry 2, however large the Count.
    const OutlineTree tree = LoadFrom("[TreeHeader]\nCount=2000000000\n"
                                      "[TreeEntry0]\nText=A\nLevel=0\nStateIndex=4\n"
                                      "[TreeEntry2]\nText=C\nLevel=0\nStateIndex=6\n");
    EXPECT_EQ(Shape(tree), "A#4\nNuffin#0\nC#6\n");

    // Below the old trusted ceiling too: 13 entries under Count=65536 are 13 nodes, not 65,536.
    std::string thirteen = "[TreeHeader]\nCount=65536\n";
    for (int i = 0; i < 13; ++i)
        thirteen += "[TreeEntry" + std::to_string(i) + "]\nText=P\nLevel=0\nStateIndex=" + std::to_string(4 + i) + "\n";
    // Thirteen entries under Count=65536 give 13 nodes, because absent trailing entries add no
    // placeholders. In the check below, only one entry is present, so only one hole is filled. Far
    // has no Level key and is placed at top level.
    EXPECT_EQ(LoadFrom(thirteen).Count(), 13u);
    // Holes are "Nuffin" nodes only while they are no more than the entries present.
    EXPECT_EQ(Shape(LoadFrom("[TreeHeader]\nCount=2000000000\n[TreeEntry1999999999]\nText=Far\nStateIndex=9\n")),
              "Nuffin#0\nFar#9\n");
}

TEST(TreeSections, LongNamesAndWindowsTextSurvive)
{
    TempFolder folder;
    OutlineTree tree;
    // More than 300 bytes of plain text follow the multibyte text, so a round trip would show both
    // a cut line and any change to the stored bytes.
    const std::string name = "Caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D " + std::string(300, 'x');
    tree.Add(OutlineTree::kNone, name, 0, 4);
    SaveTreeSections(tree, folder / "p.ini");
    OutlineTree loaded;
    LoadTreeSections(loaded, folder / "p.ini");
    EXPECT_EQ(loaded.At(loaded.First()).Text, name);  // lines are not cut
}

TEST(OutlineTree, NextNodeIdAndSceneCount)
{
    OutlineTree tree;
    // An empty tree starts at 4. Otherwise the next ID is one above the largest present, here 9 +
    // 1 = 10, whatever order the nodes were added in.
    EXPECT_EQ(NextNodeId(tree), 4);
    tree.Add(OutlineTree::kNone, "a", 0, 4);
    tree.Add(OutlineTree::kNone, "b", 0, 9);
    tree.Add(OutlineTree::kNone, "c", 0, 2);
    EXPECT_EQ(NextNodeId(tree), 10);

    OutlineTree two;
    two.Add(OutlineTree::kNone, "a", 0, 4);
    const Handle ten = two.Add(OutlineTree::kNone, "b", 0, 10);
    // Removing the node with ID 10 lowers the result to 5. The value is recomputed from the nodes
    // still present, not kept as a running maximum.
    two.Remove(ten);
    EXPECT_EQ(NextNodeId(two), 5);

    // Only the two nodes at level 2, C and D, count as Scenes.
    EXPECT_EQ(CountSceneNodes(SmallBook()), 2);
}

TEST(OutlineTree, MovesAndRemovalsKeepLevelsRowsAndIds)
{
    OutlineTree tree = SmallBook();
    const Handle part2 = tree.Add(OutlineTree::kNone, "P2", 0, 8);
    const Handle chapter = tree.FindNodeById(5);
    // Moving A under B would put A inside its own subtree, so Move refuses and returns false.
    EXPECT_FALSE(tree.Move(tree.FindNodeById(4), chapter, 0)) << "a node cannot move into itself";
    ASSERT_TRUE(tree.Move(chapter, part2, 0));
    EXPECT_EQ(Shape(tree), "A#4\nP2#8\n  B#5\n    C#6\n    D#7\n");
    // Moving D to the top level resets its level to 0, and placing it at row 0 pushes A to row 1.
    ASSERT_TRUE(tree.Move(tree.FindNodeById(7), OutlineTree::kNone, 0));
    EXPECT_EQ(tree.At(tree.FindNodeById(7)).Level, 0);
    EXPECT_EQ(tree.At(tree.FindNodeById(4)).Row, 1u);

    // Removing P2 takes its whole subtree, B and C, with it. Only D and A remain, and ID 6 is no
    // longer found.
    tree.Remove(part2);
    EXPECT_EQ(Shape(tree), "D#7\nA#4\n");
    EXPECT_EQ(tree.Count(), 2u);
    EXPECT_EQ(tree.FindNodeById(6), OutlineTree::kNone);
    // Insert places the node at the given row among its siblings, here between D and A. A removed
    // node's ID may be used again.
    const Handle again = tree.Insert(OutlineTree::kNone, 1, "new", 0, 6);
    EXPECT_EQ(Shape(tree), "D#7\nnew#6\nA#4\n");
    EXPECT_EQ(tree.FindNodeById(6), again);
}

TEST(NodeSections, NamesAndPaddedDocumentNumbers)
{
    // The section name is the kind, the ID and an optional suffix, joined with nothing between
    // them.
    EXPECT_EQ(NodeSectionName(NodeKind::Scene, 12, "Details"), "Scene12Details");
    EXPECT_EQ(NodeSectionName(NodeKind::Part, 4), "Part4");
    // IDs below 10000 are zero-padded to six digits. From 10000 upward the digits are written as
    // they are, so 10000 gives five characters, not six.
    const std::pair<int, const char*> cases[] = {{4, "000004"},    {5, "000005"},    {9999, "009999"},
                                                 {10000, "10000"}, {99999, "99999"}, {123456, "123456"}};
    for (const auto& [id, padded] : cases)
        EXPECT_EQ(PadNodeNumber(id), padded);
    // Scene documents live in the given folder, named RTF plus the padded number and an .rtf
    // extension.
    EXPECT_EQ(SceneDocumentName("/p/Scenes", 7), std::filesystem::path("/p/Scenes/RTF000007.rtf"));
}

}  // namespace
}  // namespace penmoor
