#pragma once
// The outline's tree view: a QTreeWidget whose rows can be dragged to another place. The view
// never moves a row itself: it says which node was let go over which row, and where on it, and
// the outline pane moves the node in the core outline and then the row.

#include "core/outline/OutlineEditing.h"
#include "core/outline/OutlineTree.h"

#include <QTreeWidget>

#include <functional>

namespace penmoor::ui {

class OutlineTreeWidget : public QTreeWidget {
    Q_OBJECT
  public:
    explicit OutlineTreeWidget(QWidget* parent = nullptr);

    // Says whether the node may be let go there; a drag is refused where this says no.
    std::function<bool(OutlineTree::Handle node, OutlineTree::Handle target, DropPlace place)> acceptsDrop;

  Q_SIGNALS:
    void NodeDropped(OutlineTree::Handle node, OutlineTree::Handle target, DropPlace place);

  protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    struct Drop {
        OutlineTree::Handle node = OutlineTree::kNone;
        OutlineTree::Handle target = OutlineTree::kNone;
        DropPlace place = DropPlace::Onto;
    };
    // The drop the event would make; node is kNone when the data is not a row of this view.
    Drop DropOf(const QDropEvent& event) const;
};

}  // namespace penmoor::ui
