/*
 * Builds the story bible's list views and their rows. Each row keeps its record's slot in
 * kSlotRole on column 0, and count cells keep their number in kNumberRole beside the shown text.
 * The free functions find rows by slot, never by position, and the sort comparison prefers the
 * stored numbers to the text.
 */
#include "ui/bible/RecordRows.h"

#include <QHeaderView>
#include <QIcon>
#include <QToolButton>
#include <QTreeWidget>

namespace penmoor::ui {

// Column 0's text is left to the caller; every other column is given empty text.
RecordRow::RecordRow(int slot, int columns)
{
    setData(0, kSlotRole, slot);
    for (int column = 1; column < columns; ++column)
        setText(column, QString());
}

int RecordRow::Slot() const
{
    return data(0, kSlotRole).toInt();
}

void RecordRow::SetNumber(int column, std::int64_t number, const QString& text)
{
    setText(column, text);
    setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    setData(column, kNumberRole, QVariant::fromValue<qint64>(number));
}

// Compares on the list's sort column, or column 0 when the row is in no list. If either cell holds
// a number, both compare as numbers, a missing one counting as -1, so an unfilled cell sorts
// before a count of 0; otherwise the texts compare without regard to case.
bool RecordRow::operator<(const QTreeWidgetItem& other) const
{
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    const QVariant mine = data(column, kNumberRole);
    const QVariant theirs = other.data(column, kNumberRole);
    if (mine.isValid() || theirs.isValid()) {
        // An empty cell (not computed yet) sorts before every number.
        const qint64 a = mine.isValid() ? mine.toLongLong() : -1;
        const qint64 b = theirs.isValid() ? theirs.toLongLong() : -1;
        return a < b;
    }
    return QString::compare(text(column), other.text(column), Qt::CaseInsensitive) < 0;
}

QTreeWidget* NewRecordList(const char* name, const QStringList& headers, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setColumnCount(static_cast<int>(headers.size()));
    list->setHeaderLabels(headers);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setAlternatingRowColors(true);
    // Grid lines; a style sheet on the items takes their selection colours too, so those are set again.
    list->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid palette(midlight); "
                                       "border-bottom: 1px solid palette(midlight); }"
                                       "QTreeView::item:selected { background: palette(highlight); "
                                       "color: palette(highlighted-text); }"));
    list->header()->setSectionsClickable(true);
    list->header()->setStretchLastSection(true);
    return list;
}

int SelectedSlot(const QTreeWidget* list)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    // With single selection the first selected item is the only one; the cast relies on every row
    // being a RecordRow.
    return selected.isEmpty() ? -1 : static_cast<const RecordRow*>(selected.constFirst())->Slot();
}

// Scans the top-level rows in order; the first row with the slot is returned.
RecordRow* RowOfSlot(const QTreeWidget* list, int slot)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        auto* row = static_cast<RecordRow*>(list->topLevelItem(i));
        if (row->Slot() == slot)
            return row;
    }
    return nullptr;
}

QToolButton* NewPageButton(const char* name, const QString& caption, const QString& tip, const char* icon,
                           QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(tip);
    // A null icon leaves the button with text only, as with Auto-Detect and Rename Everywhere.
    if (icon)
        button->setIcon(QIcon(QStringLiteral(":/resources/icons/%1.svg").arg(QLatin1String(icon))));
    button->setIconSize(QSize(20, 20));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

}  // namespace penmoor::ui
