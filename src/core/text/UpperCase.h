#pragma once
// Capital letters of the scripts authors write in most (Latin, Greek, Cyrillic), for text that a
// document asks to show in capitals.

namespace penmoor::text {

// The capital of a letter; any other character as it is.
char32_t UpperCase(char32_t c) noexcept;

}  // namespace penmoor::text
