/*
 * Splits text into lines at CR LF, lone CR or lone LF, and joins lines back with CR LF after each.
 * Both splitting and normalizing go through one line walker, so the two agree on where lines end.
 */
#include "core/publish/TextLines.h"

namespace penmoor {
namespace {

// Calls line(text) for every line of the text.
template <class Line> void ForEachLine(std::string_view text, Line line)
{
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            line(text.substr(start));
            return;
        }
        line(text.substr(start, end - start));
        start = end + 1;
        // CR LF counts as one break; any other CR or LF ends a line by itself, so "a\r\r\nb" gives
        // "a", "", "b". Since the loop stops once start reaches the end, a final break starts no
        // extra line.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
}

}  // namespace

StringList SplitLines(std::string_view text)
{
    StringList lines;
    ForEachLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::string JoinLines(const StringList& lines)
{
    std::size_t size = 0;
    // Each line adds itself plus two bytes for CR LF, so the reservation is exact.
    for (const std::string& line : lines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::string NormalizeLineEnds(std::string_view text)
{
    std::string normal;
    // The reservation guesses one added byte per 32 for LFs that become CR LF; more simply
    // reallocates.
    normal.reserve(text.size() + text.size() / 32 + 2);
    ForEachLine(text, [&normal](std::string_view line) {
        normal += line;
        normal += "\r\n";
    });
    return normal;
}

}  // namespace penmoor
