#pragma once
// Integer text as the program's files store it: decimal, or hexadecimal after "$" or "0x".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace penmoor::text {

// Strict conversion of a signed 32-bit integer: an optional sign, then decimal digits, or "$" /
// "0x" / "0X" and up to eight hexadecimal digits (taken as the 32-bit pattern, so "$FFFFFFFF" is
// -1). Anything else, a blank included, fails.
std::optional<std::int32_t> ParseInteger(std::string_view text) noexcept;

std::string FormatInteger(std::int32_t value);

// Decimal digits with "," before every group of three counted from the right: 1234567 gives
// "1,234,567", -1234 gives "-1,234".
std::string GroupThousands(std::int64_t value);

// Exactly eight upper-case hexadecimal digits of the 32-bit pattern.
std::string FormatHex8(std::int32_t value);

}  // namespace penmoor::text
