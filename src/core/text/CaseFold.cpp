#include "core/text/CaseFold.h"

#include <array>
#include <cstdint>

namespace penmoor::text {
namespace {

constexpr std::uint64_t kHashBasis = 1469598103934665603ull;  // FNV-1a
constexpr std::uint64_t kHashPrime = 1099511628211ull;

// ASCII letters folded; every other byte as it is.
constexpr std::array<unsigned char, 256> MakeByteFold()
{
    std::array<unsigned char, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<unsigned char>(i >= 'A' && i <= 'Z' ? i + 0x20 : i);
    return table;
}

constexpr std::array<unsigned char, 256> kByteFold = MakeByteFold();

// Latin Extended-A: capital and small letters alternate; which comes first changes twice.
// U+0130 and U+0131 (the Turkish dotted and dotless i) fold to nothing else here.
char32_t LatinExtendedFold(char32_t c) noexcept
{
    const bool capitalIsEven = (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool capitalIsOdd = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((capitalIsEven && (c & 1) == 0) || (capitalIsOdd && (c & 1) != 0))
        return c + 1;
    if (c == 0x178)
        return 0xFF;  // Ÿ
    return c;
}

char32_t GreekFold(char32_t c) noexcept
{
    if ((c >= 0x391 && c <= 0x3A1) || (c >= 0x3A3 && c <= 0x3AB))
        return c + 0x20;
    if (c == 0x386)
        return 0x3AC;
    if (c >= 0x388 && c <= 0x38A)
        return c + 0x25;
    if (c == 0x38C)
        return 0x3CC;
    if (c == 0x38E || c == 0x38F)
        return c + 0x3F;
    return c;
}

// One UTF-8 sequence at s[i]: its code point and length. A byte that does not start a well-formed
// sequence is one unit of its own, kept apart from every character (0x110000 + the byte).
char32_t Decode(std::string_view s, std::size_t i, std::size_t& length) noexcept
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    char32_t cp = 0;
    if (lead < 0x80) {
        length = 1;
        return lead;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        length = 1;
        return 0x110000 + lead;
    }
    if (i + length > s.size()) {
        length = 1;
        return 0x110000 + lead;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            length = 1;
            return 0x110000 + lead;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        length = 1;
        return 0x110000 + lead;
    }
    return cp;
}

// The folded form of the unit at s[i], written as the same number of bytes into out.
void FoldedUnit(std::string_view s, std::size_t i, std::size_t& length, char (&out)[4]) noexcept
{
    const char32_t cp = Decode(s, i, length);
    const char32_t folded = cp < 0x110000 ? FoldCase(cp) : cp;
    if (folded == cp) {
        for (std::size_t k = 0; k < length; ++k)
            out[k] = s[i + k];
        return;
    }
    if (folded < 0x80) {
        out[0] = static_cast<char>(folded);
        return;
    }
    // Every other folded pair is two bytes long in UTF-8 (U+0080 to U+07FF).
    out[0] = static_cast<char>(0xC0 | (folded >> 6));
    out[1] = static_cast<char>(0x80 | (folded & 0x3F));
}

// Equality of the folded characters of a and b (of one size) from byte i on, where i starts a
// character in both.
bool EqualsFoldedFrom(std::string_view a, std::string_view b, std::size_t i) noexcept
{
    while (i < a.size()) {
        std::size_t lengthA = 0;
        std::size_t lengthB = 0;
        char foldedA[4];
        char foldedB[4];
        FoldedUnit(a, i, lengthA, foldedA);
        FoldedUnit(b, i, lengthB, foldedB);
        if (lengthA != lengthB || std::string_view(foldedA, lengthA) != std::string_view(foldedB, lengthB))
            return false;
        i += lengthA;
    }
    return true;
}

}  // namespace

char32_t FoldCase(char32_t c) noexcept
{
    if (c < 0x80)
        return kByteFold[c];
    if (c < 0x100)
        return (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? c + 0x20 : c;
    if (c < 0x180)
        return LatinExtendedFold(c);
    if (c >= 0x386 && c <= 0x3AB)
        return GreekFold(c);
    if (c == 0x3C2)
        return 0x3C3;  // final sigma is sigma
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    return c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size())
        return false;
    if (a == b)  // callers mostly spell a name as it was written
        return true;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (kByteFold[ca] == kByteFold[cb])
            continue;
        if ((ca | cb) < 0x80)
            return false;
        // Bytes of characters outside ASCII differ: compare the characters folded, from the first
        // byte of this one on (the bytes before are the same in both).
        while (i > 0 && (static_cast<unsigned char>(a[i]) & 0xC0) == 0x80)
            --i;
        return EqualsFoldedFrom(a, b, i);
    }
    return true;
}

std::size_t HashIgnoreCase(std::string_view s) noexcept
{
    // FNV-1a over the folded bytes; names that are ASCII throughout take one pass without a
    // branch per byte.
    std::uint64_t hash = kHashBasis;
    unsigned char seen = 0;
    for (const char c : s) {
        const auto byte = static_cast<unsigned char>(c);
        seen |= byte;
        hash = (hash ^ kByteFold[byte]) * kHashPrime;
    }
    if (seen < 0x80)
        return static_cast<std::size_t>(hash);
    hash = kHashBasis;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t length = 0;
        char folded[4];
        FoldedUnit(s, i, length, folded);
        for (std::size_t k = 0; k < length; ++k)
            hash = (hash ^ static_cast<unsigned char>(folded[k])) * kHashPrime;
        i += length;
    }
    return static_cast<std::size_t>(hash);
}

std::string ToLower(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(kByteFold[c]));
            ++i;
            continue;
        }
        std::size_t length = 0;
        char folded[4];
        FoldedUnit(s, i, length, folded);
        out.append(folded, length);
        i += length;
    }
    return out;
}

}  // namespace penmoor::text
