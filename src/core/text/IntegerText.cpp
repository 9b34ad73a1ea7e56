/*
 * Converts between 32-bit integers and the text the program's files store: a strict parser, plain
 * decimal output, thousands grouping and fixed-width hexadecimal. ParseInteger first tries a fast
 * loop for short unsigned decimals; anything else goes through sign and base-prefix stripping,
 * std::from_chars into a 64-bit magnitude, and a range check that differs for hexadecimal and
 * decimal.
 */
#include "core/text/IntegerText.h"

#include <charconv>
#include <cstdio>

namespace penmoor::text {

std::optional<std::int32_t> ParseInteger(std::string_view text) noexcept
{
    // Most stored numbers are short plain decimals: at most nine digits cannot overflow.
    if (!text.empty() && text.size() <= 9) {
        // Nine digits at most give 999,999,999, which always fits std::int32_t, so this loop needs
        // no overflow check.
        std::uint32_t value = 0;
        bool digitsOnly = true;
        for (char c : text) {
            // Unsigned arithmetic: a byte below '0' wraps to a huge value, so the single digit <=
            // 9 test rejects bytes on both sides of the digits.
            const auto digit = static_cast<std::uint32_t>(static_cast<unsigned char>(c) - '0');
            digitsOnly = digitsOnly && digit <= 9;
            value = value * 10 + digit;  // wraps harmlessly when a byte is not a digit
        }
        if (digitsOnly)
            return static_cast<std::int32_t>(value);
    }

    // The sign must come before the prefix: "-$10" parses, but "$-10" fails because from_chars
    // into an unsigned type takes no sign.
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // A lone "-", "$" or "0x" leaves nothing to convert and fails here.
    if (text.empty())
        return std::nullopt;

    std::uint64_t magnitude = 0;
    const char* end = text.data() + text.size();
    // Trailing bytes, a space included, leave ptr short of end and fail; values past 64 bits fail
    // through ec.
    auto [ptr, ec] = std::from_chars(text.data(), end, magnitude, base);
    if (ec != std::errc{} || ptr != end)
        return std::nullopt;

    if (base == 16) {
        if (magnitude > 0xFFFFFFFFull)
            return std::nullopt;
        const auto pattern = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
        // Negation is done on the 32-bit pattern: "-$1" gives -1, and "-$FFFFFFFF" gives 0u -
        // 0xFFFFFFFF, which is 1.
        return negative ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(pattern)) : pattern;
    }
    if (negative) {
        // One more is allowed for negatives so "-2147483648" gives the smallest int32; the
        // negation runs in 64 bits, where it cannot overflow.
        if (magnitude > 2147483648ull)
            return std::nullopt;
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
    }
    if (magnitude > 2147483647ull)
        return std::nullopt;
    return static_cast<std::int32_t>(magnitude);
}

std::string FormatInteger(std::int32_t value)
{
    return std::to_string(value);
}

std::string GroupThousands(std::int64_t value)
{
    const std::string digits = std::to_string(value);
    const std::size_t sign = value < 0 ? 1 : 0;
    std::string grouped = digits.substr(0, sign);
    for (std::size_t i = sign; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits from it to the end are a multiple of three:
        // for "-1234", size 5 and sign 1, i = 2 leaves 3, giving "-1,234".
        if (i > sign && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string FormatHex8(std::int32_t value)
{
    // Eight digits and the terminator; the unsigned cast makes -1 print as "FFFFFFFF".
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "%08X", static_cast<unsigned>(static_cast<std::uint32_t>(value)));
    return buffer;
}

}  // namespace penmoor::text
