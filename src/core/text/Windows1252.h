#pragma once
// Windows-1252, the code page of the program's INI and text files that older installs share and
// of RTF's \'hh bytes: its characters, and UTF-8 conversion for the places that read or write it.
// Core holds text as UTF-8; text/FileEncoding.h says when a file is Windows-1252.

// Case-insensitive comparison moved to CaseFold.h; included here while callers move over.
#include "core/text/CaseFold.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace penmoor::text {

// Unicode code point of a Windows-1252 byte; bytes the code page leaves undefined map to
// themselves (as the system's conversion does).
char32_t CodePointOf(unsigned char c) noexcept;

// Windows-1252 byte for a code point, or 0 when the code page has none for it.
unsigned char ByteFor(char32_t codePoint) noexcept;

std::string ToUtf8(std::string_view windows1252);

// Characters without a Windows-1252 byte become '?'. Malformed UTF-8 bytes are taken as
// Windows-1252 bytes, so text that was never UTF-8 survives a wrong guess.
std::string FromUtf8(std::string_view utf8);

// The character of the UTF-8 sequence at text[i], moving i past it. A byte that does not start a
// well-formed sequence is taken as a Windows-1252 byte and moves i by one.
char32_t DecodeNext(std::string_view text, std::size_t& i) noexcept;

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace penmoor::text
