#pragma once
// A scene's rich text: paragraphs of formatted runs, with pictures kept as data.
//
// Text inside runs is UTF-8. A tab is "\t" and a line break inside a paragraph is "\n"; paragraph
// ends are not stored as characters (a document is a list of paragraphs). Sizes and indents use the
// units RTF stores: half-points for font sizes, twips (1/1440 inch) for indents.
//
//   RichDocument document = ReadRtf(bytes);      // RichDocumentRtf.h
//   std::string rtf = WriteRtf(document);         // canonical layout, see RichDocumentRtf.h
//   std::string text = document.PlainText();      // paragraphs joined with CR LF

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace penmoor {

struct RgbColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const RgbColor&) const = default;
};

struct CharFormat {
    std::string fontName = "Arial";
    int sizeHalfPoints = 24;             // 24 = 12 points
    std::optional<RgbColor> color;       // none: the automatic text colour
    std::optional<RgbColor> background;  // none: no highlighting
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const CharFormat&) const = default;
};

// A picture as the RTF group that held it. Reading keeps the group's bytes, and writing puts them
// back unchanged; a picture made by the program (rtf empty) is written from its data.
struct Picture {
    std::string type;  // "png", "jpeg", "emf", "wmf", "dib", "bmp", "pict" or "" when unknown
    std::string data;  // the picture's bytes, decoded from the group's hex digits or \bin data
    int width = 0;     // \picw, \pich: in the picture's own units (pixels for bitmaps)
    int height = 0;
    int goalWidth = 0;  // \picwgoal, \pichgoal: shown size in twips, 0 when not given
    int goalHeight = 0;
    int scaleX = 100;  // \picscalex, \picscaley: percent
    int scaleY = 100;
    std::string rtf;  // the whole "{\pict ...}" group as read, or empty

    bool operator==(const Picture&) const = default;
};

// A stretch of text with one format, or one picture (then text is empty).
struct TextRun {
    std::string text;
    CharFormat format;
    std::optional<Picture> picture;

    bool operator==(const TextRun&) const = default;
};

enum class Alignment : std::uint8_t { Left, Right, Center, Justify };

enum class ListKind : std::uint8_t { None, Bullet, Numbered };

struct Paragraph {
    std::vector<TextRun> runs;
    Alignment alignment = Alignment::Left;
    ListKind list = ListKind::None;
    int firstIndent = 0;  // twips, relative to leftIndent; negative for a hanging indent
    int leftIndent = 0;
    int rightIndent = 0;

    // The paragraph's text: runs joined, pictures left out.
    std::string Text() const;
    bool operator==(const Paragraph&) const = default;
};

struct RichDocument {
    std::vector<Paragraph> paragraphs;

    // Paragraph texts joined with CR LF (no CR LF after the last); a line break inside a paragraph
    // becomes CR LF too, tabs stay tabs. UTF-8.
    std::string PlainText() const;

    // A document of one unformatted paragraph per line of the UTF-8 text (CR LF, LF or CR end a
    // line). PlainText() of the result gives the text back with CR LF line ends.
    static RichDocument FromPlainText(std::string_view utf8);

    bool operator==(const RichDocument&) const = default;
};

// Appends text to the paragraph in the given format, joining it to the last run when that run has
// the same format. Empty text adds nothing.
void AppendText(Paragraph& paragraph, std::string_view utf8, const CharFormat& format);

}  // namespace penmoor
