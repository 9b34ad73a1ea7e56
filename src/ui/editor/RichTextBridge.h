#pragma once
// The one place where the ui meets rich text: the core's RichDocument <-> QTextDocument.
//
// Mapping:
//   paragraph          one QTextBlock; alignment, and indents kept in twips as block properties
//                      (the shown margins follow from them and the zoom, see ShowIndents)
//   bullet / numbered  a QTextList (disc / decimal) over a run of neighbouring paragraphs
//   run                text with an explicit QTextCharFormat: family, point size, weight, italic,
//                      underline, and foreground / background only when the run has them
//   line break, tab    U+2028 and "\t" inside the block
//   picture            an image (QTextImageFormat) whose properties keep the picture's original
//                      bytes and RTF group, so it is written back unchanged; the shown image is a
//                      resource of the document (a placeholder for formats Qt cannot draw)
//
// Nothing else in the ui reads or writes rich text.

#include "core/editor/RichDocument.h"

#include <QTextCharFormat>

#include <optional>

class QMimeData;
class QTextCursor;
class QTextDocument;
class QTextBlockFormat;
class QFont;

namespace penmoor::ui {

class RichTextBridge {
  public:
    // Replaces everything in target with source, as one step that clears the undo history.
    static void Fill(QTextDocument& target, const RichDocument& source);

    // Inserts source at the cursor (replacing its selection) as one undo step. The first
    // paragraph joins the paragraph at the cursor, as pasting does.
    static void Insert(QTextCursor& cursor, const RichDocument& source);

    // The whole document.
    static RichDocument Read(const QTextDocument& source);
    // The cursor's selection (nothing when it has none).
    static RichDocument ReadSelection(const QTextCursor& cursor);

    // The document's shown indents follow its zoom ratio: Qt scales fonts and pictures with the
    // layout's paint device but takes paragraph margins as pixels. Sets the ratio kept in the
    // document and re-computes the margins of the paragraphs that have indents or lists.
    static void ShowIndents(QTextDocument& document, double zoom);
    static double Zoom(const QTextDocument& document);

    // Character formats both ways. A format without a family or size takes the given font's.
    static QTextCharFormat ToCharFormat(const CharFormat& format);
    static CharFormat FromCharFormat(const QTextCharFormat& format, const QFont& defaultFont);

    // Paragraph attributes of a block format, for the format controls.
    static Alignment AlignmentOf(const QTextBlockFormat& format);
    static Qt::Alignment ToQtAlignment(Alignment alignment);

    // Sets a paragraph's indents (twips) and shows them at the document's zoom; a list paragraph
    // is shown with room for its marker.
    static void SetIndents(QTextCursor& cursor, int firstIndent, int leftIndent, int rightIndent);

    // Clipboard and drag and drop. What is pasted keeps only what a scene document can store:
    // RTF (from this editor or a word processor) keeps all of that; HTML (from a browser) keeps
    // bold, italic, underline, alignment and lists, and takes font, size and colours from
    // pasteFormat, the format at the caret; an image becomes a PNG picture. Nothing when the data
    // holds none of these (plain text is pasted as text).
    static std::optional<RichDocument> FromMimeData(const QMimeData& data, const CharFormat& pasteFormat);
    static bool CanRead(const QMimeData& data);
    // Adds the selection as RTF to data made from it, for word processors and this editor.
    static void AddToMimeData(QMimeData& data, const QTextCursor& selection);

    // Makes the paragraphs of the cursor's selection bullet or numbered paragraphs, with the usual
    // hanging indent, or (None) plain paragraphs without indent.
    static void SetList(QTextCursor& cursor, ListKind kind);

    // Number of characters a document takes in the editor: its text, one per picture and one per
    // paragraph break.
    static qsizetype Length(const RichDocument& document);
};

}  // namespace penmoor::ui
