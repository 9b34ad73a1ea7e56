#pragma once
// "Writing Targets": the words a day the author aims at, and the length of the book with an
// optional deadline. Kept small and apart from the project's other settings.

#include "core/stats/WritingTargets.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QSpinBox;

namespace penmoor::ui {

class TfrmWritingTargets : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmWritingTargets(QWidget* parent = nullptr);

    void SetTargets(const WritingTargets& targets);
    WritingTargets Targets() const;

  private:
    QSpinBox* spnDailyTarget = nullptr;
    QSpinBox* spnProjectTarget = nullptr;
    QCheckBox* chkDeadline = nullptr;
    QDateEdit* dtDeadline = nullptr;
};

}  // namespace penmoor::ui
