#pragma once
// The node picker of the outline's "move to" command: a copy of the outline to choose the place
// from. It has no code of its own: the caller fills its tree and reads the chosen item.

#include <QDialog>

class QTreeWidget;

namespace penmoor::ui {

class TfrmNodeSelect : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmNodeSelect(QWidget* parent = nullptr);

    // The outline to choose from.
    QTreeWidget* Outline() const { return tvProject; }

  private:
    QTreeWidget* tvProject = nullptr;
};

}  // namespace penmoor::ui
