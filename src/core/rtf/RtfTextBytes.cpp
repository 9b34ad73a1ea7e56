#include "core/rtf/RtfTextBytes.h"

#include "core/text/Windows1252.h"

namespace penmoor::rtf {
namespace {

void AppendUnicodeEscape(std::string& out, char32_t unit)
{
    // RTF takes a signed 16-bit number; "?" is the one fallback character readers skip.
    const int value = unit > 32767 ? static_cast<int>(unit) - 65536 : static_cast<int>(unit);
    out += "\\u" + std::to_string(value) + "?";
}

}  // namespace

std::string RtfTextBytes(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t at = i;
        const char32_t c = text::DecodeNext(utf8, i);
        if (c < 0x80 || i == at + 1) {
            out.push_back(utf8[at]);  // ASCII, or a byte that was never UTF-8, as it is
            continue;
        }
        if (const unsigned char byte = text::ByteFor(c); byte != 0) {
            out.push_back(static_cast<char>(byte));
        } else if (c > 0xFFFF) {
            const char32_t v = c - 0x10000;
            AppendUnicodeEscape(out, 0xD800 + (v >> 10));
            AppendUnicodeEscape(out, 0xDC00 + (v & 0x3FF));
        } else {
            AppendUnicodeEscape(out, c);
        }
    }
    return out;
}

}  // namespace penmoor::rtf
