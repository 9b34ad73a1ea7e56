/*
 * Tests for the outline editing functions over an OutlineTree of Parts, Chapters and Scenes. They
 * cover where a new node goes for a given selection, renaming, moving among siblings, moving to a
 * chosen node, drag-and-drop placement, and deleting nodes together with Scene documents in a
 * folder. Shape prints the tree in tree order, two spaces per Level and each node as Text#NodeId,
 * so one string comparison checks order, nesting and IDs together. Book builds the fixed outline
 * that most tests start from and keeps a handle to every node.
 */
#include "core/outline/OutlineEditing.h"
#include "core/outline/NodeSections.h"
#include "core/outline/OutlineTree.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace penmoor {
namespace {

using Handle = OutlineTree::Handle;
using Check = AddPlacement::Check;
using test::TempFolder;
using test::WriteFile;

std::string Shape(const OutlineTree& tree)
{
    std::string shape;
    tree.ForEachInTreeOrder([&](Handle, const OutlineTree::Node& node) {
        shape += std::string(static_cast<std::size_t>(node.Level) * 2, ' ') + node.Text + "#" +
                 std::to_string(node.NodeId) + "\n";
    });
    return shape;
}

// P1 (4) > C1 (5) > S1 (6), S2 (7), S3 (8); C2 (9) > S4 (10); P2 (11) > C3 (12)
struct Book {
    OutlineTree tree;
    Handle p1, c1, s1, s2, s3, c2, s4, p2, c3;
    Book()
    {
        p1 = tree.Add(OutlineTree::kNone, "P1", 0, 4);
        c1 = tree.Add(p1, "C1", 1, 5);
        s1 = tree.Add(c1, "S1", 3, 6);
        s2 = tree.Add(c1, "S2", 3, 7);
        s3 = tree.Add(c1, "S3", 3, 8);
        c2 = tree.Add(p1, "C2", 1, 9);
        s4 = tree.Add(c2, "S4", 3, 10);
        p2 = tree.Add(OutlineTree::kNone, "P2", 0, 11);
        c3 = tree.Add(p2, "C3", 1, 12);
    }
};

TEST(OutlineEditing, PartChapterSceneInANewOutlineGetIdsFourFiveSix)
{
    OutlineTree tree;
    // In an empty outline the IDs start at 4, so a Part, a Chapter and a Scene take 4, 5 and 6.
    const Handle part = AddOutlineNode(tree, PlaceNewPart().parent, "Part");
    const AddPlacement chapterPlace = PlaceNewChapter(tree, part);
    ASSERT_EQ(chapterPlace.check, Check::Ask);
    const Handle chapter = AddOutlineNode(tree, chapterPlace.parent, "Chapter");
    const Handle scene = AddOutlineNode(tree, PlaceNewScene(tree, chapter).parent, "Scene");
    EXPECT_EQ(Shape(tree), "Part#4\n  Chapter#5\n    Scene#6\n");
    EXPECT_EQ(tree.At(part).IconIndex, 0);
    EXPECT_EQ(tree.At(chapter).IconIndex, 1);
    EXPECT_EQ(tree.At(scene).IconIndex, 3);
    EXPECT_EQ(tree.At(scene).SelectedIndex, 3);
    // The document name is built from the Scene's ID, zero-padded to six digits: ID 6 gives
    // RTF000006.rtf.
    EXPECT_EQ(SceneDocumentName("/p/Scenes", tree.At(scene).NodeId).filename(), "RTF000006.rtf");
}

TEST(OutlineEditing, PlacementOfNewNodesByWhatIsSelected)
{
    Book b;
    struct Case {
        const char* name;
        AddPlacement placement;
        Check check;
        Handle parent;
        NodeKind needed;
    };
    // Ask means a parent was found. NoSelection and WrongKind come with kNone as the parent, and
    // WrongKind also names the kind of node that has to be selected.
    const Case cases[] = {
        {"chapter, Part selected", PlaceNewChapter(b.tree, b.p1), Check::Ask, b.p1, NodeKind::Other},
        // After the Part's last Chapter, not after the selected one.
        {"chapter, Chapter selected", PlaceNewChapter(b.tree, b.c1), Check::Ask, b.p1, NodeKind::Other},
        {"chapter, Scene selected", PlaceNewChapter(b.tree, b.s1), Check::WrongKind, OutlineTree::kNone,
         NodeKind::Part},
        {"chapter, nothing selected", PlaceNewChapter(b.tree, OutlineTree::kNone), Check::NoSelection,
         OutlineTree::kNone, NodeKind::Other},
        {"scene, Chapter selected", PlaceNewScene(b.tree, b.c2), Check::Ask, b.c2, NodeKind::Other},
        {"scene, Scene selected", PlaceNewScene(b.tree, b.s1), Check::Ask, b.c1, NodeKind::Other},
        {"scene, Part selected", PlaceNewScene(b.tree, b.p2), Check::WrongKind, OutlineTree::kNone, NodeKind::Chapter},
        {"scene, nothing selected", PlaceNewScene(b.tree, OutlineTree::kNone), Check::NoSelection, OutlineTree::kNone,
         NodeKind::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.placement.check, c.check);
        EXPECT_EQ(c.placement.parent, c.parent);
        EXPECT_EQ(c.placement.needed, c.needed);
    }
    // With a Scene selected, the new Scene goes last in that Scene's Chapter and takes 13, one
    // past the largest ID, 12.
    AddOutlineNode(b.tree, PlaceNewScene(b.tree, b.s1).parent, "S5");
    EXPECT_EQ(b.tree.At(b.tree.ChildrenOf(b.c1).back()).Text, "S5");
    EXPECT_EQ(b.tree.At(b.tree.ChildrenOf(b.c1).back()).NodeId, 13);
}

TEST(OutlineEditing, RenameKeepsTheOldNameForAnEmptyAnswer)
{
    Book b;
    // An empty name returns false and keeps the old text; a real rename leaves the NodeId alone.
    EXPECT_FALSE(RenameOutlineNode(b.tree, b.s1, ""));
    EXPECT_EQ(b.tree.At(b.s1).Text, "S1");
    EXPECT_TRUE(RenameOutlineNode(b.tree, b.s1, "Arrival"));
    EXPECT_EQ(b.tree.At(b.s1).Text, "Arrival");
    EXPECT_EQ(b.tree.At(b.s1).NodeId, 6);
}

TEST(OutlineEditing, MovesUpAndDownStayAmongSiblings)
{
    Book b;
    // Moves stop at the first and last sibling and return false there, and never cross into
    // another parent.
    EXPECT_FALSE(MoveOutlineNodeUp(b.tree, b.s1));    // first child
    EXPECT_FALSE(MoveOutlineNodeDown(b.tree, b.s3));  // last child
    EXPECT_FALSE(MoveOutlineNodeDown(b.tree, b.s4));  // only child: never into the next Chapter
    // S1 down gives S2, S1, S3; S3 up then gives S2, S3, S1; P2 up puts it before P1.
    EXPECT_TRUE(MoveOutlineNodeDown(b.tree, b.s1));
    EXPECT_TRUE(MoveOutlineNodeUp(b.tree, b.s3));
    EXPECT_TRUE(MoveOutlineNodeUp(b.tree, b.p2));
    EXPECT_EQ(Shape(b.tree), "P2#11\n  C3#12\n"
                             "P1#4\n  C1#5\n    S2#7\n    S3#8\n    S1#6\n  C2#9\n    S4#10\n");
}

TEST(OutlineEditing, MoveToPutsTheNodeInFrontOfTheChosenOneAtTheSameLevel)
{
    Book b;
    // A Scene into another Chapter, in front of the chosen Scene.
    EXPECT_EQ(MoveOutlineNodeTo(b.tree, b.s2, b.s4), MoveToOutcome::Moved);
    EXPECT_EQ(Shape(b.tree), "P1#4\n  C1#5\n    S1#6\n    S3#8\n  C2#9\n    S2#7\n    S4#10\n"
                             "P2#11\n  C3#12\n");
    // Within the same parent, forwards and backwards.
    EXPECT_EQ(MoveOutlineNodeTo(b.tree, b.s1, b.s3), MoveToOutcome::Moved);  // already in front of it
    EXPECT_EQ(b.tree.ChildrenOf(b.c1), (std::vector<Handle>{b.s1, b.s3}));
    EXPECT_EQ(MoveOutlineNodeTo(b.tree, b.s4, b.s2), MoveToOutcome::Moved);
    EXPECT_EQ(b.tree.ChildrenOf(b.c2), (std::vector<Handle>{b.s4, b.s2}));
    // A Chapter into another Part keeps its Scenes.
    EXPECT_EQ(MoveOutlineNodeTo(b.tree, b.c2, b.c3), MoveToOutcome::Moved);
    EXPECT_EQ(Shape(b.tree), "P1#4\n  C1#5\n    S1#6\n    S3#8\n"
                             "P2#11\n  C2#9\n    S4#10\n    S2#7\n  C3#12\n");

    const std::string before = Shape(b.tree);
    // A Scene cannot go beside a Chapter, a node moved onto itself is Unchanged, and no target
    // gives NothingChosen; none of these changes the tree.
    EXPECT_EQ(MoveOutlineNodeTo(b.tree, b.s1, b.c1), MoveToOutcome::DifferentLevel);
    EXPECT_EQ(MoveOutlineNodeTo(b.tree, b.c1, b.c1), MoveToOutcome::Unchanged);
    EXPECT_EQ(MoveOutlineNodeTo(b.tree, b.c1, OutlineTree::kNone), MoveToOutcome::NothingChosen);
    EXPECT_EQ(Shape(b.tree), before);
}

TEST(OutlineEditing, DroppingANodePlacesItByTheRowItWasLetGoOver)
{
    Book b;
    // After a Scene of another Chapter; after the last one of its own.
    EXPECT_EQ(DropOutlineNode(b.tree, b.s1, b.s4, DropPlace::After), MoveToOutcome::Moved);
    EXPECT_EQ(DropOutlineNode(b.tree, b.s2, b.s3, DropPlace::After), MoveToOutcome::Moved);
    EXPECT_EQ(Shape(b.tree), "P1#4\n  C1#5\n    S3#8\n    S2#7\n  C2#9\n    S4#10\n    S1#6\n"
                             "P2#11\n  C3#12\n");
    // Onto a Chapter: last in it; onto a Scene or before it: in front of it.
    EXPECT_EQ(DropOutlineNode(b.tree, b.s4, b.c1, DropPlace::Onto), MoveToOutcome::Moved);
    EXPECT_EQ(DropOutlineNode(b.tree, b.s1, b.s3, DropPlace::Onto), MoveToOutcome::Moved);
    EXPECT_EQ(DropOutlineNode(b.tree, b.c1, b.c3, DropPlace::Before), MoveToOutcome::Moved);
    EXPECT_EQ(Shape(b.tree), "P1#4\n  C2#9\n"
                             "P2#11\n  C1#5\n    S1#6\n    S3#8\n    S2#7\n    S4#10\n  C3#12\n");

    const std::string before = Shape(b.tree);
    // A drop that would leave the node where it already is counts as Unchanged.
    EXPECT_EQ(DropOutlineNode(b.tree, b.s4, b.c1, DropPlace::Onto), MoveToOutcome::Unchanged);  // already last
    EXPECT_EQ(DropOutlineNode(b.tree, b.s3, b.s1, DropPlace::After), MoveToOutcome::Unchanged);
    EXPECT_EQ(DropOutlineNode(b.tree, b.s1, b.s3, DropPlace::Before), MoveToOutcome::Unchanged);
    EXPECT_EQ(CheckOutlineDrop(b.tree, b.s1, b.s4, DropPlace::Onto), MoveToOutcome::Moved);     // a check moves nothing
    // Dropping a Chapter onto one of its own Scenes would put it inside itself; the result is
    // Unchanged.
    EXPECT_EQ(DropOutlineNode(b.tree, b.c1, b.s1, DropPlace::Onto), MoveToOutcome::Unchanged);  // into itself
    EXPECT_EQ(DropOutlineNode(b.tree, b.s1, b.p1, DropPlace::Onto), MoveToOutcome::DifferentLevel);
    EXPECT_EQ(DropOutlineNode(b.tree, b.c2, b.s1, DropPlace::After), MoveToOutcome::DifferentLevel);
    EXPECT_EQ(DropOutlineNode(b.tree, b.p1, OutlineTree::kNone, DropPlace::Onto), MoveToOutcome::NothingChosen);
    EXPECT_EQ(Shape(b.tree), before);
}

TEST(OutlineEditing, DeletingASceneDeletesOnlyItsOwnDocument)
{
    TempFolder folder;
    const auto scenes = folder.Path();
    Book b;
    for (const int id : {6, 7, 8, 10})
        WriteFile(SceneDocumentName(scenes, id), "{\\rtf1 text}");

    // The last argument is the ID of the node on show. Scene 6 is outside the deleted S2, so
    // shownNodeRemoved is false, while S2's own document (ID 7) is removed.
    const DeleteOutcome scene = DeleteOutlineNode(b.tree, b.s2, scenes, 6);
    EXPECT_TRUE(scene.removed);
    EXPECT_TRUE(scene.documentDeleted);
    EXPECT_FALSE(scene.shownNodeRemoved);
    EXPECT_FALSE(std::filesystem::exists(SceneDocumentName(scenes, 7)));

    // A Chapter takes its Scenes out of the outline; their documents stay.
    const DeleteOutcome chapter = DeleteOutlineNode(b.tree, b.c1, scenes, 8);
    EXPECT_TRUE(chapter.shownNodeRemoved);
    EXPECT_FALSE(chapter.documentDeleted);
    for (const int id : {6, 8, 10})
        EXPECT_TRUE(std::filesystem::exists(SceneDocumentName(scenes, id))) << id;
    EXPECT_EQ(Shape(b.tree), "P1#4\n  C2#9\n    S4#10\n"
                             "P2#11\n  C3#12\n");

    // A Scene without a document is deleted all the same.
    const Handle extra = AddOutlineNode(b.tree, b.c3, "no document");
    EXPECT_FALSE(DeleteOutlineNode(b.tree, extra, scenes, -1).documentDeleted);
    EXPECT_EQ(b.tree.FindNodeById(13), OutlineTree::kNone);
    // The largest ID is free again.
    EXPECT_EQ(NextNodeId(b.tree), 13);
    // A kNone node removes nothing.
    EXPECT_FALSE(DeleteOutlineNode(b.tree, OutlineTree::kNone, scenes, 4).removed);
}

TEST(OutlineEditing, ANewNodeNeverTakesTheIdOfADocumentLeftOnDisk)
{
    TempFolder folder;
    OutlineTree tree;
    const Handle part = tree.Add(OutlineTree::kNone, "P", 0, 4);
    const Handle chapter = tree.Add(part, "C", 1, 5);
    const Handle scene = tree.Add(chapter, "S", 3, 6);
    WriteFile(SceneDocumentName(folder.Path(), 6), "{\\rtf1 kept}");

    // The Scene deleted on its own takes its document with it: its ID is free again.
    DeleteOutlineNode(tree, scene, folder.Path(), -1);
    EXPECT_EQ(NextNodeId(tree), 6);
    // Deleting the Chapter leaves its Scene's document: a new Scene must not show (or delete) it.
    tree.Add(chapter, "S", 3, 6);
    WriteFile(SceneDocumentName(folder.Path(), 6), "{\\rtf1 kept}");
    // NextNodeId is given only the tree, yet it returns 7 while just P#4 remains, so the tree
    // keeps ID 6 taken for the document left on disk; Clear drops that, and numbering starts at 4
    // again.
    DeleteOutlineNode(tree, chapter, folder.Path(), -1);
    EXPECT_EQ(NextNodeId(tree), 7);
    tree.Clear();
    EXPECT_EQ(NextNodeId(tree), 4);
}

}  // namespace
}  // namespace penmoor
