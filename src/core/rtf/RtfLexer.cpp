/*
 * Splits an RTF byte string into tokens on demand, each a view into the input with its start
 * offset, so the input must outlive the tokens. Next looks at the byte at the position: a brace is
 * one token, a backslash goes to ReadEscape, and anything else starts a text run that ends where
 * FindSpecialByte finds the next brace or backslash. FindSpecialByte scans sixteen bytes at a time
 * with SSE2 where it is available, then eight at a time through a 64-bit word, then byte by byte.
 * The data of \binN is not recognised here; the caller takes it with TakeBytes after seeing the
 * word.
 */
#include "core/rtf/RtfLexer.h"

#include <array>
#include <bit>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace penmoor::rtf {
namespace {

// A byte lookup for the last, byte-by-byte pass of FindSpecialByte.
constexpr std::array<bool, 256> MakeSpecialTable()
{
    std::array<bool, 256> table{};
    table[static_cast<unsigned char>('\\')] = true;
    table[static_cast<unsigned char>('{')] = true;
    table[static_cast<unsigned char>('}')] = true;
    return table;
}

constexpr std::array<bool, 256> kSpecial = MakeSpecialTable();

// True when one of the eight bytes is "\\", "{" or "}" (the classic test for a zero byte, applied to
// the word xor each of the three patterns).
constexpr bool HasSpecialByte(std::uint64_t word) noexcept
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    // Subtracting one from each byte sets a byte's high bit through a borrow where the byte was
    // zero, and ~v drops bytes whose own high bit was set. The xor with a repeated pattern turns
    // matching bytes into zeros.
    auto hasZero = [](std::uint64_t v) { return ((v - ones) & ~v & highs) != 0; };
    return hasZero(word ^ (ones * '\\')) || hasZero(word ^ (ones * '{')) || hasZero(word ^ (ones * '}'));
}

constexpr bool IsLetter(char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool IsDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

}  // namespace

std::size_t FindSpecialByte(std::string_view input, std::size_t from) noexcept
{
    const std::size_t size = input.size();
    const char* data = input.data();
    std::size_t end = from;
#if defined(__SSE2__)
    // Sixteen bytes at a time, the first special one found by its bit in the mask of matches.
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i open = _mm_set1_epi8('{');
    const __m128i close = _mm_set1_epi8('}');
    // These are unaligned loads. The movemask has bit k set when byte k matched, so its count of
    // trailing zeros is the offset within the block.
    while (end + 16 <= size) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + end));
        const __m128i special = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, backslash), _mm_cmpeq_epi8(bytes, open)), _mm_cmpeq_epi8(bytes, close));
        if (const int mask = _mm_movemask_epi8(special))
            return end + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
        end += 16;
    }
#endif
    // Eight bytes at a time while none of them is "\\", "{" or "}".
    while (end + 8 <= size) {
        std::uint64_t word;
        std::memcpy(&word, data + end, 8);
        // A hit only stops the word loop; the byte loop below finds the exact offset.
        if (HasSpecialByte(word))
            break;
        end += 8;
    }
    while (end < size && !kSpecial[static_cast<unsigned char>(data[end])])
        ++end;
    return end < size ? end : size;
}

Token Lexer::Next() noexcept
{
    const std::size_t size = input_.size();
    // At the end every call returns End at the input's size, so callers may keep calling.
    if (position_ >= size)
        return Token{TokenKind::End, {}, false, false, 0, size};
    const std::size_t begin = position_;
    const char c = input_[begin];
    if (c == '{') {
        ++position_;
        return Token{TokenKind::GroupBegin, input_.substr(begin, 1), false, false, 0, begin};
    }
    if (c == '}') {
        ++position_;
        return Token{TokenKind::GroupEnd, input_.substr(begin, 1), false, false, 0, begin};
    }
    if (c == '\\')
        return ReadEscape(begin);
    // The search starts one past begin, which is known not to be special, so a text token holds at
    // least one byte.
    const std::size_t end = FindSpecialByte(input_, begin + 1);
    position_ = end;
    return Token{TokenKind::Text, input_.substr(begin, end - begin), false, false, 0, begin};
}

Token Lexer::ReadEscape(std::size_t begin) noexcept
{
    const std::size_t size = input_.size();
    std::size_t at = begin + 1;
    // A backslash as the last byte gives a ControlSymbol with empty text.
    if (at >= size) {
        position_ = size;
        return Token{TokenKind::ControlSymbol, {}, false, false, 0, begin};
    }
    const char first = input_[at];
    if (first == '\'') {
        // Up to two characters are taken as the digits without checking them; near the end fewer
        // are taken, possibly none.
        const std::size_t digits = size - (at + 1) < 2 ? size - (at + 1) : 2;
        position_ = at + 1 + digits;
        return Token{TokenKind::HexByte, input_.substr(at + 1, digits), false, false, 0, begin};
    }
    // Any non-letter after the backslash, a digit, space or line end included, makes a
    // one-character symbol.
    if (!IsLetter(first)) {
        position_ = at + 1;
        return Token{TokenKind::ControlSymbol, input_.substr(at, 1), false, false, 0, begin};
    }
    const std::size_t wordBegin = at;
    while (at < size && IsLetter(input_[at]))
        ++at;
    Token token{TokenKind::ControlWord, input_.substr(wordBegin, at - wordBegin), false, false, 0, begin};
    bool negative = false;
    if (at < size && input_[at] == '-') {
        // A sign not followed by a digit is dropped with it; the word then has no parameter.
        negative = true;
        ++at;
    }
    if (at < size && IsDigit(input_[at])) {
        std::int64_t value = 0;
        // Digits are added only while the value is at most 2^31, so it stays below about ten times
        // that and never overflows 64 bits. Later digits are still consumed, and 2^31 itself is
        // kept so that -2147483648 comes out exact.
        constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
        while (at < size && IsDigit(input_[at])) {
            if (value <= limit)
                value = value * 10 + (input_[at] - '0');
            ++at;
        }
        if (negative)
            value = -value;
        // \li99999999999 sets overflow and gives the largest 32-bit value; a negative value is
        // clamped to the smallest in the same way.
        if (value > std::numeric_limits<std::int32_t>::max()) {
            token.overflow = true;
            value = std::numeric_limits<std::int32_t>::max();
        } else if (value < std::numeric_limits<std::int32_t>::min()) {
            token.overflow = true;
            value = std::numeric_limits<std::int32_t>::min();
        }
        token.hasParameter = true;
        token.parameter = static_cast<std::int32_t>(value);
    }
    // One space after the word is its delimiter and is consumed: "\fi-360 x" gives the word fi
    // with parameter -360 and leaves the position at "x".
    if (at < size && input_[at] == ' ')
        ++at;
    position_ = at;
    return token;
}

std::string_view Lexer::TakeBytes(std::uint64_t n) noexcept
{
    // The count is clamped to what remains, so a \bin count larger than the input stops at its
    // end.
    const std::size_t available = input_.size() - position_;
    const std::size_t count = n < available ? static_cast<std::size_t>(n) : available;
    const std::string_view bytes = input_.substr(position_, count);
    position_ += count;
    return bytes;
}

}  // namespace penmoor::rtf
