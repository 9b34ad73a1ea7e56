/*
 * Copies node data between core string lists and Qt page controls, and builds the shared controls
 * of the node pages. The memo and list pairs convert each line or item with ToCoreText and
 * ToQString. The report-list helpers make a three-column read-only list and fill it from report
 * rows, keeping each row's node ID in kRowNodeIdRole. They then read back the chosen row's ID.
 */
#include "ui/outline/PageFields.h"

#include "ui/app/UiText.h"
#include "ui/outline/OutlineView.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace penmoor::ui {

StringList MemoLines(const QPlainTextEdit* memo)
{
    StringList lines;
    QString text = memo->toPlainText();
    // An empty memo yields an empty list, not one empty line.
    if (text.isEmpty())
        return lines;
    // Dropping one final line break keeps it from becoming an empty last line: a memo holding a
    // and b, each followed by a line break, gives two lines, not three. A memo holding only a line
    // break still gives one empty line.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines.push_back(ToCoreText(line));
    return lines;
}

void SetMemoLines(QPlainTextEdit* memo, const StringList& lines)
{
    QStringList text;
    text.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines)
        text.append(ToQString(line));
    // Lines are joined with single line breaks and no final one, so an empty list leaves the memo
    // empty.
    memo->setPlainText(text.join(QLatin1Char('\n')));
}

StringList ListItems(const QListWidget* list)
{
    StringList items;
    items.reserve(static_cast<std::size_t>(list->count()));
    for (int i = 0; i < list->count(); ++i)
        items.push_back(ToCoreText(list->item(i)->text()));
    return items;
}

void SetListItems(QListWidget* list, const StringList& items)
{
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items)
        texts.append(ToQString(item));
    // Existing items are removed before the new ones are added in the list's order.
    list->clear();
    list->addItems(texts);
}

QTreeWidget* NewReportList(const QString& objectName, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(objectName);
    // Column 0 holds the caption and icon, column 1 the word count and column 2 the notes. The
    // last column stretches to the view's width.
    list->setColumnCount(3);
    list->setHeaderLabels({QStringLiteral("Scene Name"), QStringLiteral("Word Count"), QStringLiteral("Notes")});
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setAlternatingRowColors(true);
    list->header()->setStretchLastSection(true);
    list->setColumnWidth(0, 260);
    list->setColumnWidth(1, 100);
    return list;
}

void FillReportList(QTreeWidget* list, const std::vector<ReportRow>& rows)
{
    list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const ReportRow& row : rows) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, ToQString(row.caption));
        item->setIcon(0, OutlineIcon(row.iconIndex));
        item->setData(0, kRowNodeIdRole, row.nodeId);
        // Rows without cells carry only caption, icon and node ID, so their word count and notes
        // columns stay blank.
        if (row.hasCells) {
            item->setText(1, ToQString(row.wordCount));
            item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            // The cell shows the notes on one line; the tip shows them as written.
            QString notes = ToQString(row.notes);
            item->setToolTip(2, notes);
            // Each CR LF pair becomes a slash. Then simplified() trims the ends and collapses
            // every run of white space, other line breaks included, to one space. Notes of one, CR
            // LF, two show as "one / two".
            item->setText(2, notes.replace(QStringLiteral("\r\n"), QStringLiteral("  /  ")).simplified());
        }
        items.append(item);
    }
    list->addTopLevelItems(items);
}

int SelectedRowNodeId(const QTreeWidget* list)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    // Only the first selected item is read. The list allows at most one selection, and with none
    // the result is -1.
    return selected.isEmpty() ? -1 : selected.first()->data(0, kRowNodeIdRole).toInt();
}

QLabel* NewHeading(const QString& objectName, QWidget* parent)
{
    auto* heading = new QLabel(parent);
    heading->setObjectName(objectName);
    QFont font = heading->font();
    // The heading's point size is 1.45 times the default, so 10 points becomes 14.5.
    font.setPointSizeF(font.pointSizeF() * 1.45);
    font.setBold(true);
    heading->setFont(font);
    // Plain text, so a node name containing markup shows exactly as typed.
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);  // a long name wraps rather than widening the window
    heading->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return heading;
}

}  // namespace penmoor::ui
