#include "core/rtf/SceneDocumentCheck.h"

#include "core/rtf/RtfLexer.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace penmoor {
namespace {

constexpr bool IsLetter(char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Passes over what a backslash at `at` starts, as the lexer reads it, far enough that no brace
// inside it is taken for a group: an escaped brace, the two characters after "\'" and the data
// of \binN. The rest of a control word (its letters, parameter and delimiter) holds no brace and
// is left to the search for the next one.
std::size_t SkipEscape(std::string_view rtf, std::size_t at) noexcept
{
    const std::size_t size = rtf.size();
    if (++at >= size)
        return size;
    if (rtf[at] == '\'')
        return std::min(at + 3, size);
    if (!IsLetter(rtf[at]))
        return at + 1;
    const std::size_t word = at;
    while (at < size && IsLetter(rtf[at]))
        ++at;
    if (rtf.substr(word, at - word) != "bin")
        return at;
    // A parameter with a sign is never above zero: no data follows.
    constexpr std::uint64_t kLargest = std::numeric_limits<std::int32_t>::max();
    std::uint64_t bytes = 0;
    while (at < size && rtf[at] >= '0' && rtf[at] <= '9') {
        if (bytes <= kLargest)
            bytes = bytes * 10 + static_cast<std::uint64_t>(rtf[at] - '0');
        ++at;
    }
    if (bytes == 0)
        return at;
    if (at < size && rtf[at] == ' ')
        ++at;
    const std::uint64_t available = size - at;
    return at + static_cast<std::size_t>(std::min({bytes, kLargest, available}));
}

}  // namespace

bool IsDamagedRtf(std::string_view rtf) noexcept
{
    // Only braces open and close groups: the document is searched from one brace or backslash to
    // the next, without reading it token by token.
    long depth = 0;
    for (std::size_t at = rtf::FindSpecialByte(rtf, 0); at < rtf.size(); at = rtf::FindSpecialByte(rtf, at)) {
        const char c = rtf[at];
        if (c == '{') {
            ++depth;
            ++at;
        } else if (c == '}') {
            ++at;
            // After the document: only blanks, line ends and the NULs some writers pad with.
            if (--depth == 0)
                return rtf.find_first_not_of(std::string_view(" \t\r\n\0", 5), at) != std::string_view::npos;
        } else {
            at = SkipEscape(rtf, at);
        }
    }
    return true;  // the outermost group never closed
}

}  // namespace penmoor
