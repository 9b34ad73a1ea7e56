/*
 * Converts between Windows-1252 bytes and UTF-8. CodePointOf and ByteFor read the one table for
 * 0x80 to 0x9F in opposite directions, every other byte being its own code point. AppendUtf8
 * encodes a code point; DecodeUtf8 checks one sequence, and DecodeNext and FromUtf8 both read a
 * byte it rejects as a Windows-1252 byte, so no input is refused.
 */
#include "core/text/Windows1252.h"

#include <array>

namespace penmoor::text {
namespace {

// Code points of the bytes 0x80 to 0x9F; the five undefined bytes map to themselves.
constexpr std::array<char32_t, 32> kHighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char32_t CodePointOf(unsigned char c) noexcept
{
    if (c >= 0x80 && c <= 0x9F)
        return kHighControls[c - 0x80];
    return c;
}

unsigned char ByteFor(char32_t codePoint) noexcept
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<unsigned char>(codePoint);
    // A linear search over 32 entries. Because the undefined bytes map to themselves in the table,
    // such a byte's code point finds its way back to the same byte.
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == codePoint)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    // Surrogates and values past U+10FFFF become U+FFFD, so the bytes appended are always
    // well-formed UTF-8.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // Two bytes carry 11 bits: 0xE9 gives 0xC3 (0xC0 | 3) then 0xA9 (0x80 | 0x29).
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string ToUtf8(std::string_view windows1252)
{
    std::string out;
    // An eighth extra is room for some bytes to grow to two or three; the string still grows past
    // it when more do.
    out.reserve(windows1252.size() + windows1252.size() / 8);
    for (unsigned char c : windows1252) {
        if (c < 0x80)
            out.push_back(static_cast<char>(c));
        else
            AppendUtf8(out, CodePointOf(c));
    }
    return out;
}

namespace {

// Length of the UTF-8 sequence starting at s[i] and its code point, or 0 when malformed.
std::size_t DecodeUtf8(std::string_view s, std::size_t i, char32_t& cp)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, and 0xF5 and up would
    // exceed U+10FFFF, so they, like bare continuation bytes, return 0.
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
        return 0;
    }
    // A sequence cut off by the end of the text is malformed.
    if (i + length > s.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Two-byte overlongs are already excluded by the lead range, so only three- and four-byte ones
    // are checked here.
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

}  // namespace

char32_t DecodeNext(std::string_view text, std::size_t& i) noexcept
{
    // Needs i < text.size(); nothing here checks it.
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    char32_t cp = 0;
    const std::size_t length = DecodeUtf8(text, i, cp);
    // Only one byte is consumed, so the next call starts again at the byte after: a lone 0xE9
    // before ASCII gives U+00E9 and then the ASCII character.
    if (length == 0) {
        ++i;
        return CodePointOf(lead);
    }
    i += length;
    return cp;
}

std::string FromUtf8(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        char32_t cp = 0;
        const std::size_t length = DecodeUtf8(utf8, i, cp);
        // The byte is copied unchanged, so Windows-1252 text mistaken for UTF-8 comes out as the
        // bytes it went in as.
        if (length == 0) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        // cp is at least 0x80 here, so a 0 from ByteFor can only mean the code page has no byte
        // for it.
        const unsigned char b = ByteFor(cp);
        out.push_back(b != 0 ? static_cast<char>(b) : '?');
        i += length;
    }
    return out;
}

}  // namespace penmoor::text
