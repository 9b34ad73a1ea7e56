#include "ui/editor/SceneTextEdit.h"

#include "ui/editor/RichTextBridge.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QWheelEvent>

#include <memory>

namespace penmoor::ui {
namespace {

// How many characters a key adds to the text, when it types any.
qsizetype TypedLength(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return 0;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Tab)
        return 1;
    qsizetype length = 0;
    for (const QChar c : text)
        if (c.isPrint())
            ++length;
    return length;
}

}  // namespace

SceneTextEdit::SceneTextEdit(QWidget* parent) : QTextEdit(parent)
{
    setObjectName(QStringLiteral("reEdit"));
    setAcceptRichText(true);
    setTabChangesFocus(false);
    // Arial with a character height of 16 pixels: 12 points at 96 pixels per inch.
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    document()->setDefaultFont(font);
    // A little paper around the text.
    document()->setDocumentMargin(12);
    SetZoom(1, 1);
}

qsizetype SceneTextEdit::Length() const
{
    return document()->characterCount() - 1;
}

qsizetype SceneTextEdit::Room() const
{
    const QTextCursor cursor = textCursor();
    return kMaxLength - (Length() - (cursor.selectionEnd() - cursor.selectionStart()));
}

void SceneTextEdit::SetZoom(int numerator, int denominator)
{
    if (numerator <= 0 || denominator <= 0)
        return;
    const double zoom = static_cast<double>(numerator) / denominator;
    // The layout measures fonts and pictures at the resolution of its paint device.
    const double dpi = viewport()->logicalDpiY() * zoom;
    const int dotsPerMeter = std::max(1, qRound(dpi / 0.0254));
    // Showing a scene applies the zoom each time: the same zoom costs no new layout.
    if (zoom == zoom_ && dotsPerMeter == zoomDevice_.dotsPerMeterY() &&
        document()->documentLayout()->paintDevice() == &zoomDevice_)
        return;
    zoom_ = zoom;
    zoomDevice_.setDotsPerMeterX(dotsPerMeter);
    zoomDevice_.setDotsPerMeterY(dotsPerMeter);
    document()->documentLayout()->setPaintDevice(&zoomDevice_);
    RichTextBridge::ShowIndents(*document(), zoom_);
    document()->markContentsDirty(0, document()->characterCount());
    viewport()->update();
    ensureCursorVisible();
}

void SceneTextEdit::ShowDocument(const RichDocument& rich)
{
    QTextDocument* shown = document();
    auto* fresh = new QTextDocument(this);
    fresh->setDefaultFont(shown->defaultFont());
    fresh->setDocumentMargin(shown->documentMargin());
    fresh->setDefaultTextOption(shown->defaultTextOption());
    fresh->setDefaultStyleSheet(shown->defaultStyleSheet());
    RichTextBridge::ShowIndents(*fresh, zoom_);  // the zoom the paragraphs are written at
    // Filled before it has a layout: a layout would follow every paragraph added.
    RichTextBridge::Fill(*fresh, rich);
    // No width until the text box gives it its own: a layout made now, at no width, would be
    // thrown away, and it would go on in the background.
    fresh->setPageSize(QSizeF(0, 0));
    fresh->documentLayout()->setPaintDevice(&zoomDevice_);
    Q_EMIT DocumentFilled(fresh);
    // The text box lays out what it shows once, at its width: the vertical scroll bar stays
    // where it is meanwhile (an empty page before has hidden it), and is hidden again only if
    // the new text turns out to need none. Otherwise the page would be laid out at the width
    // without the bar and again at the width with it.
    const Qt::ScrollBarPolicy policy = verticalScrollBarPolicy();
    if (policy == Qt::ScrollBarAsNeeded)
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The document the text box started with goes with setDocument; later ones are ours to delete.
    const bool ours = shown->parent() == this;
    setDocument(fresh);
    setVerticalScrollBarPolicy(policy);
    if (ours)
        delete shown;
    Q_EMIT DocumentReplaced();
}

void SceneTextEdit::InsertRich(const RichDocument& rich)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    cursor.beginEditBlock();
    RichTextBridge::Insert(cursor, rich);
    CutToMaxLength(cursor, start);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

void SceneTextEdit::CutToMaxLength(QTextCursor& cursor, int start)
{
    const qsizetype excess = Length() - kMaxLength;
    if (excess <= 0)
        return;
    const int end = cursor.position();
    const int keep = static_cast<int>(std::max<qsizetype>(start, end - excess));
    if (keep >= end)
        return;
    cursor.setPosition(keep);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    QApplication::beep();
}

bool SceneTextEdit::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && !menuKeys_.isEmpty()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (menuKeys_.contains(QKeySequence(key->keyCombination()))) {
            event->ignore();  // the shortcut goes to the menu
            return true;
        }
    }
    return QTextEdit::event(event);
}

void SceneTextEdit::keyPressEvent(QKeyEvent* event)
{
    // The zoom keys of every document program; they type nothing.
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    if (event->matches(QKeySequence::ZoomIn) || (control && event->key() == Qt::Key_Equal)) {
        Q_EMIT ZoomRequested(1);
        return;
    }
    if (event->matches(QKeySequence::ZoomOut)) {
        Q_EMIT ZoomRequested(-1);
        return;
    }
    if (control && event->key() == Qt::Key_0) {
        Q_EMIT ZoomRequested(0);
        return;
    }
    if (!event->text().isEmpty())
        Q_EMIT KeyTyped();
    const qsizetype typed = TypedLength(event);
    if (typed > 0 && !isReadOnly() && typed > Room()) {
        QApplication::beep();
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void SceneTextEdit::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        // The scene's own zoom, which scales the whole page, not the widget's font zoom.
        if (const int delta = event->angleDelta().y(); delta != 0)
            Q_EMIT ZoomRequested(delta > 0 ? 1 : -1);
        event->accept();
        return;
    }
    QTextEdit::wheelEvent(event);
}

void SceneTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const qsizetype room = Room();
    if (event->commitString().size() <= room) {
        QTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent trimmed(event->preeditString(), event->attributes());
    trimmed.setCommitString(event->commitString().left(std::max<qsizetype>(0, room)), event->replacementStart(),
                            event->replacementLength());
    QApplication::beep();
    QTextEdit::inputMethodEvent(&trimmed);
}

void SceneTextEdit::mousePressEvent(QMouseEvent* event)
{
    QTextEdit::mousePressEvent(event);
    Q_EMIT MousePressed();
}

bool SceneTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    if (!source)
        return false;
    // Files dropped on the text go to the window, which opens a dropped project.
    for (const QUrl& url : source->urls())
        if (url.isLocalFile())
            return false;
    return RichTextBridge::CanRead(*source) || QTextEdit::canInsertFromMimeData(source);
}

void SceneTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source || isReadOnly() || !canInsertFromMimeData(source))
        return;
    const CharFormat pasteFormat = RichTextBridge::FromCharFormat(currentCharFormat(), document()->defaultFont());
    if (std::optional<RichDocument> rich = RichTextBridge::FromMimeData(*source, pasteFormat)) {
        InsertRich(*rich);
        return;
    }
    if (!source->hasText())
        return;
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    cursor.beginEditBlock();
    cursor.insertText(source->text());
    CutToMaxLength(cursor, start);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

QMimeData* SceneTextEdit::createMimeDataFromSelection() const
{
    // Qt's own data lists a fixed set of formats, so its formats are copied into plain data.
    const std::unique_ptr<QMimeData> own(QTextEdit::createMimeDataFromSelection());
    auto* mime = new QMimeData;
    if (own)
        for (const QString& format : own->formats())
            mime->setData(format, own->data(format));
    if (textCursor().hasSelection())
        RichTextBridge::AddToMimeData(*mime, textCursor());
    return mime;
}

}  // namespace penmoor::ui
