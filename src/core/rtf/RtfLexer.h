#pragma once
// The low-level RTF tokenizer shared by every RTF reader of the program. It only classifies bytes:
// group braces, control words with their parameter, control symbols, hex escapes and runs of plain
// text. Readers give the tokens their meaning.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace penmoor::rtf {

enum class TokenKind : std::uint8_t {
    GroupBegin,     // "{"
    GroupEnd,       // "}"
    ControlWord,    // backslash, letters, optional parameter
    ControlSymbol,  // backslash and one other character (empty text at the end of the input)
    HexByte,        // backslash, apostrophe and two characters (fewer at the end of the input)
    Text,           // a run of bytes that are none of "\", "{" and "}" (line ends and tabs included)
    End,
};

struct Token {
    TokenKind kind = TokenKind::End;
    // ControlWord: the letters. ControlSymbol: the character after the backslash. HexByte: the digit
    // characters. Text: the run.
    std::string_view text;
    bool hasParameter = false;
    // The parameter did not fit 32 bits; parameter then holds the nearest limit.
    bool overflow = false;
    std::int32_t parameter = 0;
    std::size_t begin = 0;  // offset of the token's first byte in the input
};

class Lexer {
  public:
    explicit Lexer(std::string_view input) noexcept : input_(input) {}

    Token Next() noexcept;

    std::size_t Position() const noexcept { return position_; }
    void Seek(std::size_t position) noexcept { position_ = position < input_.size() ? position : input_.size(); }
    bool AtEnd() const noexcept { return position_ >= input_.size(); }
    std::string_view Input() const noexcept { return input_; }

    // Takes up to n raw bytes (the data of \binN); never more than the input holds.
    std::string_view TakeBytes(std::uint64_t n) noexcept;

  private:
    Token ReadEscape(std::size_t begin) noexcept;

    std::string_view input_;
    std::size_t position_ = 0;
};

// Offset of the first "\\", "{" or "}" at or after `from`, or the input's size: the end of a run
// of plain text.
std::size_t FindSpecialByte(std::string_view input, std::size_t from) noexcept;

// Value of a hexadecimal digit, or -1.
constexpr int HexDigitValue(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace penmoor::rtf
