#pragma once
// Spell checking in a plain-text memo (the notes memo, the story bible's free-text memos): the
// same checker, switch, language and word lists as the scene editor, the red wavy underline drawn
// in the layout only (the memo's text and its modified state never change by it), and the misspelt
// word's items at the top of the memo's context menu.
//
// A memo that shows several documents in turn (the notes memo keeps the documents of recent notes)
// tells this through DocumentReplaced. Each document keeps its own underlines, so going back to one
// costs nothing unless a word's verdict may have changed meanwhile.

#include <QObject>
#include <QPoint>

class QMenu;
class QPlainTextEdit;
class QTextDocument;

namespace penmoor::ui {

class SceneSpelling;
class SpellHighlighter;

class MemoSpelling : public QObject {
    Q_OBJECT
  public:
    // Belongs to the memo.
    MemoSpelling(SceneSpelling& spelling, QPlainTextEdit& memo);

    // The memo's context menu for a point of its viewport; the caller owns it.
    QMenu* BuildContextMenu(const QPoint& viewportPoint);

  public Q_SLOTS:
    // The memo shows another document.
    void DocumentReplaced();

  private:
    // Underlines the shown document while checking is on, and takes them away when it is off.
    void Follow();
    SpellHighlighter* HighlighterOf(QTextDocument* document);
    void ShowContextMenu(const QPoint& viewportPoint);

    SceneSpelling& spelling_;
    QPlainTextEdit& memo_;
};

}  // namespace penmoor::ui
