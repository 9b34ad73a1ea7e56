#pragma once
// Moving node data between core lists and the page controls: memo lines, list-box items and the
// report lists of the Part and Chapter pages.

#include "core/outline/NodeReports.h"
#include "core/storage/TBigIniFile.h"

#include <QString>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTreeWidget;
class QWidget;

namespace penmoor::ui {

// The role of a report row or list item that holds its node ID.
inline constexpr int kRowNodeIdRole = Qt::UserRole + 10;

// A memo's lines as a numbered list stores them: a final line break adds no empty line, and an
// empty memo has no lines.
StringList MemoLines(const QPlainTextEdit* memo);
void SetMemoLines(QPlainTextEdit* memo, const StringList& lines);

StringList ListItems(const QListWidget* list);
void SetListItems(QListWidget* list, const StringList& items);

// A read-only report list with the columns "Scene Name", "Word Count", "Notes".
QTreeWidget* NewReportList(const QString& objectName, QWidget* parent);
void FillReportList(QTreeWidget* list, const std::vector<ReportRow>& rows);
// The node ID of the selected row, or -1.
int SelectedRowNodeId(const QTreeWidget* list);

// A page heading: the node's icon and its name in a large bold font.
QLabel* NewHeading(const QString& objectName, QWidget* parent);

}  // namespace penmoor::ui
