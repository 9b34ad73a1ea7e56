#pragma once
// Windows-1252 text: the byte encoding of every INI and text file the program keeps.
// Core holds such text as std::string of Windows-1252 bytes; these helpers compare it without
// regard to case and convert it to and from UTF-8 at the boundaries (command line, Qt, HTML).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace penmoor::text {

// Lower-case partner of a Windows-1252 byte (ASCII letters, accented letters, Š Œ Ž Ÿ).
unsigned char FoldCase(unsigned char c) noexcept;

bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept;

// Hash consistent with EqualsIgnoreCase.
std::size_t HashIgnoreCase(std::string_view s) noexcept;

// Lower-case copy (as used for case-insensitive text replacement).
std::string ToLower(std::string_view s);

// Unicode code point of a Windows-1252 byte; bytes the code page leaves undefined map to
// themselves (as the system's conversion does).
char32_t CodePointOf(unsigned char c) noexcept;

// Windows-1252 byte for a code point, or 0 when the code page has none for it.
unsigned char ByteFor(char32_t codePoint) noexcept;

std::string ToUtf8(std::string_view windows1252);

// Characters without a Windows-1252 byte become '?'. Malformed UTF-8 bytes are taken as
// Windows-1252 bytes, so text that was never UTF-8 survives a wrong guess.
std::string FromUtf8(std::string_view utf8);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace penmoor::text
