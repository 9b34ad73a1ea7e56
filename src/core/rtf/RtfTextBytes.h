#pragma once
// Names and fields put into RTF as they are (headings of the manuscript, template tag values):
// the characters Windows-1252 holds as its bytes, the others as "\uN?" escapes, so a name in any
// script reaches the document whole. Nothing else is escaped.

#include <string>
#include <string_view>

namespace penmoor::rtf {

std::string RtfTextBytes(std::string_view utf8);

}  // namespace penmoor::rtf
