#include "ui/outline/OutlineTreeWidget.h"

#include "ui/outline/OutlineView.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDropEvent>
#include <QMimeData>

namespace penmoor::ui {

namespace {

const QString kRowFormat = QStringLiteral("application/x-penmoor-outline-row");

OutlineTree::Handle HandleOf(const QTreeWidgetItem* item)
{
    return item ? static_cast<OutlineTree::Handle>(item->data(0, kNodeHandleRole).toULongLong()) : OutlineTree::kNone;
}

}  // namespace

OutlineTreeWidget::OutlineTreeWidget(QWidget* parent) : QTreeWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

QStringList OutlineTreeWidget::mimeTypes() const
{
    return {kRowFormat};
}

QMimeData* OutlineTreeWidget::mimeData(const QList<QTreeWidgetItem*>& items) const
{
    if (items.size() != 1)
        return nullptr;
    // The row is named by this process, this view and the node's handle and ID: data from another
    // window or program, or a row removed meanwhile, is not taken for a row of this outline.
    QByteArray encoded;
    QDataStream out(&encoded, QIODevice::WriteOnly);
    out << QCoreApplication::applicationPid() << reinterpret_cast<quintptr>(this)
        << static_cast<quint32>(HandleOf(items.front())) << items.front()->data(0, kNodeIdRole).toInt();
    auto* rowData = new QMimeData;
    rowData->setData(kRowFormat, encoded);
    return rowData;
}

OutlineTreeWidget::Drop OutlineTreeWidget::DropOf(const QDropEvent& event) const
{
    Drop drop;
    const QMimeData* rowData = event.mimeData();
    if (!rowData || !rowData->hasFormat(kRowFormat))
        return drop;
    QDataStream in(rowData->data(kRowFormat));
    qint64 pid = 0;
    quintptr view = 0;
    quint32 handle = OutlineTree::kNone;
    int nodeId = -1;
    in >> pid >> view >> handle >> nodeId;
    if (in.status() != QDataStream::Ok || pid != QCoreApplication::applicationPid() ||
        view != reinterpret_cast<quintptr>(this))
        return drop;
    const QTreeWidgetItem* dragged = FindOutlineItem(const_cast<OutlineTreeWidget*>(this), handle);
    if (!dragged || dragged->data(0, kNodeIdRole).toInt() != nodeId)
        return drop;
    drop.node = handle;
    const QTreeWidgetItem* over = itemAt(event.position().toPoint());
    switch (dropIndicatorPosition()) {
    case QAbstractItemView::AboveItem:
        drop.place = DropPlace::Before;
        break;
    case QAbstractItemView::BelowItem:
        drop.place = DropPlace::After;
        break;
    case QAbstractItemView::OnItem:
        drop.place = DropPlace::Onto;
        break;
    case QAbstractItemView::OnViewport:
        // Below the last row: after the last top-level node (only a Part can go there).
        over = topLevelItemCount() > 0 ? topLevelItem(topLevelItemCount() - 1) : nullptr;
        drop.place = DropPlace::After;
        break;
    }
    drop.target = HandleOf(over);
    return drop;
}

void OutlineTreeWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData() && event->mimeData()->hasFormat(kRowFormat))
        QTreeWidget::dragEnterEvent(event);
    else
        event->ignore();
}

void OutlineTreeWidget::dragMoveEvent(QDragMoveEvent* event)
{
    // The base view places the drop indicator and scrolls near the edges; the outline's rules say
    // whether the drop is taken.
    QTreeWidget::dragMoveEvent(event);
    const Drop drop = DropOf(*event);
    if (drop.node != OutlineTree::kNone && drop.target != OutlineTree::kNone && acceptsDrop &&
        acceptsDrop(drop.node, drop.target, drop.place)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void OutlineTreeWidget::dropEvent(QDropEvent* event)
{
    const Drop drop = DropOf(*event);
    // The row is moved by the pane once the outline has moved; the drag must not remove it.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    stopAutoScroll();
    setState(QAbstractItemView::NoState);
    viewport()->update();
    if (drop.node != OutlineTree::kNone && drop.target != OutlineTree::kNone)
        Q_EMIT NodeDropped(drop.node, drop.target, drop.place);
}

}  // namespace penmoor::ui
