#include "core/text/FileEncoding.h"

#include "core/text/Windows1252.h"

#include <cstdint>
#include <cstring>

namespace penmoor::text {
namespace {

// Where the first byte at or above 0x80 stands, or the size when there is none; eight bytes at a
// time, since most files are ASCII throughout.
std::size_t FirstHighByte(std::string_view text) noexcept
{
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, 8);
        if ((word & 0x8080808080808080ull) != 0)
            break;
    }
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return i;
    return text.size();
}

// Appends text from `from` on, every byte at or above 0x80 read by decode and written as UTF-8;
// ASCII stretches are copied whole.
template <typename Decode>
void AppendConverted(std::string& out, std::string_view text, std::size_t from, Decode decode)
{
    std::size_t i = from;
    while (i < text.size()) {
        const std::size_t high = i + FirstHighByte(text.substr(i));
        out.append(text, i, high - i);
        i = high;
        while (i < text.size() && static_cast<unsigned char>(text[i]) >= 0x80)
            AppendUtf8(out, decode(text, i));
    }
}

// The UTF-8 text of Windows-1252 bytes whose first byte at or above 0x80 stands at first.
std::string Windows1252ToUtf8(std::string_view bytes, std::size_t first)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    out.append(bytes, 0, first);
    AppendConverted(out, bytes, first, [](std::string_view text, std::size_t& i) {
        return CodePointOf(static_cast<unsigned char>(text[i++]));
    });
    return out;
}

std::string FromWindows1252(std::string bytes)
{
    const std::size_t first = FirstHighByte(bytes);
    if (first == bytes.size())
        return bytes;
    return Windows1252ToUtf8(bytes, first);
}

// Windows-1252 bytes for UTF-8 text whose every character the code page holds.
std::string ToWindows1252Bytes(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = FirstHighByte(utf8);
    out.append(utf8.substr(0, i));
    while (i < utf8.size()) {
        const std::size_t at = i;
        const char32_t c = DecodeNext(utf8, i);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (i == at + 1) {
            out.push_back(utf8[at]);  // a byte that was never UTF-8 stays as it is
        } else {
            out.push_back(static_cast<char>(ByteFor(c)));
        }
    }
    return out;
}

}  // namespace

std::string ValidUtf8(std::string text)
{
    // Most text is well formed: it is only copied once a byte turns out not to be.
    std::size_t i = FirstHighByte(text);
    while (i < text.size()) {
        const std::size_t at = i;
        DecodeNext(text, i);
        if (i == at + 1) {
            // A byte that starts no sequence: from here on the text is rebuilt.
            std::string out;
            out.reserve(text.size() + 16);
            out.append(text, 0, at);
            AppendConverted(out, text, at, [](std::string_view t, std::size_t& k) { return DecodeNext(t, k); });
            return out;
        }
        i += FirstHighByte(std::string_view(text).substr(i));
    }
    return text;
}

std::string DecodeFileBytes(std::string_view bytes)
{
    if (bytes.starts_with(kUtf8ByteOrderMark))
        return ValidUtf8(std::string(bytes.substr(kUtf8ByteOrderMark.size())));
    return Windows1252ToUtf8(bytes, FirstHighByte(bytes));
}

std::optional<std::size_t> UnchangedTextFrom(std::string_view bytes) noexcept
{
    if (!bytes.starts_with(kUtf8ByteOrderMark))
        return FirstHighByte(bytes) == bytes.size() ? std::optional<std::size_t>(0) : std::nullopt;
    const std::string_view text = bytes.substr(kUtf8ByteOrderMark.size());
    for (std::size_t i = FirstHighByte(text); i < text.size(); i += FirstHighByte(text.substr(i))) {
        const std::size_t at = i;
        DecodeNext(text, i);
        if (i == at + 1)
            return std::nullopt;  // a byte that starts no sequence: ValidUtf8 rebuilds the text
    }
    return kUtf8ByteOrderMark.size();
}

std::string DecodeFileText(std::string bytes)
{
    if (!std::string_view(bytes).starts_with(kUtf8ByteOrderMark))
        return FromWindows1252(std::move(bytes));
    bytes.erase(0, kUtf8ByteOrderMark.size());
    return ValidUtf8(std::move(bytes));
}

bool FitsWindows1252(std::string_view utf8) noexcept
{
    for (std::size_t i = FirstHighByte(utf8); i < utf8.size();) {
        const std::size_t at = i;
        const char32_t c = DecodeNext(utf8, i);
        if (c >= 0x80 && i > at + 1 && ByteFor(c) == 0)
            return false;
    }
    return true;
}

std::string EncodeFileText(std::string utf8)
{
    if (FirstHighByte(utf8) == utf8.size())
        return utf8;
    if (FitsWindows1252(utf8))
        return ToWindows1252Bytes(utf8);
    utf8.insert(0, kUtf8ByteOrderMark);
    return utf8;
}

}  // namespace penmoor::text
