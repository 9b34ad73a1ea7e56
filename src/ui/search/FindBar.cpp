/*
 * Finds and replaces in the scene being edited, as a bar above it. Refresh compiles the pattern
 * and rebuilds matches_, the start and end of every hit in the editor's own positions, from each
 * paragraph's UTF-8 text. Highlight, the count label, Find Next/Previous and the two replace
 * actions all read that list. Edits to the document only restart a short single-shot timer, and a
 * running timer means the positions may be stale. An event filter on the editor and both boxes
 * takes F3, Escape and Enter while the bar is shown. ConnectDocument must run again whenever the
 * editor swaps its document.
 */
#include "ui/search/FindBar.h"

#include "ui/editor/SceneTextEdit.h"
#include "ui/search/Utf8Positions.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace penmoor::ui {
namespace {

// Edits wait this long before the matches are recomputed, so a burst of typing costs one search.
constexpr int kRefreshDelayMs = 150;

const QColor kMatchColour(255, 236, 139);
const QColor kSelectedMatchColour(255, 165, 60);

// Shift is not excluded, so Shift+Enter and Shift+Escape still count as Enter and Escape.
bool IsKey(const QKeyEvent* key, int code)
{
    return key->key() == code && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool IsEnter(const QKeyEvent* key)
{
    return IsKey(key, Qt::Key_Return) || IsKey(key, Qt::Key_Enter);
}

QToolButton* AddButton(QWidget* parent, QLayout* layout, const char* name, const QString& text, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    layout->addWidget(button);
    return button;
}

}  // namespace

// Typing a pattern and toggling an option refresh at once; only edits to the scene go through the
// timer.
FindBar::FindBar(SceneTextEdit& edit, QWidget* parent) : QWidget(parent), edit_(edit)
{
    setObjectName(QStringLiteral("FindBar"));
    BuildControls();
    refreshTimer_ = new QTimer(this);
    refreshTimer_->setSingleShot(true);
    refreshTimer_->setInterval(kRefreshDelayMs);
    connect(refreshTimer_, &QTimer::timeout, this, &FindBar::Refresh);

    connect(edtFind, &QLineEdit::textChanged, this, &FindBar::Refresh);
    for (QCheckBox* box : {chkMatchCase, chkWholeWords, chkRegex})
        connect(box, &QCheckBox::toggled, this, &FindBar::Refresh);
    connect(btnFindNext, &QToolButton::clicked, this, &FindBar::FindNext);
    connect(btnFindPrevious, &QToolButton::clicked, this, &FindBar::FindPrevious);
    connect(btnCloseFind, &QToolButton::clicked, this, &FindBar::Close);
    connect(btnReplace, &QToolButton::clicked, this, &FindBar::ReplaceCurrent);
    connect(btnReplaceAll, &QToolButton::clicked, this, &FindBar::ReplaceAll);
    connect(&edit_, &QTextEdit::cursorPositionChanged, this, [this] {
        // While the text changed since the matches were found, their positions wait for the refresh.
        if (isVisible() && !refreshTimer_->isActive()) {
            // Re-highlighting moves the selected-match colour and the "n of m" count to whichever
            // match the caret now selects.
            Highlight();
            ShowCount();
        }
    });
    // The editor can put a new document in place; ConnectDocument moves the contentsChanged
    // connection to it.
    connect(&edit_, &SceneTextEdit::DocumentReplaced, this, &FindBar::ConnectDocument);
    ConnectDocument();

    // The editor is filtered too, so F3 and Escape work while writing in the scene; Enter there is
    // left alone (see eventFilter).
    for (QObject* watched : std::initializer_list<QObject*>{&edit_, edtFind, edtReplace})
        watched->installEventFilter(this);
    hide();
}

void FindBar::BuildControls()
{
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(6, 3, 6, 3);
    rows->setSpacing(3);

    auto* findRow = new QHBoxLayout;
    findRow->setSpacing(4);
    rows->addLayout(findRow);
    edtFind = new QLineEdit(this);
    edtFind->setObjectName(QStringLiteral("edtFind"));
    edtFind->setPlaceholderText(tr("Find"));
    edtFind->setClearButtonEnabled(true);
    edtFind->setMinimumWidth(220);
    findRow->addWidget(edtFind, 2);
    btnFindPrevious = AddButton(this, findRow, "btnFindPrevious", tr("Previous"), tr("Previous match (Shift+F3)"));
    btnFindNext = AddButton(this, findRow, "btnFindNext", tr("Next"), tr("Next match (F3)"));
    chkMatchCase = new QCheckBox(tr("Match &case"), this);
    chkMatchCase->setObjectName(QStringLiteral("chkMatchCase"));
    chkWholeWords = new QCheckBox(tr("&Whole words"), this);
    chkWholeWords->setObjectName(QStringLiteral("chkWholeWords"));
    chkRegex = new QCheckBox(tr("Regular e&xpression"), this);
    chkRegex->setObjectName(QStringLiteral("chkRegex"));
    for (QCheckBox* box : {chkMatchCase, chkWholeWords, chkRegex})
        findRow->addWidget(box);
    lblMatches = new QLabel(this);
    lblMatches->setObjectName(QStringLiteral("lblMatches"));
    lblMatches->setMinimumWidth(90);
    findRow->addWidget(lblMatches, 1);
    btnCloseFind = AddButton(this, findRow, "btnCloseFind", QStringLiteral("\u2715"), tr("Close (Esc)"));

    // The replace row is a widget of its own so that Open can show or hide it in one step.
    replaceRow_ = new QWidget(this);
    replaceRow_->setObjectName(QStringLiteral("replaceRow"));
    auto* replaceRow = new QHBoxLayout(replaceRow_);
    replaceRow->setContentsMargins(0, 0, 0, 0);
    replaceRow->setSpacing(4);
    edtReplace = new QLineEdit(replaceRow_);
    edtReplace->setObjectName(QStringLiteral("edtReplace"));
    edtReplace->setPlaceholderText(tr("Replace with"));
    edtReplace->setMinimumWidth(220);
    replaceRow->addWidget(edtReplace, 2);
    btnReplace = AddButton(replaceRow_, replaceRow, "btnReplace", tr("Replace"), tr("Replace this match"));
    btnReplaceAll =
        AddButton(replaceRow_, replaceRow, "btnReplaceAll", tr("Replace All"), tr("Replace every match in the scene"));
    replaceRow->addStretch(3);
    rows->addWidget(replaceRow_);
    replaceRow_->hide();
}

void FindBar::ConnectDocument()
{
    // Every connection from the old document to this bar goes first, so only the current document
    // can restart the timer.
    if (document_)
        disconnect(document_, nullptr, this, nullptr);
    document_ = edit_.document();
    // A hidden bar ignores edits; Open refreshes when it is shown again.
    connect(document_, &QTextDocument::contentsChanged, this, [this] {
        if (isVisible())
            refreshTimer_->start();
    });
    if (isVisible())
        Refresh();
}

void FindBar::OpenFind()
{
    Open(false);
}

void FindBar::OpenReplace()
{
    Open(true);
}

void FindBar::Open(bool withReplace)
{
    const QString selected = edit_.textCursor().selectedText();
    // A selection within one paragraph is what the author wants to find.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        edtFind->setText(selected);
    replaceRow_->setVisible(withReplace);
    show();
    edtFind->setFocus();
    edtFind->selectAll();
    Refresh();
}

// The pending refresh is stopped so it cannot paint the highlights again after they are cleared.
void FindBar::Close()
{
    hide();
    refreshTimer_->stop();
    edit_.setExtraSelections({});
    edit_.setFocus();
}

// Null both for an empty pattern (no error, blank label) and for an invalid one, whose message
// goes to patternError_; the reset lets a corrected pattern lose its red style.
std::optional<TextPattern> FindBar::CompilePattern()
{
    patternError_.reset();
    if (edtFind->text().isEmpty())
        return std::nullopt;
    const SearchOptions options{chkMatchCase->isChecked(), chkWholeWords->isChecked(), chkRegex->isChecked()};
    try {
        return TextPattern(edtFind->text().toStdString(), options);
    } catch (const PatternError& error) {
        patternError_ = QString::fromUtf8(error.what());
        return std::nullopt;
    }
}

// Each paragraph is searched on its own, so no match spans a paragraph break. Byte offsets from
// TextPattern are turned into UTF-16 offsets and added to the paragraph's position. With a
// paragraph at position 100 reading "café x", "x" is found at byte 6, which is UTF-16 offset 5,
// giving {105, 106}. SelectedMatch's binary search needs the list in position order.
void FindBar::Refresh()
{
    refreshTimer_->stop();
    pattern_ = CompilePattern();
    matches_.clear();
    if (pattern_) {
        for (QTextBlock block = edit_.document()->begin(); block.isValid(); block = block.next()) {
            const QByteArray text = block.text().toUtf8();
            const std::string_view view(text.constData(), static_cast<std::size_t>(text.size()));
            Utf8Positions positions(view);
            for (const TextMatch& match : pattern_->FindAll(view)) {
                const int start = block.position() + static_cast<int>(positions.Utf16Offset(match.offset));
                const int end = block.position() + static_cast<int>(positions.Utf16Offset(match.offset + match.length));
                matches_.push_back({start, end});
            }
        }
    }
    edtFind->setStyleSheet(patternError_ ? QStringLiteral("QLineEdit { background: #ffd6d6; }") : QString());
    lblMatches->setStyleSheet(patternError_ ? QStringLiteral("QLabel { color: #b00000; }") : QString());
    // Replace needs only a valid pattern, Replace All at least one match; neither works in a
    // read-only editor.
    const bool editable = !edit_.isReadOnly();
    btnReplace->setEnabled(editable && pattern_.has_value());
    btnReplaceAll->setEnabled(editable && !matches_.empty());
    Highlight();
    ShowCount();
}

// At most kMaxHighlighted matches are painted. characterCount() - 1 is the last valid position,
// and the loop stops at the first match ending past it, which can happen while an edit has
// shortened the text and the refresh still waits.
void FindBar::Highlight()
{
    const int selected = SelectedMatch();
    QList<QTextEdit::ExtraSelection> selections;
    const std::size_t shown = std::min(matches_.size(), kMaxHighlighted);
    const int end = edit_.document()->characterCount() - 1;
    selections.reserve(static_cast<qsizetype>(shown));
    for (std::size_t i = 0; i < shown && matches_[i].end <= end; ++i) {
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(edit_.document());
        selection.cursor.setPosition(matches_[i].start);
        selection.cursor.setPosition(matches_[i].end, QTextCursor::KeepAnchor);
        selection.format.setBackground(static_cast<int>(i) == selected ? kSelectedMatchColour : kMatchColour);
        selections.append(selection);
    }
    edit_.setExtraSelections(selections);
}

// A pattern error wins over everything; an empty pattern shows nothing; a selection equal to a
// match shows "k of n".
QString FindBar::CountText() const
{
    if (patternError_)
        return tr("Invalid pattern: %1").arg(*patternError_);
    if (!pattern_)
        return {};
    if (matches_.empty())
        return tr("No matches");
    const int selected = SelectedMatch();
    if (selected < 0)
        return matches_.size() == 1 ? tr("1 match") : tr("%1 matches").arg(matches_.size());
    return tr("%1 of %2").arg(selected + 1).arg(matches_.size());
}

void FindBar::ShowCount()
{
    lblMatches->setText(CountText());
}

// The binary search finds the first match starting at or after the selection's start, and the
// result counts only when the selection covers exactly that match; otherwise -1.
int FindBar::SelectedMatch() const
{
    const QTextCursor cursor = edit_.textCursor();
    const Match selection{cursor.selectionStart(), cursor.selectionEnd()};
    const auto found = std::lower_bound(matches_.begin(), matches_.end(), selection,
                                        [](const Match& a, const Match& b) { return a.start < b.start; });
    return found != matches_.end() && *found == selection ? static_cast<int>(found - matches_.begin()) : -1;
}

void FindBar::SelectMatch(std::size_t index)
{
    QTextCursor cursor = edit_.textCursor();
    cursor.setPosition(matches_[index].start);
    cursor.setPosition(matches_[index].end, QTextCursor::KeepAnchor);
    edit_.setTextCursor(cursor);
    edit_.ensureCursorVisible();
}

// The match list is also refreshed when the bar is hidden, so F3 from a menu searches the current
// text. Searching from the selection's end skips the match already selected, and the search wraps
// to the first. With matches at 10 and 40, a selection 10–15 goes to 40, and a caret at 45 wraps
// to 10.
void FindBar::FindNext()
{
    if (refreshTimer_->isActive() || !isVisible())
        Refresh();
    if (matches_.empty())
        return;
    const int from = edit_.textCursor().selectionEnd();
    const auto next =
        std::find_if(matches_.begin(), matches_.end(), [from](const Match& m) { return m.start >= from; });
    SelectMatch(next == matches_.end() ? 0 : static_cast<std::size_t>(next - matches_.begin()));
}

// The last match starting before the selection, found from the back. With starts 10, 40 and 70 and
// a selection starting at 50, previous points at 40 and rend() - previous - 1 = 3 - 1 - 1 = 1 is
// its forward index. With none before, the search wraps to the last.
void FindBar::FindPrevious()
{
    if (refreshTimer_->isActive() || !isVisible())
        Refresh();
    if (matches_.empty())
        return;
    const int before = edit_.textCursor().selectionStart();
    const auto previous =
        std::find_if(matches_.rbegin(), matches_.rend(), [before](const Match& m) { return m.start < before; });
    SelectMatch(previous == matches_.rend() ? matches_.size() - 1
                                            : static_cast<std::size_t>(matches_.rend() - previous - 1));
}

// A literal replacement is the text as typed. A regular-expression replacement needs the match as
// a byte offset and length within the whole paragraph's UTF-8 text, so the prefix and the matched
// part are converted to count their bytes.
QString FindBar::ReplacementFor(const Match& match) const
{
    const QString replacement = edtReplace->text();
    if (!pattern_ || !pattern_->Options().regex)
        return replacement;
    const QTextBlock block = edit_.document()->findBlock(match.start);
    const QString text = block.text();
    const int start = match.start - block.position();
    const QByteArray before = text.left(start).toUtf8();
    const QByteArray matched = text.mid(start, match.end - match.start).toUtf8();
    const QByteArray whole = text.toUtf8();
    const std::string_view view(whole.constData(), static_cast<std::size_t>(whole.size()));
    const TextMatch inText{static_cast<std::size_t>(before.size()), static_cast<std::size_t>(matched.size())};
    return QString::fromStdString(pattern_->Replacement(view, inText, replacement.toStdString()));
}

// Only a selection that is exactly a match is replaced; otherwise the press just selects the next
// match, and a second press replaces it.
void FindBar::ReplaceCurrent()
{
    if (edit_.isReadOnly())
        return;
    if (refreshTimer_->isActive())
        Refresh();
    const int index = SelectedMatch();
    if (index < 0) {
        FindNext();
        return;
    }
    const Match match = matches_[static_cast<std::size_t>(index)];
    const QString replacement = ReplacementFor(match);
    // A replacement that would take the scene past kMaxLength is refused with a beep and changes
    // nothing.
    if (edit_.Length() - (match.end - match.start) + replacement.size() > SceneTextEdit::kMaxLength) {
        QApplication::beep();
        return;
    }
    // The cursor's format at start + 1 is that of the match's first character, so the inserted
    // text keeps the matched text's formatting instead of what precedes it.
    QTextCursor format(edit_.document());
    format.setPosition(match.start + 1);
    // The edit block begins on the caret's cursor, so that undo puts the caret back here.
    QTextCursor cursor = edit_.textCursor();
    cursor.beginEditBlock();
    cursor.insertText(replacement, format.charFormat());
    cursor.endEditBlock();
    edit_.setTextCursor(cursor);
    // Refreshing before FindNext makes the next match be looked for after the inserted text, at
    // the new positions.
    Refresh();
    FindNext();
}

void FindBar::ReplaceAll()
{
    if (edit_.isReadOnly())
        return;
    // Refreshed unconditionally, since the replacements need positions that match the text as it
    // is now.
    Refresh();
    if (matches_.empty())
        return;
    // Every replacement is made from the text as it was, before anything is changed.
    std::vector<QString> replacements;
    replacements.reserve(matches_.size());
    qsizetype growth = 0;
    for (const Match& match : matches_) {
        replacements.push_back(ReplacementFor(match));
        growth += replacements.back().size() - (match.end - match.start);
    }
    // The whole growth is checked before anything changes, so the scene is either all replaced or
    // untouched.
    if (edit_.Length() + growth > SceneTextEdit::kMaxLength) {
        QApplication::beep();
        lblMatches->setText(tr("The scene would grow too long"));
        return;
    }
    const std::size_t count = matches_.size();
    // Where the caret comes to stand: moved by the replacements before it, at the start of one it was in.
    const int caret = edit_.textCursor().position();
    int caretAfter = caret;
    // Matches at {5,8} and {20,25} become 1 and 10 characters long. A caret at 30 moves by -2,
    // then +5, ending at 33. A caret at 22 is inside the second match, so it lands at that match's
    // shifted start, 20 + (20 - 22) = 18.
    for (std::size_t i = 0; i < count && matches_[i].start < caret; ++i) {
        const int shift = static_cast<int>(replacements[i].size()) - (matches_[i].end - matches_[i].start);
        caretAfter = matches_[i].end <= caret ? caretAfter + shift : matches_[i].start + (caretAfter - caret);
        if (matches_[i].end > caret)
            break;
    }
    QTextCursor cursor = edit_.textCursor();
    // One edit block, so a single undo takes back every replacement.
    cursor.beginEditBlock();
    // From the last match back, so the positions of the others still hold.
    for (std::size_t i = count; i-- > 0;) {
        QTextCursor format(edit_.document());
        format.setPosition(matches_[i].start + 1);
        const QTextCharFormat charFormat = format.charFormat();
        cursor.setPosition(matches_[i].start);
        cursor.setPosition(matches_[i].end, QTextCursor::KeepAnchor);
        cursor.insertText(replacements[i], charFormat);
    }
    cursor.endEditBlock();
    // The caret goes to the place computed from the unchanged text, not where the last insertion
    // left it.
    cursor.setPosition(caretAfter);
    edit_.setTextCursor(cursor);
    Refresh();
    // Set after Refresh, whose count would otherwise overwrite it.
    lblMatches->setText(count == 1 ? tr("1 replaced") : tr("%1 replaced").arg(count));
}

// A ShortcutOverride for F3, Escape or Enter is accepted, so the key comes back as a KeyPress to
// this filter instead of firing a window shortcut. The KeyPress then does the work. Enter counts
// only in the two boxes, so Enter in the scene still breaks a paragraph. Enter in the replace box
// replaces; Shift with F3 or Enter goes back.
bool FindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (!isVisible() || (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress))
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool shift = key->modifiers() & Qt::ShiftModifier;
    const bool f3 = key->key() == Qt::Key_F3 && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool escape = IsKey(key, Qt::Key_Escape);
    const bool enter = watched != &edit_ && IsEnter(key);
    if (!f3 && !escape && !enter)
        return QWidget::eventFilter(watched, event);
    // Taken before the window's shortcuts (F3 opens the character organiser elsewhere).
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (escape)
        Close();
    else if (enter && watched == edtReplace)
        ReplaceCurrent();
    else if (shift)
        FindPrevious();
    else
        FindNext();
    return true;
}

}  // namespace penmoor::ui
