#include "core/rtf/QuickPlainText.h"

#include "core/rtf/CodePage.h"
#include "core/rtf/RtfLexer.h"
#include "core/rtf/UnicodeEscapes.h"
#include "core/text/Windows1252.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace penmoor {
namespace {

using rtf::Token;
using rtf::TokenKind;

// What a control word of the document body does here. Words not listed stop the quick reading.
enum class Word : std::uint8_t {
    Ignore,  // formatting that leaves the text as it is
    UnicodeSkip,
    Unicode,
    Paragraph,
    Line,
    Tab,
    Char,      // a fixed character
    CodePage,  // \ansicpg
    // \ansi: selects 1252 only where no \ansicpg has set a code page before it.
    Ansi,
};

// The meaning of one table entry; value is read only for Word::Char, where it is the code point
// added to the text.
struct WordAction {
    Word word;
    char32_t value = 0;
};

// The words below in a small open table keyed by length and first and last letters: a document's
// control words are looked up one by one, tens of thousands in a full cast detection.
class BodyWordTable {
  public:
    // Linear probing from SlotOf: a taken slot sends the word on to the next one, wrapping at
    // kSlots. The words must number fewer than kSlots or the probe never ends; a word listed twice
    // lands further along its chain, and Find only ever returns the first.
    BodyWordTable(std::initializer_list<std::pair<std::string_view, WordAction>> words)
    {
        for (const auto& [word, action] : words) {
            std::size_t slot = SlotOf(word);
            while (!slots_[slot].word.empty())
                slot = (slot + 1) % kSlots;
            slots_[slot] = {word, action};
        }
    }

    // Follows the same probe chain as the constructor; since entries are never removed, an empty
    // slot proves the word is absent. An empty word returns at once because SlotOf reads its first
    // and last letters.
    const WordAction* Find(std::string_view word) const noexcept
    {
        if (word.empty())
            return nullptr;
        for (std::size_t slot = SlotOf(word);; slot = (slot + 1) % kSlots) {
            const Entry& entry = slots_[slot];
            if (entry.word.empty())
                return nullptr;
            if (entry.word == word)
                return &entry.action;
        }
    }

  private:
    static constexpr std::size_t kSlots = 256;  // a power of two, well over twice the words

    // A slot whose word is empty is free, and meeting one is what ends a probe in Find.
    struct Entry {
        std::string_view word;
        WordAction action{Word::Ignore};
    };

    // Mixes the length with the first and last letters. Example: "par" gives 3·131 + 112·31 +
    // 114·7 = 393 + 3472 + 798 = 4663, and 4663 % 256 = 55. The word must not be empty.
    static std::size_t SlotOf(std::string_view word) noexcept
    {
        return (word.size() * 131 + static_cast<unsigned char>(word.front()) * 31 +
                static_cast<unsigned char>(word.back()) * 7) %
               kSlots;
    }

    std::array<Entry, kSlots> slots_{};
};

// Built once, at the first call, as a function-local static. The words carry no digits because
// PlainWord, like the lexer it mirrors, puts only the letters in the token text and the digits in
// the parameter.
const BodyWordTable& BodyWords()
{
    static const BodyWordTable table = {
        {"rtf", {Word::Ignore}},
        {"ansi", {Word::Ansi}},
        {"ansicpg", {Word::CodePage}},
        {"deff", {Word::Ignore}},
        {"deflang", {Word::Ignore}},
        {"deflangfe", {Word::Ignore}},
        {"viewkind", {Word::Ignore}},
        {"uc", {Word::UnicodeSkip}},
        {"u", {Word::Unicode}},
        {"pard", {Word::Ignore}},
        {"plain", {Word::Ignore}},
        {"f", {Word::Ignore}},
        {"fs", {Word::Ignore}},
        {"b", {Word::Ignore}},
        {"i", {Word::Ignore}},
        {"ul", {Word::Ignore}},
        {"uld", {Word::Ignore}},
        {"uldb", {Word::Ignore}},
        {"ulw", {Word::Ignore}},
        {"uldash", {Word::Ignore}},
        {"uldashd", {Word::Ignore}},
        {"uldashdd", {Word::Ignore}},
        {"ulth", {Word::Ignore}},
        {"ulwave", {Word::Ignore}},
        {"ulnone", {Word::Ignore}},
        {"cf", {Word::Ignore}},
        {"cb", {Word::Ignore}},
        {"chcbpat", {Word::Ignore}},
        {"highlight", {Word::Ignore}},
        {"ql", {Word::Ignore}},
        {"qr", {Word::Ignore}},
        {"qc", {Word::Ignore}},
        {"qj", {Word::Ignore}},
        {"fi", {Word::Ignore}},
        {"li", {Word::Ignore}},
        {"lin", {Word::Ignore}},
        {"ri", {Word::Ignore}},
        {"rin", {Word::Ignore}},
        {"lang", {Word::Ignore}},
        {"langfe", {Word::Ignore}},
        {"langnp", {Word::Ignore}},
        {"langfenp", {Word::Ignore}},
        {"sa", {Word::Ignore}},
        {"sb", {Word::Ignore}},
        {"sl", {Word::Ignore}},
        {"slmult", {Word::Ignore}},
        {"nowidctlpar", {Word::Ignore}},
        {"widctlpar", {Word::Ignore}},
        {"ltrpar", {Word::Ignore}},
        {"ltrch", {Word::Ignore}},
        {"loch", {Word::Ignore}},
        {"hich", {Word::Ignore}},
        {"dbch", {Word::Ignore}},
        {"noproof", {Word::Ignore}},
        {"par", {Word::Paragraph}},
        {"line", {Word::Line}},
        {"tab", {Word::Tab}},
        {"emdash", {Word::Char, 0x2014}},
        {"endash", {Word::Char, 0x2013}},
        {"emspace", {Word::Char, 0x2003}},
        {"enspace", {Word::Char, 0x2002}},
        {"qmspace", {Word::Char, 0x2005}},
        {"bullet", {Word::Char, 0x2022}},
        {"lquote", {Word::Char, 0x2018}},
        {"rquote", {Word::Char, 0x2019}},
        {"ldblquote", {Word::Char, 0x201C}},
        {"rdblquote", {Word::Char, 0x201D}},
        {"zwj", {Word::Char, 0x200D}},
        {"zwnj", {Word::Char, 0x200C}},
    };
    return table;
}

// Groups of no text that may open a group: their content is passed over.
bool IsTableGroup(std::string_view word)
{
    // Only these, opening a group without "\*", are passed over by OpenGroup; any other first word
    // of a group is read as body content.
    return word == "fonttbl" || word == "colortbl" || word == "stylesheet" || word == "info";
}

// 0 is the state before any \ansi or \ansicpg; both 0 and 1252 are read with the 1252 decoder the
// reader selects at construction.
bool OneByteCodePage(int codePage)
{
    return codePage == 0 || codePage == 1252;
}

// How many bytes from p on are printable ASCII other than "\\", "{" and "}": text copied as it
// stands. Most of a scene document is such text, so this runs sixteen (or eight) bytes a step.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define PENMOOR_WIDE_PLAIN_TEXT 1
// The same as PlainTextLength below, 32 bytes a step where the processor has the instructions; the
// last bytes (fewer than 32) are left to it. Gives where it stopped.
__attribute__((target("avx2"))) const char* SkipPlainTextWide(const char* at, const char* const end) noexcept
{
    const __m256i blank = _mm256_set1_epi8(0x20);  // signed: bytes below it are controls and 0x80 and up
    const __m256i backslash = _mm256_set1_epi8('\\');
    const __m256i open = _mm256_set1_epi8('{');
    const __m256i close = _mm256_set1_epi8('}');
    for (; end - at >= 32; at += 32) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
        // A byte stops the scan when it is below 0x20 as a signed value (control bytes and every
        // byte from 0x80) or is one of the three RTF specials; the four masks are ORed into one.
        const __m256i stop =
            _mm256_or_si256(_mm256_or_si256(_mm256_cmpgt_epi8(blank, bytes), _mm256_cmpeq_epi8(bytes, backslash)),
                            _mm256_or_si256(_mm256_cmpeq_epi8(bytes, open), _mm256_cmpeq_epi8(bytes, close)));
        // movemask keeps one bit per byte, so the lowest set bit is the first byte that stops the
        // scan: a block with '{' at byte 5 and no earlier stop gives lowest bit 5 and returns at +
        // 5.
        if (const auto mask = static_cast<unsigned>(_mm256_movemask_epi8(stop)))
            return at + __builtin_ctz(mask);
    }
    // Reached with fewer than 32 bytes left, whether the loop ran or the input was shorter from
    // the start.
    return at;
}
#endif

// Tries the widest scan the processor has, then 16-byte SSE2 steps (or 8-byte word tests), and
// always ends in the byte loop, which finds the exact stop and handles the last bytes.
std::size_t PlainTextLength(const char* const p, const char* const end) noexcept
{
    const char* at = p;
#if PENMOOR_WIDE_PLAIN_TEXT
    // The processor check runs once, on the first call.
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide) {
        at = SkipPlainTextWide(at, end);
        // With 32 or more bytes left the wide scan stopped at a stop byte, so its position is the
        // answer; otherwise it ran out of full blocks and the narrower loops carry on from there.
        if (end - at >= 32)
            return static_cast<std::size_t>(at - p);
    }
#endif
#if defined(__SSE2__)
    const __m128i blank = _mm_set1_epi8(0x20);  // signed: bytes below it are controls and 0x80 and up
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i open = _mm_set1_epi8('{');
    const __m128i close = _mm_set1_epi8('}');
    // The same test on 16 bytes; _mm_cmplt_epi8 compares signed, so bytes from 0x80 count as
    // negative and stop the scan too.
    for (; end - at >= 16; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i stop = _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(bytes, blank), _mm_cmpeq_epi8(bytes, backslash)),
                                          _mm_or_si128(_mm_cmpeq_epi8(bytes, open), _mm_cmpeq_epi8(bytes, close)));
        if (const int mask = _mm_movemask_epi8(stop))
            return static_cast<std::size_t>(at - p) +
                   static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#else
    // Without SSE2, eight bytes are tested as one 64-bit word; a word holding any stop byte breaks
    // out with at still at its start, and the byte loop then finds which byte it was.
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    for (; end - at >= 8; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        const std::uint64_t backslashes = word ^ (ones * '\\');
        const std::uint64_t opens = word ^ (ones * '{');
        const std::uint64_t closes = word ^ (ones * '}');
        // The classic zero-byte test on the three, and bytes below 0x20 or from 0x80 on.
        if ((((backslashes - ones) & ~backslashes) | ((opens - ones) & ~opens) | ((closes - ones) & ~closes) |
             (word - ones * 0x20) | word) &
            highs)
            break;
    }
#endif
    // Finishes a tail shorter than a block and pins down the stop byte inside a block that was
    // flagged.
    while (at < end) {
        const auto c = static_cast<unsigned char>(*at);
        if (c < 0x20 || c >= 0x80 || c == '\\' || c == '{' || c == '}')
            break;
        ++at;
    }
    return static_cast<std::size_t>(at - p);
}

// The three bytes that begin RTF markup; everything between them is text.
bool IsSpecial(char c) noexcept
{
    return c == '\\' || c == '{' || c == '}';
}

// Deeper than this the full reader shares group states; such a document is not simple.
constexpr std::size_t kMaxDepth = 256;

// Reads one document once. Read returns false where the document leaves the simple form, out_ then
// holding a partial result; on true, out_ holds the finished text.
class QuickReader {
  public:
    // The output is cleared first because QuickPlainTextInto reuses the caller's string. The
    // decoder is set to 1252 once and never changed, since any other code page ends the reading;
    // reserving the input's size up front spares most growth while appending.
    QuickReader(std::string_view rtf, std::string& out) : input_(rtf), lexer_(rtf), out_(out)
    {
        out_.clear();
        decoder_.Select(1252);
        out_.reserve(rtf.size());
    }

    bool Read()
    {
        // Only "{\rtf" at the very first byte is accepted; unlike RtfDocumentStart, no byte-order
        // mark or leading white space is passed over, so such input gives false.
        if (!input_.starts_with("{\\rtf"))
            return false;
        for (;;) {
            // With no token waiting and no special byte next, the input is text: Text consumes it
            // up to the next "\\", "{" or "}" and the lexer is moved there.
            if (!pending_ && !lexer_.AtEnd() && !IsSpecial(input_[lexer_.Position()])) {
                lexer_.Seek(Text(lexer_.Position()));
                continue;
            }
            // A backslash followed by a letter is most often a plain word; PlainWord parses it
            // directly and leaves anything else to lexer_.Next.
            if (!pending_) {
                if (const std::optional<Token> word = PlainWord(lexer_.Position())) {
                    if (!ControlWord(*word))
                        return false;
                    continue;
                }
            }
            // pending_ is the token OpenGroup read ahead to see a group's first word; it is
            // handled before anything new is read.
            const Token token = pending_ ? *std::exchange(pending_, std::nullopt) : lexer_.Next();
            switch (token.kind) {
            case TokenKind::End:
                return false;  // the outermost group never closes: a damaged document
            case TokenKind::GroupBegin:
                if (!OpenGroup())
                    return false;
                break;
            case TokenKind::GroupEnd:
                escapes_.EndFallback();
                ucStack_.pop_back();
                if (ucStack_.empty())
                    return Finish();
                break;
            case TokenKind::ControlWord:
                if (!ControlWord(token))
                    return false;
                break;
            case TokenKind::ControlSymbol:
                if (!ControlSymbol(token.text))
                    return false;
                break;
            case TokenKind::HexByte:
                if (!HexByte(token.text))
                    return false;
                break;
            // A text token only arrives here as pending_, the first thing in a group; Text rereads
            // it from its first byte.
            case TokenKind::Text:
                lexer_.Seek(Text(token.begin));
                break;
            }
        }
    }

  private:
    // The control word at position, read as the lexer reads it, where it is a plain one (letters,
    // then at most nine digits without a sign): most tokens of a scene document are such words.
    // The lexer is moved past it. Nothing for any other token, the lexer left where it was.
    std::optional<Token> PlainWord(std::size_t position)
    {
        const char* const begin = input_.data() + position;
        const char* const end = input_.data() + input_.size();
        const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
        const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
        // Needs at least a backslash and a letter; "\*", "\'" and the like go to the lexer.
        if (end - begin < 2 || begin[0] != '\\' || !isLetter(begin[1]))
            return std::nullopt;
        const char* at = begin + 1;
        while (at < end && isLetter(*at))
            ++at;
        Token token{TokenKind::ControlWord,
                    std::string_view(begin + 1, static_cast<std::size_t>(at - begin - 1)),
                    false,
                    false,
                    0,
                    position};
        // A negative parameter is left to the lexer.
        if (at < end && *at == '-')
            return std::nullopt;
        const char* const digits = at;
        std::int32_t value = 0;
        while (at < end && isDigit(*at)) {
            if (at - digits == 9)
                return std::nullopt;
            value = value * 10 + (*at++ - '0');
        }
        if (at != digits) {
            token.hasParameter = true;
            token.parameter = value;
        }
        // One space after the word is its delimiter and belongs to the word, not to the text.
        if (at < end && *at == ' ')
            ++at;
        lexer_.Seek(static_cast<std::size_t>(at - input_.data()));
        return token;
    }

    bool OpenGroup()
    {
        escapes_.EndFallback();
        // A surrogate half left waiting before a table would go into the table, not the text.
        if (ucStack_.size() >= kMaxDepth || escapes_.Waiting())
            return false;
        Token first = lexer_.Next();
        bool starred = false;
        // "\*" before the group's first word marks an optional destination.
        if (first.kind == TokenKind::ControlSymbol && first.text == "*") {
            starred = true;
            first = lexer_.Next();
        }
        // Unstarred table groups and the starred \generator group are passed over whole; only the
        // font table has its entries checked.
        if (first.kind == TokenKind::ControlWord &&
            ((!starred && IsTableGroup(first.text)) || (starred && first.text == "generator")))
            return SkipGroup(first.text == "fonttbl");
        // Any other starred destination is outside the simple form.
        if (starred)
            return false;
        ucStack_.push_back(ucStack_.empty() ? 1 : ucStack_.back());
        // The first token is not lost: Read handles it next as the group's first content, for the
        // outermost group its \rtf1.
        pending_ = first;
        return true;
    }

    // Passes over a table group, its nested groups included. In the font table, a font in another
    // code page, or an escape whose surrogate half could reach the text, ends the quick reading.
    bool SkipGroup(bool fontTable)
    {
        // The opening brace is already consumed, so depth starts at 1 and the loop ends at the
        // matching "}".
        std::size_t depth = 1;
        while (depth > 0) {
            const Token token = lexer_.Next();
            switch (token.kind) {
            case TokenKind::End:
                return false;
            case TokenKind::GroupBegin:
                ++depth;
                break;
            case TokenKind::GroupEnd:
                --depth;
                break;
            case TokenKind::ControlWord:
                // The raw bytes after \bin are not tokens and could hold braces that would upset
                // the depth count.
                if (token.text == "bin")
                    return false;
                // \fcharset without a parameter is taken as character set 0.
                if (fontTable && (token.text == "u" || (token.text == "cpg" && !OneByteCodePage(token.parameter)) ||
                                  (token.text == "fcharset" &&
                                   !OneByteCodePage(rtf::CodePageOfCharSet(token.hasParameter ? token.parameter : 0)))))
                    return false;
                break;
            default:
                break;
            }
        }
        // A fallback count started inside the table must not eat document text after it.
        escapes_.EndFallback();
        return true;
    }

    // A word missing from BodyWordTable ends the quick reading.
    bool ControlWord(const Token& token)
    {
        const WordAction* const found = words_.Find(token.text);
        if (!found)
            return false;
        const WordAction action = *found;
        if (action.word != Word::Unicode && escapes_.SkipFallbackCharacter())
            return true;
        // A word without a parameter reads as 0.
        const int param = token.hasParameter ? token.parameter : 0;
        switch (action.word) {
        case Word::Ignore:
            break;
        case Word::UnicodeSkip:
            ucStack_.back() = rtf::UnicodeEscapes::ClampFallback(param);
            break;
        case Word::Unicode:
            escapes_.Escape(param, ucStack_.back(), [this](char32_t c) { Put(c); });
            break;
        case Word::Paragraph:
            EndParagraph();
            break;
        case Word::Line:
            AddCodePoint('\n');
            break;
        case Word::Tab:
            AddCodePoint('\t');
            break;
        case Word::Char:
            AddCodePoint(action.value);
            break;
        case Word::CodePage:
            // A code page other than 0 or 1252 would need another decoder, so the reading stops.
            if (!OneByteCodePage(param))
                return false;
            codePage_ = param;
            break;
        case Word::Ansi:
            if (codePage_ == 0)
                codePage_ = 1252;
            break;
        }
        return true;
    }

    // A "\*" reaching here is not at a group's start, the only place OpenGroup accepts it; an
    // empty symbol also stops the reading.
    bool ControlSymbol(std::string_view symbol)
    {
        if (symbol.empty() || symbol == "*")
            return false;
        if (escapes_.SkipFallbackCharacter())
            return true;
        switch (symbol[0]) {
        case '\\':
        case '{':
        case '}':
            AddCodePoint(static_cast<unsigned char>(symbol[0]));
            break;
        case '~':
            AddCodePoint(0x00A0);
            break;
        case '_':
            AddCodePoint(0x2011);
            break;
        // A backslash before a line end ends the paragraph, as ReadRtf treats it too.
        case '\n':
        case '\r':
            EndParagraph();
            break;
        case '\t':
            AddCodePoint('\t');
            break;
        default:
            break;  // an optional hyphen and the like carry no text
        }
        return true;
    }

    bool HexByte(std::string_view digits)
    {
        if (escapes_.SkipFallbackCharacter())
            return true;
        if (digits.size() != 2)
            return false;
        const int high = rtf::HexDigitValue(digits[0]);
        const int low = rtf::HexDigitValue(digits[1]);
        if (high < 0 || low < 0)
            return false;
        // Example: "\'e9" gives high 14 and low 9, byte 233, which the 1252 decoder turns into
        // U+00E9.
        return PutByte(static_cast<unsigned char>(high * 16 + low));
    }

    bool PutByte(unsigned char byte)
    {
        if (!OneByteCodePage(codePage_))
            return false;
        // Each byte goes through the Windows-1252 decoder selected in the constructor and reaches
        // the output through AddCodePoint.
        decoder_.Put(byte, [this](char32_t c) { AddCodePoint(c); });
        return true;
    }

    // Takes the text from position up to the next "\\", "{" or "}"; returns where it ends.
    std::size_t Text(std::size_t position)
    {
        const char* at = input_.data() + position;
        const char* const end = input_.data() + input_.size();
        while (at < end && !IsSpecial(*at)) {
            if (escapes_.InFallback()) {
                const char c = *at++;
                if (c != '\r' && c != '\n')
                    escapes_.SkipFallbackCharacter();
                continue;
            }
            // A plain stretch is appended as it stands; Interrupt first settles any waiting
            // surrogate half so the order of characters is kept.
            if (const std::size_t plain = PlainTextLength(at, end)) {
                escapes_.Interrupt([this](char32_t c) { Put(c); });
                out_.append(at, plain);
                paragraphHasText_ = true;
                at += plain;
                continue;
            }
            // A single byte that is not plain: a tab is kept, bytes from 0x80 are decoded as
            // Windows-1252, and other control bytes such as CR and LF are dropped.
            const auto c = static_cast<unsigned char>(*at++);
            if (c == '\t')
                AddCodePoint('\t');
            else if (c >= 0x80 && !PutByte(c))
                failed_ = true;
        }
        return static_cast<std::size_t>(at - input_.data());
    }

    // Any surrogate half still waiting is settled first, so it comes before the new character.
    void AddCodePoint(char32_t codePoint)
    {
        escapes_.Interrupt([this](char32_t c) { Put(c); });
        Put(codePoint);
    }

    // Control characters other than tab and line feed are dropped; '\n', from \line, becomes CR LF
    // as in RichDocument::PlainText.
    void Put(char32_t codePoint)
    {
        if (codePoint < 0x20 && codePoint != '\t' && codePoint != '\n')
            return;
        if (codePoint == '\n')
            out_ += "\r\n";
        else
            text::AppendUtf8(out_, codePoint);
        paragraphHasText_ = true;
    }

    // Every \par appends CR LF at once and Finish removes the last one when no text followed it.
    // Example: "{\rtf1 A\par B\par}" builds "A\r\nB\r\n" and ends as "A\r\nB", the same text
    // "{\rtf1 A\par B}" gives directly.
    void EndParagraph()
    {
        escapes_.Interrupt([this](char32_t c) { Put(c); });
        out_ += "\r\n";
        ++paragraphs_;
        paragraphHasText_ = false;
    }

    bool Finish()
    {
        // Only blanks, line ends and padding may follow the document; more is a stray brace.
        const std::size_t rest = lexer_.Position();
        // The explicit length 5 keeps the NUL byte in the set of bytes allowed after the document.
        if (input_.find_first_not_of(std::string_view(" \t\r\n\0", 5), rest) != std::string_view::npos || failed_)
            return false;
        if (paragraphHasText_)
            escapes_.Interrupt([this](char32_t c) { Put(c); });
        else if (paragraphs_ > 0)
            out_.resize(out_.size() - 2);  // the last paragraph ended with the document's last \par
        return true;
    }

    // A view of the caller's input; the reader must not outlive it.
    std::string_view input_;
    rtf::Lexer lexer_;
    std::optional<Token> pending_;
    std::vector<int> ucStack_;
    rtf::UnicodeEscapes escapes_;
    rtf::ByteDecoder decoder_;
    const BodyWordTable& words_ = BodyWords();
    // 0 until \ansi or \ansicpg; only 0 or 1252 is ever stored.
    int codePage_ = 0;
    std::string& out_;
    // Counts paragraph ends; Finish only asks whether any came.
    std::size_t paragraphs_ = 0;
    // True once anything was put since the last paragraph end.
    bool paragraphHasText_ = false;
    bool failed_ = false;
};

}  // namespace

// A temporary reader does the whole job; the caller's string keeps its memory between calls.
bool QuickPlainTextInto(std::string_view rtf, std::string& text)
{
    return QuickReader(rtf, text).Read();
}

// A fresh string per call, returned only when the reading succeeded.
std::optional<std::string> QuickPlainText(std::string_view rtf)
{
    std::string text;
    if (!QuickPlainTextInto(rtf, text))
        return std::nullopt;
    return text;
}

}  // namespace penmoor
