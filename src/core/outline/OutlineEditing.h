#pragma once
// The outline's editing commands: add a Part, a Chapter or a Scene where the author expects it,
// rename, delete, and move a node among its siblings or to another place at the same level.
// The window asks the questions and shows the messages; these functions change the outline and
// report what happened.

#include "core/outline/OutlineTree.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace penmoor {

// Where a new node of a kind goes, given the selected node.
struct AddPlacement {
    enum class Check {
        Ask,          // ask for a name; the node goes last under parent
        NoSelection,  // nothing selected (or a node below the Scenes): nothing to ask
        WrongKind,    // the selection cannot hold the new kind: a node of kind needed must be selected
    };
    Check check = Check::NoSelection;
    OutlineTree::Handle parent = OutlineTree::kNone;
    NodeKind needed = NodeKind::Other;  // WrongKind: Part for a new Chapter, Chapter for a new Scene
};

// A Part always goes last at the top level.
AddPlacement PlaceNewPart();
// Under the selected Part, or last in the selected Chapter's Part; a selected Scene is refused.
AddPlacement PlaceNewChapter(const OutlineTree& outline, OutlineTree::Handle selected);
// Under the selected Chapter, or last in the selected Scene's Chapter; a selected Part is refused.
AddPlacement PlaceNewScene(const OutlineTree& outline, OutlineTree::Handle selected);

// Appends a node of the kind that parent's children have, with the kind's icon and NextNodeId.
OutlineTree::Handle AddOutlineNode(OutlineTree& outline, OutlineTree::Handle parent, std::string name);

// An empty name keeps the old one; returns whether the name changed.
bool RenameOutlineNode(OutlineTree& outline, OutlineTree::Handle node, std::string name);

struct DeleteOutcome {
    bool removed = false;
    // A node of the removed subtree held the shown node's ID: the page belongs to no node now.
    bool shownNodeRemoved = false;
    bool documentDeleted = false;  // the selected Scene's document was deleted
};

// Removes the node and its descendants. A Scene selected directly loses its document in
// scenesFolder (a failure is ignored); descendants keep theirs, and node data stays in the
// project file. shownNodeId is the node whose page is shown (-1 for none).
DeleteOutcome DeleteOutlineNode(OutlineTree& outline, OutlineTree::Handle node,
                                const std::filesystem::path& scenesFolder, std::int32_t shownNodeId);

// One place up or down among the siblings; nothing at the first or last place.
bool MoveOutlineNodeUp(OutlineTree& outline, OutlineTree::Handle node);
bool MoveOutlineNodeDown(OutlineTree& outline, OutlineTree::Handle node);

enum class MoveToOutcome {
    Moved,           // the node now stands just in front of the target, under the target's parent
    NothingChosen,   // no target
    DifferentLevel,  // the target is at another level: nothing moves
    Unchanged,       // the target is the node itself: nothing moves
};

MoveToOutcome MoveOutlineNodeTo(OutlineTree& outline, OutlineTree::Handle node, OutlineTree::Handle target);

// Where a dragged node was let go over the target row.
enum class DropPlace { Before, After, Onto };

// Dragging a node in the outline. Onto or before a node of its own level it stands in front of it
// (as Move To puts it), after such a node it follows it; onto a node one level up (a Scene onto a
// Chapter, a Chapter onto a Part) it becomes that node's last child. Anything else moves nothing:
// DifferentLevel; a drop that leaves the node where it is: Unchanged.
MoveToOutcome DropOutlineNode(OutlineTree& outline, OutlineTree::Handle node, OutlineTree::Handle target,
                              DropPlace place);
// What DropOutlineNode would do, without moving anything (to accept or refuse a drag on its way).
MoveToOutcome CheckOutlineDrop(const OutlineTree& outline, OutlineTree::Handle node, OutlineTree::Handle target,
                               DropPlace place);

}  // namespace penmoor
