/*
 * Joins and splits paragraph text. PlainText and FromPlainText convert between paragraphs and CR
 * LF text, and AppendText merges equally formatted text into the last run.
 */
#include "core/editor/RichDocument.h"

namespace penmoor {

std::string Paragraph::Text() const
{
    std::string text;
    for (const TextRun& run : runs)
        text += run.text;
    return text;
}

std::string RichDocument::PlainText() const
{
    std::string text;
    // Example: paragraphs "a\nb" and "c" give "a\r\nb\r\nc". Picture runs have empty text and add
    // nothing.
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        for (const TextRun& run : paragraphs[i].runs) {
            // Whole stretches between line breaks at once: most runs have none.
            std::string_view rest = run.text;
            for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
                text += rest.substr(0, end);
                text += "\r\n";
                rest.remove_prefix(end + 1);
            }
            text += rest;
        }
    }
    return text;
}

RichDocument RichDocument::FromPlainText(std::string_view utf8)
{
    RichDocument document;
    const CharFormat format;
    std::size_t start = 0;
    // A paragraph is closed at every line end and at the end of the input, so "a\r\n" gives "a"
    // and an empty paragraph, and PlainText returns "a\r\n" again.
    for (std::size_t i = 0;; ++i) {
        if (i == utf8.size() || utf8[i] == '\r' || utf8[i] == '\n') {
            Paragraph& paragraph = document.paragraphs.emplace_back();
            AppendText(paragraph, utf8.substr(start, i - start), format);
            if (i == utf8.size())
                break;
            if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    // Without this, empty input would leave one empty paragraph.
    if (utf8.empty())
        document.paragraphs.clear();
    return document;
}

void AppendText(Paragraph& paragraph, std::string_view utf8, const CharFormat& format)
{
    // Empty lines therefore become paragraphs with no runs.
    if (utf8.empty())
        return;
    if (!paragraph.runs.empty()) {
        TextRun& last = paragraph.runs.back();
        // A picture run is never extended, even when its format matches.
        if (!last.picture && last.format == format) {
            last.text += utf8;
            return;
        }
    }
    paragraph.runs.push_back(TextRun{std::string(utf8), format, std::nullopt});
}

}  // namespace penmoor
