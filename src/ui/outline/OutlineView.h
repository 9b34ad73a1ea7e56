#pragma once
// The outline tree view tvProject: one item per node of the core outline, in the same order.
// Each item carries its node's ID and handle, so that the view never has to match by name or row.

#include "core/outline/OutlineTree.h"

#include <QIcon>
#include <Qt>

class QTreeWidget;
class QTreeWidgetItem;

namespace penmoor::ui {

inline constexpr int kNodeIdRole = Qt::UserRole;
inline constexpr int kNodeHandleRole = Qt::UserRole + 1;

// The picture for a node's icon index: 0 Part, 1 Chapter, 3 Scene (others as a Part).
QIcon OutlineIcon(std::int32_t iconIndex);

// Rebuilds the view from the outline, then shows each Part's Chapters (Chapters stay collapsed).
void FillOutlineView(QTreeWidget* view, const OutlineTree& outline);

// The item of the node with that handle, or nullptr.
QTreeWidgetItem* FindOutlineItem(QTreeWidget* view, OutlineTree::Handle node);

}  // namespace penmoor::ui
