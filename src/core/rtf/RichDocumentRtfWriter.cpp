// The canonical RTF of a RichDocument: a fixed two-line prologue, one line per paragraph, and a
// closing brace. Body lines start from the reset formatting and return to it before "\par", so a
// reader that keeps no formatting state per group (the book converter) sees the same text.

#include "core/rtf/RichDocumentRtf.h"
#include "core/text/Windows1252.h"

#include <algorithm>
#include <string_view>

namespace penmoor {
namespace {

// Every line the writer ends, in the prologue and the body, ends with CR LF. A line end after a
// control word also ends that word, which is why delimit_ is cleared after one.
constexpr std::string_view kLineEnd = "\r\n";

// Decodes one UTF-8 sequence at text[i]; malformed bytes are taken as Windows-1252 bytes.
char32_t NextCodePoint(std::string_view text, std::size_t& i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    // The lead byte gives the sequence length and its payload bits: 110xxxxx for two bytes,
    // 1110xxxx for three, 11110xxx for four. A continuation byte, or 0xF8 and above, leaves length
    // 0.
    int length = 0;
    char32_t value = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    }
    // A lead byte with no valid length, or whose sequence would run past the end, stands alone as
    // one Windows-1252 byte. Only that byte is consumed, so the next call starts on the byte after
    // it.
    if (length == 0 || i + length > text.size()) {
        ++i;
        return text::CodePointOf(lead);
    }
    // Each continuation byte adds six bits: for "é" as C3 A9, 0x03 shifted left by six and or'd
    // with 0x29 gives 0xE9. A byte that is not 10xxxxxx makes the lead a lone Windows-1252 byte
    // again.
    for (int k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return text::CodePointOf(lead);
        }
        value = (value << 6) | (c & 0x3F);
    }
    i += length;
    return value;
}

// Builds the whole RTF in out_ in two passes. CollectTables gathers the font and colour tables
// from every run, then the paragraphs are written with indexes into those tables. One writer
// serves one Write call, since Write moves out_ away and the tables are never cleared.
class RtfWriter {
  public:
    explicit RtfWriter(const RichDocument& document) : document_(document) {}

    std::string Write()
    {
        // The tables must be complete before the prologue writes them and before any run refers to
        // one of their indexes.
        CollectTables();
        WritePrologue();
        for (const Paragraph& paragraph : document_.paragraphs)
            WriteParagraph(paragraph);
        // The closing brace of the outermost group, then a blank line.
        out_ += "}";
        out_ += kLineEnd;
        out_ += kLineEnd;
        return std::move(out_);
    }

  private:
    void CollectTables()
    {
        // The default format's font goes first so that it is \f0, the font that \deff0 names.
        fonts_.push_back(CharFormat{}.fontName);
        for (const Paragraph& paragraph : document_.paragraphs) {
            if (paragraph.list == ListKind::Bullet)
                hasBullets_ = true;
            for (const TextRun& run : paragraph.runs) {
                // Fonts and colours are each kept once, in order of first use; an empty colour
                // slot adds nothing.
                if (std::find(fonts_.begin(), fonts_.end(), run.format.fontName) == fonts_.end())
                    fonts_.push_back(run.format.fontName);
                for (const auto& color : {run.format.color, run.format.background})
                    if (color && std::find(colors_.begin(), colors_.end(), *color) == colors_.end())
                        colors_.push_back(*color);
            }
        }
        // The Symbol font is added last, and only when some paragraph is bulleted, so the indexes
        // of the text fonts do not move: with fonts_ {default, Arial} it becomes \f2.
        if (hasBullets_) {
            symbolFont_ = static_cast<int>(fonts_.size());
            fonts_.push_back("Symbol");
        }
    }

    void WritePrologue()
    {
        out_ += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl";
        for (std::size_t i = 0; i < fonts_.size(); ++i) {
            out_ += "{\\f" + std::to_string(i) + "\\fnil\\fcharset";
            // Only the Symbol font is written with \fcharset2, the symbol character set, and every
            // other font with 0. The space after the number ends the control word before the name
            // starts.
            out_ += static_cast<int>(i) == symbolFont_ ? "2 " : "0 ";
            WriteFontName(fonts_[i]);
            out_ += ";}";
        }
        out_ += "}";
        out_ += kLineEnd;
        // Entry 0 of the colour table is left empty as the automatic colour, which is why
        // ColorIndex adds one to a colour's position.
        out_ += "{\\colortbl ;";
        for (const RgbColor& color : colors_) {
            out_ += "\\red" + std::to_string(color.red) + "\\green" + std::to_string(color.green) + "\\blue" +
                    std::to_string(color.blue) + ";";
        }
        out_ += "}{\\*\\generator Penmoor;}\\viewkind4\\uc1";
        out_ += kLineEnd;
    }

    // A font name is text too: escaped like text, without the characters that end it.
    void WriteFontName(std::string_view name)
    {
        std::string clean;
        for (char c : name)
            if (c != ';' && c != '{' && c != '}' && c != '\\' && c != '\t' && c != '\n')
                clean += c;
        // It is cleared before because "\fcharsetN " already ends with a space. It is cleared
        // after because the ";" that follows ends any word the name produced.
        delimit_ = false;
        WriteText(clean);
        delimit_ = false;
    }

    // CollectTables put every run's font into fonts_, so the position found is that font's \fN
    // number in the prologue's table.
    int FontIndex(const std::string& name) const
    {
        return static_cast<int>(std::find(fonts_.begin(), fonts_.end(), name) - fonts_.begin());
    }

    // No colour gives index 0, the automatic entry; otherwise the result is the table position
    // plus one, so with colors_ {red, blue}, blue is 2.
    int ColorIndex(const std::optional<RgbColor>& color) const
    {
        if (!color)
            return 0;
        return static_cast<int>(std::find(colors_.begin(), colors_.end(), *color) - colors_.begin()) + 1;
    }

    // Words are written without their delimiter. delimit_ records that one is owed, and Literal
    // pays it with a space only when plain text comes next.
    void Word(std::string_view word)
    {
        out_ += '\\';
        out_ += word;
        delimit_ = true;
    }

    // The parameter follows the letters directly, so "fi" with -360 writes \fi-360.
    void Word(std::string_view word, int parameter)
    {
        Word(word);
        out_ += std::to_string(parameter);
    }

    void WriteParagraph(const Paragraph& paragraph)
    {
        // After the reset, the words that follow only need to name what differs from the defaults:
        // zero indents and left alignment write nothing.
        Word("pard");
        Word("plain");
        // The table is indexed by the alignment's numeric value; index 0, left, is never written.
        static constexpr std::string_view kAlignments[] = {"ql", "qr", "qc", "qj"};
        if (paragraph.alignment != Alignment::Left)
            Word(kAlignments[static_cast<int>(paragraph.alignment)]);
        if (paragraph.firstIndent != 0)
            Word("fi", paragraph.firstIndent);
        if (paragraph.leftIndent != 0)
            Word("li", paragraph.leftIndent);
        if (paragraph.rightIndent != 0)
            Word("ri", paragraph.rightIndent);
        WriteListLabel(paragraph);
        // After \plain the writer takes the state to be the default CharFormat, so the first run
        // writes only the words where its format differs from it.
        state_ = CharFormat{};
        for (const TextRun& run : paragraph.runs) {
            SwitchFormat(run.format);
            if (run.picture)
                WritePicture(*run.picture);
            else
                WriteText(run.text);
        }
        SwitchFormat(CharFormat{});
        Word("par");
        out_ += kLineEnd;
        delimit_ = false;
    }

    // number_ counts consecutive numbered paragraphs. A plain or bulleted paragraph sets it back,
    // so numbered, numbered, plain, numbered are labelled 1, 2, 1.
    void WriteListLabel(const Paragraph& paragraph)
    {
        if (paragraph.list == ListKind::None) {
            number_ = 0;
            return;
        }
        if (paragraph.list == ListKind::Bullet) {
            number_ = 0;
            const std::string font = std::to_string(symbolFont_);
            // The \pntext group holds the label as text, the Symbol font byte and a tab, and the
            // \*\pn group describes the same label as a list level.
            out_ += "{\\pntext\\f" + font + "\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf" + font + "\\pnindent0{\\pntxtb\\'b7}}";
        } else {
            ++number_;
            // The number is written both as text in \pntext and as \pnstart, so both ways of
            // reading the label give the same number.
            out_ += "{\\pntext\\f0 " + std::to_string(number_) +
                    ".\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart" + std::to_string(number_) +
                    "\\pndec{\\pntxta.}}";
        }
        // Both labels end in a brace, which needs no delimiter.
        delimit_ = false;
    }

    // Writes the words that take the state from the current format to the wanted one.
    void SwitchFormat(const CharFormat& wanted)
    {
        // Only the properties that differ are written. Bold, italic and underline are switched off
        // by their own words, because the state may have them on.
        if (wanted.fontName != state_.fontName)
            Word("f", FontIndex(wanted.fontName));
        if (wanted.sizeHalfPoints != state_.sizeHalfPoints)
            Word("fs", wanted.sizeHalfPoints);
        if (wanted.color != state_.color)
            Word("cf", ColorIndex(wanted.color));
        if (wanted.background != state_.background)
            Word("highlight", ColorIndex(wanted.background));
        if (wanted.bold != state_.bold)
            Word(wanted.bold ? "b" : "b0");
        if (wanted.italic != state_.italic)
            Word(wanted.italic ? "i" : "i0");
        if (wanted.underline != state_.underline)
            Word(wanted.underline ? "ul" : "ulnone");
        state_ = wanted;
    }

    void Literal(char c)
    {
        // A space directly after a control word would be taken as its delimiter and dropped. So
        // one space is written here before any literal that follows a word, a space included.
        if (delimit_) {
            out_ += ' ';
            delimit_ = false;
        }
        out_ += c;
    }

    void Escape(std::string_view escaped)
    {
        out_ += escaped;
        delimit_ = false;
    }

    void WriteText(std::string_view text)
    {
        static constexpr char kHex[] = "0123456789abcdef";
        std::size_t i = 0;
        while (i < text.size()) {
            const char32_t c = NextCodePoint(text, i);
            // Braces and backslashes are escaped, and tab and line feed become \tab and \line.
            // Curly quotes become their control words before the code-page lookup, so they never
            // come out as \'hh.
            switch (c) {
            case '\\':
                Escape("\\\\");
                continue;
            case '{':
                Escape("\\{");
                continue;
            case '}':
                Escape("\\}");
                continue;
            case '\t':
                Word("tab");
                continue;
            case '\n':
                Word("line");
                continue;
            case 0x2018:
                Word("lquote");
                continue;
            case 0x2019:
                Word("rquote");
                continue;
            case 0x201C:
                Word("ldblquote");
                continue;
            case 0x201D:
                Word("rdblquote");
                continue;
            default:
                break;
            }
            // Carriage returns and the other control characters below 0x20 are dropped.
            if (c < 0x20)
                continue;  // other control characters have no place in text
            if (c < 0x80) {
                Literal(static_cast<char>(c));
                continue;
            }
            // A character that Windows-1252 holds is written as \'hh with its byte in lower-case
            // hex; ByteFor gives 0 for every other character.
            const unsigned char byte = text::ByteFor(c);
            if (byte != 0) {
                const char escaped[] = {'\\', '\'', kHex[byte >> 4], kHex[byte & 15]};
                Escape(std::string_view(escaped, 4));
                continue;
            }
            // Above U+FFFF the character goes as a UTF-16 surrogate pair: U+1F600 gives v =
            // 0xF600, so the halves are 0xD83D and 0xDE00.
            if (c > 0xFFFF) {
                const char32_t v = c - 0x10000;
                WriteUnicodeUnit(0xD800 + (v >> 10));
                WriteUnicodeUnit(0xDC00 + (v & 0x3FF));
            } else {
                WriteUnicodeUnit(c);
            }
        }
    }

    void WriteUnicodeUnit(char32_t unit)
    {
        // RTF takes a signed 16-bit number.
        const int value = unit > 32767 ? static_cast<int>(unit) - 65536 : static_cast<int>(unit);
        out_ += "\\u" + std::to_string(value) + "?";
        delimit_ = false;
    }

    void WritePicture(const Picture& picture)
    {
        if (!picture.rtf.empty()) {
            // Back exactly as read: a line end in it may be what ends a control word.
            out_ += picture.rtf;
            delimit_ = false;
            return;
        }
        static constexpr std::string_view kTypes[][2] = {
            {"png", "pngblip"}, {"jpeg", "jpegblip"}, {"emf", "emfblip"}, {"wmf", "wmetafile8"}, {"dib", "dibitmap0"}};
        // Without stored RTF the group is built from the fields: the type word from kTypes, sizes
        // only when positive, and scales only when not the default 100. A type not in kTypes
        // writes no type word.
        out_ += "{\\pict";
        for (const auto& [type, word] : kTypes)
            if (picture.type == type)
                Word(word);
        if (picture.width > 0)
            Word("picw", picture.width);
        if (picture.height > 0)
            Word("pich", picture.height);
        if (picture.goalWidth > 0)
            Word("picwgoal", picture.goalWidth);
        if (picture.goalHeight > 0)
            Word("pichgoal", picture.goalHeight);
        if (picture.scaleX != 100)
            Word("picscalex", picture.scaleX);
        if (picture.scaleY != 100)
            Word("picscaley", picture.scaleY);
        // The space ends the last control word, so the first hex digit is not read as part of its
        // parameter.
        out_ += ' ';
        static constexpr char kHex[] = "0123456789abcdef";
        // Each data byte becomes two lower-case hex digits, high nibble first.
        for (char c : picture.data) {
            const auto byte = static_cast<unsigned char>(c);
            out_ += kHex[byte >> 4];
            out_ += kHex[byte & 15];
        }
        out_ += '}';
        delimit_ = false;
    }

    const RichDocument& document_;
    std::string out_;
    // The font table in \fN order.
    std::vector<std::string> fonts_;
    // The colour table; a colour's \cf number is its position plus one.
    std::vector<RgbColor> colors_;
    bool hasBullets_ = false;
    // The \f number of the Symbol font, or -1 while no paragraph is bulleted.
    int symbolFont_ = -1;
    int number_ = 0;
    // The character format the output has reached; SwitchFormat writes only the differences from
    // it.
    CharFormat state_;
    // True when the last thing written is a control word that is still owed its delimiter.
    bool delimit_ = false;
};

}  // namespace

// Each call uses a new writer, since a writer's tables and output serve one document once.
std::string WriteRtf(const RichDocument& document)
{
    return RtfWriter(document).Write();
}

}  // namespace penmoor
