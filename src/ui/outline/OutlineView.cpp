/*
 * Draws the outline's node icons and fills a tree widget from the core outline. FillOutlineView
 * builds one item per node and stores the node ID and handle in the item roles. FindOutlineItem
 * later finds an item again by that handle role.
 */
#include "ui/outline/OutlineView.h"

#include "ui/app/UiText.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>

#include <vector>

namespace penmoor::ui {
namespace {

// Small drawn pictures, so the outline looks the same on every platform and style.
QIcon DrawIcon(const QColor& cover, bool stacked, bool page)
{
    QIcon icon;
    // Each icon holds a pixmap at 16, 24 and 32 pixels. Shapes are laid out on a 16-unit grid
    // scaled by unit, so at 24 pixels unit is 1.5 and the page rectangle starts at x 4.5 and is 15
    // wide.
    for (const int size : {16, 24, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal unit = size / 16.0;
        if (page) {
            painter.setPen(QPen(QColor(0x55, 0x5b, 0x66), unit));
            painter.setBrush(Qt::white);
            painter.drawRoundedRect(QRectF(3 * unit, 1.5 * unit, 10 * unit, 13 * unit), unit, unit);
            painter.setPen(QPen(cover, unit));
            for (int line = 0; line < 4; ++line)
                painter.drawLine(QPointF(5 * unit, (4.5 + 2.5 * line) * unit),
                                 QPointF(11 * unit, (4.5 + 2.5 * line) * unit));
        } else {
            // A stacked cover adds a lighter sheet behind the front cover, offset up and to the
            // right.
            if (stacked) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(cover.lighter(140));
                painter.drawRoundedRect(QRectF(4.5 * unit, 1 * unit, 10 * unit, 12.5 * unit), unit, unit);
            }
            painter.setPen(QPen(cover.darker(130), unit));
            painter.setBrush(cover);
            painter.drawRoundedRect(QRectF(2 * unit, 2.5 * unit, 10 * unit, 12.5 * unit), unit, unit);
            painter.setPen(QPen(Qt::white, unit));
            painter.drawLine(QPointF(4 * unit, 2.5 * unit), QPointF(4 * unit, 15 * unit));
        }
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

QIcon OutlineIcon(std::int32_t iconIndex)
{
    // Function-local statics: each icon is drawn once, on the first call, and shared after that.
    static const QIcon part = DrawIcon(QColor(0x2f, 0x4f, 0x8f), true, false);
    static const QIcon chapter = DrawIcon(QColor(0x3c, 0x8a, 0x5a), false, false);
    static const QIcon scene = DrawIcon(QColor(0x9a, 0xa3, 0xb5), false, true);
    // Index 1 gives the Chapter icon and 2 or 3 the Scene icon. Any other value, negatives
    // included, gives the Part icon.
    switch (iconIndex) {
    case 1:
        return chapter;
    case 2:
    case 3:
        return scene;
    default:
        return part;
    }
}

void FillOutlineView(QTreeWidget* view, const OutlineTree& outline)
{
    // Repaints are held off while the items are built and added, and turned back on at the end.
    view->setUpdatesEnabled(false);
    view->clear();
    // Indexed by handle, so a parent's item is found directly. The vector grows to handle + 1 on
    // demand: a first handle of 5 makes it six long, with nullptr in the gaps.
    std::vector<QTreeWidgetItem*> items;  // by handle
    std::vector<QTreeWidgetItem*> topLevel;
    outline.ForEachInTreeOrder([&](OutlineTree::Handle handle, const OutlineTree::Node& node) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, ToQString(node.Text));
        item->setIcon(0, OutlineIcon(node.IconIndex));
        item->setData(0, kNodeIdRole, node.NodeId);
        item->setData(0, kNodeHandleRole, static_cast<qulonglong>(handle));
        if (items.size() <= handle)
            items.resize(handle + 1, nullptr);
        items[handle] = item;
        if (node.Parent == OutlineTree::kNone)
            topLevel.push_back(item);
        else
            items[node.Parent]->addChild(item);
    });
    view->addTopLevelItems(QList<QTreeWidgetItem*>(topLevel.begin(), topLevel.end()));
    // Only top-level items are expanded, so Parts show their Chapters while Chapters keep their
    // Scenes folded.
    for (QTreeWidgetItem* part : topLevel)
        part->setExpanded(true);
    view->setUpdatesEnabled(true);
}

QTreeWidgetItem* FindOutlineItem(QTreeWidget* view, OutlineTree::Handle node)
{
    // Walks every item depth-first and returns the first whose handle role matches, so the cost
    // grows with the size of the outline.
    for (QTreeWidgetItemIterator it(view); *it; ++it)
        if ((*it)->data(0, kNodeHandleRole).toULongLong() == node)
            return *it;
    return nullptr;
}

}  // namespace penmoor::ui
