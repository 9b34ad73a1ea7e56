#pragma once
// Comparing UTF-8 text without regard to case, for names the author types: section and key names,
// cast names, style names, file extensions.
//
// Letters fold to their small form in the scripts authors write in most: ASCII, the rest of
// Windows-1252 (accented letters, Š Œ Ž Ÿ), Latin Extended-A, Greek and Cyrillic. Every folded
// pair has the same UTF-8 length, so text that differs in length is never equal. Bytes that do not
// form UTF-8 compare as they are. The result does not depend on the locale.

#include <cstddef>
#include <string>
#include <string_view>

namespace penmoor::text {

// The small form of a letter; any other character as it is.
char32_t FoldCase(char32_t c) noexcept;

bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept;

// Hash consistent with EqualsIgnoreCase.
std::size_t HashIgnoreCase(std::string_view s) noexcept;

// Lower-case copy (as used for case-insensitive text replacement); the same length as s.
std::string ToLower(std::string_view s);

}  // namespace penmoor::text
