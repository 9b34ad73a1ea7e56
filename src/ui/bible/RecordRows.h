#pragma once
// The rows of the story bible's list views. Each row carries its record's slot index (the record's
// identity while the project is open, never the row's position or name). Text columns sort
// without regard to case; a column that holds a count sorts by the number (10 after 9), whatever
// the text shows (1,500).

#include <QTreeWidgetItem>

#include <cstdint>

class QToolButton;
class QTreeWidget;
class QWidget;

namespace penmoor::ui {

inline constexpr int kSlotRole = Qt::UserRole + 20;
inline constexpr int kNumberRole = Qt::UserRole + 21;

class RecordRow : public QTreeWidgetItem {
  public:
    RecordRow(int slot, int columns);

    int Slot() const;
    // A count cell: its text and the number it sorts by.
    void SetNumber(int column, std::int64_t number, const QString& text);

    bool operator<(const QTreeWidgetItem& other) const override;
};

// A report-style list: whole-row selection, grid lines, not editable in place, no sorting of its own.
QTreeWidget* NewRecordList(const char* name, const QStringList& headers, QWidget* parent);
// The slot of the list's selected row; -1 when none is selected.
int SelectedSlot(const QTreeWidget* list);
// The row of a slot; nullptr when none shows it.
RecordRow* RowOfSlot(const QTreeWidget* list, int slot);

// A button of a page's tool bar, with a caption beside its icon.
QToolButton* NewPageButton(const char* name, const QString& caption, const QString& tip, const char* icon,
                           QWidget* parent);

}  // namespace penmoor::ui
