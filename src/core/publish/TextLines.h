#pragma once
// Text as a list of lines, the way the exports assemble and rewrite their files: a line ends at
// CR LF, LF or CR; joining puts CR LF after every line, the last one included.

#include "core/storage/TBigIniFile.h"

#include <string>
#include <string_view>

namespace penmoor {

// A final line break does not start another line: "a\r\nb\r\n" is two lines, "a\r\n\r\n" is
// "a" and an empty line.
StringList SplitLines(std::string_view text);

std::string JoinLines(const StringList& lines);

// The same as JoinLines(SplitLines(text)): every line break becomes CR LF and the text ends in one.
std::string NormalizeLineEnds(std::string_view text);

}  // namespace penmoor
