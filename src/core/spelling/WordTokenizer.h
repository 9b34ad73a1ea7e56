#pragma once
// Finds the words worth checking in UTF-8 text, as word processors do: letters joined by inner
// apostrophes (straight or typographic) and hyphens make one word; leading and trailing quotes
// are not part of it. Words holding digits or underscores, web and mail addresses, and (when
// asked) words in capitals only are left out.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace penmoor::spelling {

// A word of the text: its first byte and its length in bytes.
struct WordSpan {
    std::size_t offset = 0;
    std::size_t length = 0;
    bool operator==(const WordSpan&) const = default;
};

struct TokenizerOptions {
    bool skipAllCaps = true;
};

std::vector<WordSpan> CheckableWords(std::string_view utf8, const TokenizerOptions& options);

// The word as the dictionaries spell it: typographic apostrophes become straight ones and
// Unicode hyphens become "-".
std::string NormalizedWord(std::string_view word);

// Decodes one code point at text[pos] and moves pos past it. Malformed bytes give U+FFFD and
// move one byte.
char32_t NextCodePoint(std::string_view text, std::size_t& pos) noexcept;

}  // namespace penmoor::spelling
