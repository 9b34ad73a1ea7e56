/*
 * Keeps a tree in a pool: nodes live in nodes_ indexed by handle, inUse_ marks live slots, free_
 * holds removed handles for reuse, and topLevel_ serves as the children list of an invisible root.
 * Insert, Remove and Move keep each node's Row equal to its index among its siblings, its Level
 * equal to its depth and byId_ in step with node IDs, and raise revision_. Lookups by ID,
 * tree-order walks and order comparisons rely on these cached fields. NextNodeId and
 * CountSceneNodes are plain walks over the tree.
 */
#include "core/outline/OutlineTree.h"

#include <algorithm>
#include <stdexcept>

namespace penmoor {

NodeKind KindOfLevel(std::int32_t level) noexcept
{
    // Levels 0 to 2 are Part, Chapter and Scene; deeper and negative levels are Other.
    switch (level) {
    case 0:
        return NodeKind::Part;
    case 1:
        return NodeKind::Chapter;
    case 2:
        return NodeKind::Scene;
    default:
        return NodeKind::Other;
    }
}

std::string_view KindWord(NodeKind kind) noexcept
{
    switch (kind) {
    case NodeKind::Part:
        return "Part";
    case NodeKind::Chapter:
        return "Chapter";
    case NodeKind::Scene:
        return "Scene";
    case NodeKind::Other:
        break;
    }
    return {};
}

std::int32_t IconIndexOf(NodeKind kind) noexcept
{
    switch (kind) {
    case NodeKind::Part:
        return 0;
    case NodeKind::Chapter:
        return 1;
    case NodeKind::Scene:
        return 3;
    case NodeKind::Other:
        break;
    }
    // Other gets icon 0, the same as a Part.
    return 0;
}

void OutlineTree::Clear()
{
    nodes_.clear();
    inUse_.clear();
    free_.clear();
    topLevel_.clear();
    byId_.clear();
    count_ = 0;
    // revision_ keeps counting instead of restarting, so a figure computed for the old tree never
    // matches the cleared one.
    ++revision_;
    reservedBelow_ = 0;
}

void OutlineTree::Reserve(std::size_t nodes)
{
    nodes_.reserve(nodes);
    inUse_.reserve(nodes);
    byId_.reserve(nodes);
}

const std::vector<OutlineTree::Handle>& OutlineTree::ChildrenOf(Handle node) const
{
    // nodes_.at throws std::out_of_range for a handle past the pool; a removed handle gives an
    // empty list, since Remove resets the node.
    return node == kNone ? topLevel_ : nodes_.at(node).Children;
}

std::vector<OutlineTree::Handle>& OutlineTree::MutableChildrenOf(Handle node)
{
    return node == kNone ? topLevel_ : nodes_.at(node).Children;
}

OutlineTree::Handle OutlineTree::NewNode()
{
    // Removed slots are reused last-freed first, so a handle can come back naming a different
    // node.
    if (!free_.empty()) {
        const Handle node = free_.back();
        free_.pop_back();
        nodes_[node] = Node{};
        inUse_[node] = true;
        return node;
    }
    nodes_.emplace_back();
    inUse_.push_back(true);
    // A new slot's handle is its index in nodes_.
    return static_cast<Handle>(nodes_.size() - 1);
}

void OutlineTree::Renumber(std::vector<Handle>& siblings, std::size_t from)
{
    // An insert or erase at from leaves the earlier rows unchanged, so only the tail is
    // renumbered.
    for (std::size_t i = from; i < siblings.size(); ++i)
        nodes_[siblings[i]].Row = static_cast<std::uint32_t>(i);
}

void OutlineTree::IndexId(Handle node)
{
    // A multimap keeps duplicate IDs as separate entries.
    byId_.emplace(nodes_[node].NodeId, node);
}

void OutlineTree::UnindexId(Handle node)
{
    // Only the entry for this handle is erased, so other nodes with the same ID stay findable; it
    // reads NodeId, so it must run before the node is reset.
    auto [holder, end] = byId_.equal_range(nodes_[node].NodeId);
    for (; holder != end; ++holder) {
        if (holder->second == node) {
            byId_.erase(holder);
            return;
        }
    }
}

OutlineTree::Handle OutlineTree::Add(Handle parent, std::string text, std::int32_t iconIndex, std::int32_t nodeId)
{
    return Insert(parent, ChildrenOf(parent).size(), std::move(text), iconIndex, nodeId);
}

OutlineTree::Handle OutlineTree::Insert(Handle parent, std::size_t row, std::string text, std::int32_t iconIndex,
                                        std::int32_t nodeId)
{
    // A parent past the pool or already removed is refused with std::out_of_range before anything
    // changes.
    if (parent != kNone && (parent >= nodes_.size() || !inUse_[parent]))
        throw std::out_of_range("outline node is gone");
    const Handle node = NewNode();
    Node& n = nodes_[node];
    n.Text = std::move(text);
    n.IconIndex = iconIndex;
    // The selected icon starts equal to the normal one; SetIcons can set them apart.
    n.SelectedIndex = iconIndex;
    n.NodeId = nodeId;
    n.Parent = parent;
    n.Level = parent == kNone ? 0 : nodes_[parent].Level + 1;
    auto& siblings = MutableChildrenOf(parent);
    // A row past the end appends; renumbering from the insertion row shifts each later sibling's
    // Row up by one.
    row = std::min(row, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(row), node);
    Renumber(siblings, row);
    IndexId(node);
    ++count_;
    ++revision_;
    return node;
}

void OutlineTree::Remove(Handle node)
{
    // A handle past the pool or already removed is ignored.
    if (node >= nodes_.size() || !inUse_[node])
        return;
    auto& siblings = MutableChildrenOf(nodes_[node].Parent);
    const std::size_t row = nodes_[node].Row;
    // Detaching first keeps the parent's list and rows right; the subtree is then freed in one
    // walk, with revision_ raised once.
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(row));
    Renumber(siblings, row);
    ++revision_;

    std::vector<Handle> stack{node};
    while (!stack.empty()) {
        const Handle gone = stack.back();
        stack.pop_back();
        // The children must be taken before the node is reset below.
        for (Handle child : nodes_[gone].Children)
            stack.push_back(child);
        UnindexId(gone);
        nodes_[gone] = Node{};
        inUse_[gone] = false;
        free_.push_back(gone);
        --count_;
    }
}

bool OutlineTree::IsInSubtree(Handle node, Handle root) const
{
    // Walks up the parent chain, so the cost is the node's depth; a node counts as inside its own
    // subtree.
    for (Handle at = node; at != kNone; at = nodes_[at].Parent)
        if (at == root)
            return true;
    return false;
}

void OutlineTree::SetLevels(Handle root, std::int32_t level)
{
    // An explicit stack, so a deep subtree does not deepen the call stack.
    std::vector<std::pair<Handle, std::int32_t>> stack{{root, level}};
    while (!stack.empty()) {
        const auto [node, depth] = stack.back();
        stack.pop_back();
        nodes_[node].Level = depth;
        for (Handle child : nodes_[node].Children)
            stack.emplace_back(child, depth + 1);
    }
}

bool OutlineTree::Move(Handle node, Handle newParent, std::size_t row)
{
    if (node >= nodes_.size() || !inUse_[node])
        return false;
    // Moving into its own subtree would make a cycle, so it is refused, as is a parent past the
    // pool or removed.
    if (newParent != kNone && (newParent >= nodes_.size() || !inUse_[newParent] || IsInSubtree(newParent, node)))
        return false;
    auto& oldSiblings = MutableChildrenOf(nodes_[node].Parent);
    const std::size_t oldRow = nodes_[node].Row;
    // The node leaves first, so row counts siblings without it; within one parent both lists are
    // the same vector.
    oldSiblings.erase(oldSiblings.begin() + static_cast<std::ptrdiff_t>(oldRow));
    Renumber(oldSiblings, oldRow);

    auto& siblings = MutableChildrenOf(newParent);
    row = std::min(row, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(row), node);
    Renumber(siblings, row);
    nodes_[node].Parent = newParent;
    // Levels are reset over the whole subtree, so KindOfLevel stays right after a move between
    // levels.
    SetLevels(node, newParent == kNone ? 0 : nodes_[newParent].Level + 1);
    ++revision_;
    return true;
}

void OutlineTree::SetIcons(Handle node, std::int32_t iconIndex, std::int32_t selectedIndex)
{
    // Icons are not structure, so revision_ stays; at() throws for a handle past the pool.
    Node& n = nodes_.at(node);
    n.IconIndex = iconIndex;
    n.SelectedIndex = selectedIndex;
}

std::vector<std::uint32_t> OutlineTree::PathOf(Handle node) const
{
    std::vector<std::uint32_t> path;
    // Rows are collected from the node up and then reversed: the second top-level node's first
    // child gives {1, 0}.
    for (Handle at = node; at != kNone; at = nodes_[at].Parent)
        path.push_back(nodes_[at].Row);
    std::reverse(path.begin(), path.end());
    return path;
}

bool OutlineTree::IsBefore(Handle a, Handle b) const
{
    // Tree order is the order of the row paths; an ancestor's path is a prefix of its descendants'.
    return PathOf(a) < PathOf(b);
}

OutlineTree::Handle OutlineTree::FindNodeById(std::int32_t id) const
{
    // With duplicate IDs the node latest in tree order wins; each comparison builds two row paths.
    auto [holder, end] = byId_.equal_range(id);
    if (holder == end)
        return kNone;
    Handle last = holder->second;
    for (++holder; holder != end; ++holder)
        if (IsBefore(last, holder->second))
            last = holder->second;
    return last;
}

std::vector<OutlineTree::Handle> OutlineTree::TreeOrder() const
{
    std::vector<Handle> order;
    // count_ is the number of live nodes, so the vector does not grow during the walk.
    order.reserve(count_);
    ForEachInTreeOrder([&order](Handle node, const Node&) { order.push_back(node); });
    return order;
}

std::int32_t NextNodeId(const OutlineTree& outline)
{
    // Starts at 4 or the reserved end and climbs past every ID met: IDs 4, 9 and 6 with nothing
    // reserved give 10. An ID of INT32_MAX holds next at INT32_MAX instead of overflowing.
    std::int32_t next = std::max(4, outline.ReservedIdsBelow());
    outline.ForEachInTreeOrder([&next](OutlineTree::Handle, const OutlineTree::Node& node) {
        if (node.NodeId >= next)
            next = node.NodeId == INT32_MAX ? INT32_MAX : node.NodeId + 1;
    });
    return next;
}

std::int32_t CountSceneNodes(const OutlineTree& outline)
{
    std::int32_t scenes = 0;
    outline.ForEachInTreeOrder([&scenes](OutlineTree::Handle, const OutlineTree::Node& node) {
        // Exactly level 2 counts; nodes below Scenes do not.
        if (node.Level == 2)
            ++scenes;
    });
    return scenes;
}

}  // namespace penmoor
