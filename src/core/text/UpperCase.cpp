/*
 * Maps a code point to its capital by range arithmetic over Latin-1, Latin Extended-A, basic Greek
 * and Cyrillic; code points outside these ranges come back unchanged.
 */
#include "core/text/UpperCase.h"

namespace penmoor::text {
namespace {

// Latin Extended-A: capital and small letters alternate; which comes first changes twice.
char32_t LatinExtendedUpper(char32_t c) noexcept
{
    // With odd small letters 0x101 gives 0x100; with even ones 0x13A gives 0x139. Code points in
    // neither run, such as 0x138 and 0x149, stay as they are.
    const bool smallIsOdd = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool smallIsEven = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((smallIsOdd && (c & 1) != 0) || (smallIsEven && (c & 1) == 0))
        return c - 1;
    return c;
}

}  // namespace

char32_t UpperCase(char32_t c) noexcept
{
    if (c < 0x80)
        return c >= 'a' && c <= 'z' ? c - 0x20 : c;
    // 0xF7 sits inside the small-letter run but is not a letter; 0xFF's capital lies outside
    // Latin-1 and is handled next.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    if (c == 0xFF)
        return 0x178;
    if (c >= 0x100 && c <= 0x17F)
        return LatinExtendedUpper(c);
    if (c >= 0x3B1 && c <= 0x3C9)
        return c == 0x3C2 ? 0x3A3 : c - 0x20;  // final sigma has the one capital sigma
    if (c == 0x3AC)
        return 0x386;
    // Each of these three moves by the same offset: 0x3AD gives 0x388.
    if (c >= 0x3AD && c <= 0x3AF)
        return c - 0x25;
    if (c == 0x3CC)
        return 0x38C;
    if (c == 0x3CD || c == 0x3CE)
        return c - 0x3F;
    if (c >= 0x430 && c <= 0x44F)
        return c - 0x20;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    return c;
}

}  // namespace penmoor::text
