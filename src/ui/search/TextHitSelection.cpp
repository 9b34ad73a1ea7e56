/*
 * Selects a hit in a one-line box or a memo. SelectMatchIn brings the enclosing tab pages to the
 * front and focuses the box. It then turns the match's byte offsets into text positions with
 * BlockPositionOf and sets the selection in the box. A QComboBox is handled through its line edit.
 */
#include "ui/search/TextHitSelection.h"

#include "ui/search/Utf8Positions.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBlock>

namespace penmoor::ui {
namespace {

// Every tab page on the way from the box up to the window becomes its tab widget's current page.
void BringTabsToFront(QWidget* box)
{
    // A QTabWidget holds its pages in an inner QStackedWidget, so a widget whose parent is a stack
    // inside a tab widget is a tab page. Every level up to the window is checked, so nested tabs
    // all come forward.
    for (QWidget* page = box; page && page->parentWidget(); page = page->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
            tabs->setCurrentWidget(page);
    }
}

bool SelectInLine(QLineEdit* edit, std::size_t line, TextMatch match)
{
    if (line != 0)
        return false;
    const QString text = edit->text();
    // The start skips pictures sitting at the offset and the end leaves them out, so the selection
    // covers only the matched text.
    const int start = BlockPositionOf(text, match.offset, BlockEdge::Start);
    const int end = BlockPositionOf(text, match.offset + match.length, BlockEdge::End);
    edit->setSelection(start, end - start);
    return true;
}

bool SelectInMemo(QPlainTextEdit* memo, std::size_t line, TextMatch match)
{
    // The line is the paragraph number; a number past the last paragraph gives an invalid block
    // and false.
    const QTextBlock block = memo->document()->findBlockByNumber(static_cast<int>(line));
    if (!block.isValid())
        return false;
    const QString text = block.text();
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + BlockPositionOf(text, match.offset, BlockEdge::Start));
    cursor.setPosition(block.position() + BlockPositionOf(text, match.offset + match.length, BlockEdge::End),
                       QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    memo->ensureCursorVisible();
    return true;
}

}  // namespace

bool SelectMatchIn(QWidget* box, std::size_t line, TextMatch match)
{
    if (!box)
        return false;
    BringTabsToFront(box);
    box->setFocus();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(box))
        return SelectInMemo(memo, line, match);
    if (auto* combo = qobject_cast<QComboBox*>(box))
        return combo->lineEdit() && SelectInLine(combo->lineEdit(), line, match);
    if (auto* edit = qobject_cast<QLineEdit*>(box))
        return SelectInLine(edit, line, match);
    return false;
}

}  // namespace penmoor::ui
