/*
 * Adds spell underlining to a plain-text memo through a SpellHighlighter kept as a direct child of
 * each QTextDocument the memo shows, and puts the checker's word items into the memo's own context
 * menu. Follow runs at construction, on every CheckingChanged and on DocumentReplaced. When
 * checking is off or no dictionary is loaded, it detaches the highlighter. When checking is on, it
 * attaches the highlighter, or rehighlights when the highlighter's recorded generation differs
 * from the checker's.
 */
#include "ui/editor/MemoSpelling.h"

#include "ui/editor/SceneSpelling.h"
#include "ui/editor/SpellHighlighter.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace penmoor::ui {

MemoSpelling::MemoSpelling(SceneSpelling& spelling, QPlainTextEdit& memo)
    : QObject(&memo), spelling_(spelling), memo_(memo)
{
    setObjectName(QStringLiteral("memoSpelling"));
    // A custom policy, so the memo's standard menu is only built in BuildContextMenu with the
    // spelling items added.
    memo_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&memo_, &QWidget::customContextMenuRequested, this, &MemoSpelling::ShowContextMenu);
    connect(&spelling_, &SceneSpelling::CheckingChanged, this, &MemoSpelling::Follow);
    Follow();
}

void MemoSpelling::DocumentReplaced()
{
    Follow();
}

SpellHighlighter* MemoSpelling::HighlighterOf(QTextDocument* document)
{
    // Made for the document and kept with it, so its underlines stay while another one is shown.
    auto* highlighter = document->findChild<SpellHighlighter*>(QString(), Qt::FindDirectChildrenOnly);
    // At most one highlighter per document: an existing child is reused, otherwise one is made
    // with the document as parent.
    return highlighter ? highlighter : new SpellHighlighter(spelling_.Checker(), document);
}

void MemoSpelling::Follow()
{
    QTextDocument* document = memo_.document();
    // Checking needs both the switch and a loaded dictionary; either missing counts as off.
    const bool on = spelling_.IsOn() && spelling_.Checker().Dictionary().IsLoaded();
    auto* highlighter = document->findChild<SpellHighlighter*>(QString(), Qt::FindDirectChildrenOnly);
    if (!on) {
        if (highlighter && highlighter->document())
            highlighter->setDocument(nullptr);  // takes its underlines away
        return;
    }
    highlighter = HighlighterOf(document);
    // Attaching checks the whole document, so the generation is only recorded.
    if (!highlighter->document()) {
        highlighter->setDocument(document);  // checks the whole document
        highlighter->SetCheckedAt(spelling_.Generation());
    } else if (highlighter->CheckedAt() != spelling_.Generation()) {
        highlighter->rehighlight();
        highlighter->SetCheckedAt(spelling_.Generation());
    }
}

QMenu* MemoSpelling::BuildContextMenu(const QPoint& viewportPoint)
{
    QMenu* menu = memo_.createStandardContextMenu(memo_.viewport()->mapToGlobal(viewportPoint));
    menu->setObjectName(QStringLiteral("popMemoSpelling"));
    // The cursor at the clicked point tells AddWordItems which word was hit; the lambda lets its
    // items move the memo's caret.
    spelling_.AddWordItems(*menu, memo_.cursorForPosition(viewportPoint),
                           [this](const QTextCursor& caret) { memo_.setTextCursor(caret); });
    return menu;
}

void MemoSpelling::ShowContextMenu(const QPoint& viewportPoint)
{
    QMenu* menu = BuildContextMenu(viewportPoint);
    // The menu is owned here and freed when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // popup does not block, unlike exec.
    menu->popup(memo_.viewport()->mapToGlobal(viewportPoint));
}

}  // namespace penmoor::ui
