/*
 * Implements the outline's editing commands on an OutlineTree. The Place functions only decide
 * where a new node of a kind would go, given the selection; AddOutlineNode then appends it with
 * the kind's icon and a fresh ID from NextNodeId. DeleteOutlineNode removes a subtree, deletes a
 * directly chosen Scene's document and reserves the IDs of documents still on disk. Move To and
 * drag-and-drop both count the target row after the node has left its old place, and PlanDrop
 * computes a drop once, so CheckOutlineDrop and DropOutlineNode give the same outcome.
 */
#include "core/outline/OutlineEditing.h"

#include "core/outline/NodeSections.h"

#include <algorithm>
#include <system_error>

namespace penmoor {
namespace {

using Handle = OutlineTree::Handle;

// Ask with kNone as parent places the new node at the top level.
AddPlacement Ask(Handle parent)
{
    return {AddPlacement::Check::Ask, parent, NodeKind::Other};
}

// Parent stays kNone; needed is the kind the window asks the author to select.
AddPlacement Refuse(NodeKind needed)
{
    return {AddPlacement::Check::WrongKind, OutlineTree::kNone, needed};
}

}  // namespace

AddPlacement PlaceNewPart()
{
    return Ask(OutlineTree::kNone);
}

AddPlacement PlaceNewChapter(const OutlineTree& outline, Handle selected)
{
    // A default AddPlacement is NoSelection; a selection at level 3 or deeper (Other) ends the
    // same way.
    if (selected == OutlineTree::kNone)
        return {};
    const auto& node = outline.At(selected);
    switch (KindOfLevel(node.Level)) {
    case NodeKind::Part:
        return Ask(selected);
    case NodeKind::Chapter:
        return Ask(node.Parent);
    case NodeKind::Scene:
        return Refuse(NodeKind::Part);
    case NodeKind::Other:
        break;
    }
    return {};
}

AddPlacement PlaceNewScene(const OutlineTree& outline, Handle selected)
{
    if (selected == OutlineTree::kNone)
        return {};
    const auto& node = outline.At(selected);
    switch (KindOfLevel(node.Level)) {
    case NodeKind::Part:
        return Refuse(NodeKind::Chapter);
    case NodeKind::Chapter:
        return Ask(selected);
    case NodeKind::Scene:
        return Ask(node.Parent);
    case NodeKind::Other:
        break;
    }
    return {};
}

Handle AddOutlineNode(OutlineTree& outline, Handle parent, std::string name)
{
    // The level is computed here only to choose the icon; OutlineTree::Add stores the level
    // itself.
    const std::int32_t level = parent == OutlineTree::kNone ? 0 : outline.At(parent).Level + 1;
    // NextNodeId walks the whole tree, so each add takes time linear in the node count.
    const std::int32_t id = NextNodeId(outline);
    return outline.Add(parent, std::move(name), IconIndexOf(KindOfLevel(level)), id);
}

bool RenameOutlineNode(OutlineTree& outline, Handle node, std::string name)
{
    // No node, an empty name or the same text changes nothing and returns false.
    if (node == OutlineTree::kNone || name.empty() || outline.At(node).Text == name)
        return false;
    outline.SetText(node, std::move(name));
    return true;
}

DeleteOutcome DeleteOutlineNode(OutlineTree& outline, Handle node, const std::filesystem::path& scenesFolder,
                                std::int32_t shownNodeId)
{
    DeleteOutcome outcome;
    if (node == OutlineTree::kNone)
        return outcome;
    const auto& removed = outline.At(node);
    // Only the node chosen for deletion loses its document, and only when it is a Scene;
    // documentDeleted is true only when remove actually removed a file.
    if (KindOfLevel(removed.Level) == NodeKind::Scene && !scenesFolder.empty()) {
        std::error_code ignored;
        outcome.documentDeleted = std::filesystem::remove(SceneDocumentName(scenesFolder, removed.NodeId), ignored);
    }
    std::int32_t keptDocumentsBelow = 0;  // the descendants' documents stay: their IDs stay taken
    // The walk must run before Remove, which resets the subtree's nodes. It visits the node itself
    // too, so a Scene document that could not be removed still reserves its ID. Example: deleting
    // a Chapter whose Scenes 12 and 15 still have documents gives keptDocumentsBelow 16, so
    // NextNodeId later gives at least 16.
    std::vector<Handle> stack{node};
    while (!stack.empty()) {
        const auto& at = outline.At(stack.back());
        stack.pop_back();
        outcome.shownNodeRemoved = outcome.shownNodeRemoved || (shownNodeId >= 0 && at.NodeId == shownNodeId);
        std::error_code ignored;
        // The INT32_MAX check keeps NodeId + 1 from overflowing.
        if (!scenesFolder.empty() && at.NodeId < INT32_MAX &&
            std::filesystem::exists(SceneDocumentName(scenesFolder, at.NodeId), ignored))
            keptDocumentsBelow = std::max(keptDocumentsBelow, at.NodeId + 1);
        stack.insert(stack.end(), at.Children.begin(), at.Children.end());
    }
    outline.Remove(node);
    // Reserving keeps a later new node from taking an ID whose document is still in the folder.
    outline.ReserveIdsBelow(keptDocumentsBelow);
    outcome.removed = true;
    return outcome;
}

bool MoveOutlineNodeUp(OutlineTree& outline, Handle node)
{
    if (node == OutlineTree::kNone)
        return false;
    const auto& n = outline.At(node);
    // The first row cannot move up; since Move counts rows after the node has left, Row - 1 puts
    // it in front of its previous sibling.
    return n.Row > 0 && outline.Move(node, n.Parent, n.Row - 1);
}

bool MoveOutlineNodeDown(OutlineTree& outline, Handle node)
{
    if (node == OutlineTree::kNone)
        return false;
    const auto& n = outline.At(node);
    // Because Move counts the row after the node has left, Row + 1 lands just after the next
    // sibling: B in A B C moves to row 2, giving A C B.
    return n.Row + 1 < outline.ChildrenOf(n.Parent).size() && outline.Move(node, n.Parent, n.Row + 1);
}

MoveToOutcome MoveOutlineNodeTo(OutlineTree& outline, Handle node, Handle target)
{
    if (node == OutlineTree::kNone || target == OutlineTree::kNone)
        return MoveToOutcome::NothingChosen;
    // Levels must match; descendants of node lie deeper, so the subtree check below only catches a
    // target that is the node itself.
    if (outline.At(node).Level != outline.At(target).Level)
        return MoveToOutcome::DifferentLevel;
    if (outline.IsInSubtree(target, node))
        return MoveToOutcome::Unchanged;
    const Handle parent = outline.At(target).Parent;
    std::size_t row = outline.At(target).Row;
    // The node leaves its place first: in front of a later sibling means one row less.
    if (outline.At(node).Parent == parent && outline.At(node).Row < row)
        --row;
    // Example: node at row 1 and target at row 4 of the same parent give row 3; once the node
    // leaves, the target is at 3, so the node lands just in front of it.
    outline.Move(node, parent, row);
    return MoveToOutcome::Moved;
}

namespace {

// The outcome of a drop together with the place Move would get; parent and row matter only for
// Moved.
struct DropPlan {
    MoveToOutcome outcome = MoveToOutcome::Unchanged;
    Handle parent = OutlineTree::kNone;
    std::size_t row = 0;
};

DropPlan PlanDrop(const OutlineTree& outline, Handle node, Handle target, DropPlace place)
{
    if (node == OutlineTree::kNone || target == OutlineTree::kNone)
        return {MoveToOutcome::NothingChosen};
    // A drop onto the node itself or anywhere in its own subtree is Unchanged.
    if (outline.IsInSubtree(target, node))
        return {MoveToOutcome::Unchanged};
    const OutlineTree::Node& dragged = outline.At(node);
    const OutlineTree::Node& over = outline.At(target);
    DropPlan plan{MoveToOutcome::Moved};
    // Onto a node one level up, the node is appended as its last child; Onto a node of the same
    // level falls to the next branch and acts like Before.
    if (place == DropPlace::Onto && over.Level + 1 == dragged.Level) {
        plan.parent = target;
        plan.row = over.Children.size();
    } else if (over.Level == dragged.Level) {
        plan.parent = over.Parent;
        // Example: siblings A B C with A dropped After B give row 2, lowered below to 1, so the
        // result is B A C.
        plan.row = place == DropPlace::After ? over.Row + 1 : over.Row;
    } else {
        return {MoveToOutcome::DifferentLevel};
    }
    // The node leaves its place first: a later row among its own siblings is one less.
    if (dragged.Parent == plan.parent && dragged.Row < plan.row)
        --plan.row;
    // Dropping just after the previous sibling, just before the next one, or onto the parent when
    // already last, leaves the row as it was: Unchanged.
    if (dragged.Parent == plan.parent && dragged.Row == plan.row)
        plan.outcome = MoveToOutcome::Unchanged;
    return plan;
}

}  // namespace

MoveToOutcome CheckOutlineDrop(const OutlineTree& outline, Handle node, Handle target, DropPlace place)
{
    // The same plan as DropOutlineNode without moving, so a drag is accepted exactly where the
    // drop would act.
    return PlanDrop(outline, node, target, place).outcome;
}

MoveToOutcome DropOutlineNode(OutlineTree& outline, Handle node, Handle target, DropPlace place)
{
    const DropPlan plan = PlanDrop(outline, node, target, place);
    // Only Moved changes the tree; every other outcome is returned as it is.
    if (plan.outcome == MoveToOutcome::Moved)
        outline.Move(node, plan.parent, plan.row);
    return plan.outcome;
}

}  // namespace penmoor
