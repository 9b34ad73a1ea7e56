#pragma once
// The scene's text box reEdit: a QTextEdit with a maximum length, a zoom that scales everything
// the document shows, and a clipboard that goes through the rich-text bridge (so what is pasted
// is only what a scene document can store).

#include "core/editor/RichDocument.h"

#include <QImage>
#include <QTextEdit>

namespace penmoor::ui {

class SceneTextEdit : public QTextEdit {
    Q_OBJECT
  public:
    static constexpr qsizetype kMaxLength = 524287;

    explicit SceneTextEdit(QWidget* parent = nullptr);

    // Characters in the document (a paragraph break counts one). O(1).
    qsizetype Length() const;
    // Room left for new text in place of the selection.
    qsizetype Room() const;

    // Shows the document at numerator/denominator of its size: fonts, pictures, list and
    // paragraph indents all scale, and the caret stays right.
    void SetZoom(int numerator, int denominator);
    // Empty space left and right of the text, which keeps lines short in distraction-free writing.
    void SetSideMargins(int pixels) { setViewportMargins(pixels, 0, pixels, 0); }
    double ZoomRatio() const { return zoom_; }

    // Keys that belong to the window's menu even while the editor has the focus (some platforms
    // bind Ctrl+E or Ctrl+U to editing keys of their own).
    void SetMenuKeys(const QList<QKeySequence>& keys) { menuKeys_ = keys; }

    // Shows a whole document in place of the one shown, with an empty undo history, the caret at
    // its start and the document's settings (font, margin, zoom) as before. The document is built
    // apart from the view and handed over in one step, so that it is laid out once, not again
    // after every paragraph.
    void ShowDocument(const RichDocument& document);

    // Inserts rich text at the caret in place of the selection, cut to the room left.
    void InsertRich(const RichDocument& document);

  Q_SIGNALS:
    // A key that types a character (Enter, Backspace and Tab included) was pressed.
    void KeyTyped();
    void MousePressed();
    // Ctrl+plus, Ctrl+minus, Ctrl+0 or Ctrl+wheel: +1 larger, -1 smaller, 0 back to 100 %.
    void ZoomRequested(int step);
    // ShowDocument filled a new QTextDocument that is neither shown nor laid out yet: what
    // draws into the layout (the spelling underline) does its work on it here, so that the text
    // is laid out once, with it.
    void DocumentFilled(QTextDocument* document);
    // ShowDocument put a new QTextDocument in the old one's place: what was connected to the
    // old one must connect to document() again.
    void DocumentReplaced();

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

  private:
    // Removes what an insertion from start to the caret put beyond the maximum length.
    void CutToMaxLength(QTextCursor& cursor, int start);

    QImage zoomDevice_{1, 1, QImage::Format_RGB32};
    double zoom_ = 1.0;
    QList<QKeySequence> menuKeys_;
};

}  // namespace penmoor::ui
