#pragma once
// The book's outline (Parts, Chapters, Scenes) and, with the same shape, the notes tree.
//
// Nodes are held in a pool and named by handles that stay valid until the node is removed. Each
// node keeps its text, icon indexes, node ID, parent, children in order, its level (the number of
// its ancestors) and its row among its siblings, so that walking, finding a parent and finding a
// node by ID are cheap even on very large trees.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace penmoor {

// A node's kind follows from its level alone.
enum class NodeKind { Part, Chapter, Scene, Other };

NodeKind KindOfLevel(std::int32_t level) noexcept;
// "Part", "Chapter", "Scene"; empty for other levels.
std::string_view KindWord(NodeKind kind) noexcept;
// The outline's icon for a kind: 0 Part, 1 Chapter, 3 Scene.
std::int32_t IconIndexOf(NodeKind kind) noexcept;

class OutlineTree {
  public:
    using Handle = std::uint32_t;
    static constexpr Handle kNone = UINT32_MAX;

    struct Node {
        std::string Text;
        std::int32_t IconIndex = 0;
        std::int32_t SelectedIndex = 0;
        std::int32_t NodeId = 0;
        std::int32_t Level = 0;
        Handle Parent = kNone;
        std::uint32_t Row = 0;  // position among its siblings
        std::vector<Handle> Children;
    };

    void Clear();
    // Makes room for this many nodes, so that a tree being read adds them without growing.
    void Reserve(std::size_t nodes);
    bool Empty() const noexcept { return count_ == 0; }
    std::size_t Count() const noexcept { return count_; }
    // Goes up whenever nodes are added, removed or moved, so that figures kept over the tree (the
    // project's word total) know when to be computed again.
    std::uint64_t Revision() const noexcept { return revision_; }

    const Node& At(Handle node) const { return nodes_.at(node); }
    // Children of a node; of the invisible root for kNone (the top-level nodes).
    const std::vector<Handle>& ChildrenOf(Handle node) const;
    const std::vector<Handle>& TopLevel() const noexcept { return topLevel_; }
    // The first node in tree order, or kNone.
    Handle First() const noexcept { return topLevel_.empty() ? kNone : topLevel_.front(); }

    // Appends a node as the last child of parent (the last top-level node for kNone).
    Handle Add(Handle parent, std::string text, std::int32_t iconIndex, std::int32_t nodeId);
    // Inserts a node at the given row among parent's children (clamped to the end).
    Handle Insert(Handle parent, std::size_t row, std::string text, std::int32_t iconIndex, std::int32_t nodeId);
    // Removes the node with all its descendants; their handles become invalid.
    void Remove(Handle node);
    // Moves the node, with its descendants, to the given row of a new parent. A node cannot move
    // into its own subtree; such a move is refused (returns false).
    bool Move(Handle node, Handle newParent, std::size_t row);

    void SetText(Handle node, std::string text) { nodes_.at(node).Text = std::move(text); }
    void SetIcons(Handle node, std::int32_t iconIndex, std::int32_t selectedIndex);

    // IDs below id are in use outside the tree (scene documents left on disk): NextNodeId gives
    // none of them. Clear() forgets it.
    void ReserveIdsBelow(std::int32_t id) noexcept { reservedBelow_ = std::max(reservedBelow_, id); }
    std::int32_t ReservedIdsBelow() const noexcept { return reservedBelow_; }

    // The last node in tree order whose node ID is id, or kNone.
    Handle FindNodeById(std::int32_t id) const;

    // Every node in tree order: depth-first, a node before its children, children in order.
    std::vector<Handle> TreeOrder() const;
    template <class Visit> void ForEachInTreeOrder(Visit visit) const
    {
        std::vector<Handle> stack(topLevel_.rbegin(), topLevel_.rend());
        while (!stack.empty()) {
            const Handle node = stack.back();
            stack.pop_back();
            visit(node, nodes_[node]);
            const auto& children = nodes_[node].Children;
            stack.insert(stack.end(), children.rbegin(), children.rend());
        }
    }

    // True when a comes before b in tree order.
    bool IsBefore(Handle a, Handle b) const;
    bool IsInSubtree(Handle node, Handle root) const;

  private:
    std::vector<Handle>& MutableChildrenOf(Handle node);
    Handle NewNode();
    void Renumber(std::vector<Handle>& siblings, std::size_t from);
    void SetLevels(Handle root, std::int32_t level);
    void IndexId(Handle node);
    void UnindexId(Handle node);
    std::vector<std::uint32_t> PathOf(Handle node) const;

    std::vector<Node> nodes_;
    std::vector<bool> inUse_;
    std::vector<Handle> free_;
    std::vector<Handle> topLevel_;
    std::size_t count_ = 0;
    std::uint64_t revision_ = 0;
    std::int32_t reservedBelow_ = 0;
    // Node ID → nodes holding it (more than one only in damaged or hand-made files).
    std::unordered_multimap<std::int32_t, Handle> byId_;
};

// max(4, largest node ID + 1, the reserved IDs' end): the ID a new outline node gets.
std::int32_t NextNodeId(const OutlineTree& outline);
// Number of nodes at level 2 (Scenes).
std::int32_t CountSceneNodes(const OutlineTree& outline);

}  // namespace penmoor
