#pragma once
// How the program's own text files (project, notes, settings and template files, plain-text
// exports) hold their text, and the crossing between that and the UTF-8 core works in.
//
// A file whose every character Windows-1252 can hold is written in Windows-1252, byte for byte as
// older installs write it; any other file is UTF-8 after a byte-order mark. A file is read as UTF-8
// when it starts with the mark, else as Windows-1252.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace penmoor::text {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The UTF-8 text of a file's bytes. After a byte-order mark (which is dropped), bytes that do not
// form UTF-8 are taken as Windows-1252 bytes, so nothing is lost.
std::string DecodeFileText(std::string bytes);
// As DecodeFileText, from bytes that stay where they are: the text is always a copy.
std::string DecodeFileBytes(std::string_view bytes);

// How many leading bytes DecodeFileText drops when it would give the rest of the bytes unchanged
// (ASCII text; well-formed UTF-8 after a byte-order mark), so that a reader can keep them where
// they are; nothing when the text has to be converted.
std::optional<std::size_t> UnchangedTextFrom(std::string_view bytes) noexcept;

// The bytes a file holding the UTF-8 text is written as.
std::string EncodeFileText(std::string utf8);

// True when Windows-1252 has a byte for every character of the UTF-8 text.
bool FitsWindows1252(std::string_view utf8) noexcept;

// The text as well-formed UTF-8: bytes that do not form UTF-8 are taken as Windows-1252 bytes.
std::string ValidUtf8(std::string text);

}  // namespace penmoor::text
