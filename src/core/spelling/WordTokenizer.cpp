/*
 * Splits UTF-8 text into byte spans of the words to spell-check. CheckableWords first cuts the
 * text into runs of non-blank characters and drops any run that IsAddress takes for a web or mail
 * address. It hands each remaining run to WordsOfChunk, which joins word characters across single
 * inner apostrophes and hyphens, drops words holding digits or underscores, and drops words in
 * capitals when skipAllCaps is set. Every step decodes through NextCodePoint, so malformed bytes
 * become U+FFFD, which is neither blank nor a word character and so splits words. NormalizedWord
 * then maps a found word onto the dictionaries' apostrophe and hyphen.
 */
#include "core/spelling/WordTokenizer.h"

#include "core/text/UpperCase.h"
#include "core/text/Windows1252.h"

#include <algorithm>

namespace penmoor::spelling {

namespace {

// Blank characters that end a run: controls and space up to U+0020, DEL, the no-break space, the
// spaces U+2000 to U+200B, the line and paragraph separators, U+202F, U+205F, the ideographic
// space and U+FEFF.
bool IsSpace(char32_t c) noexcept
{
    return c <= 0x20 || c == 0x7F || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// The straight apostrophe, U+2019 and U+02BC; NormalizedWord turns each of them into the straight
// one.
bool IsApostrophe(char32_t c) noexcept
{
    return c == U'\'' || c == 0x2019 || c == 0x02BC;
}

// The ASCII hyphen-minus, U+2010 and the non-breaking hyphen U+2011; NormalizedWord turns each of
// them into "-".
bool IsHyphen(char32_t c) noexcept
{
    return c == U'-' || c == 0x2010 || c == 0x2011;
}

// Characters that make words: letters of any script, and (so that the word can be left out)
// digits and underscores.
bool IsWordCharacter(char32_t c) noexcept
{
    // Below U+00C0 the only word characters are ASCII letters, digits and underscore, plus the
    // three Latin-1 letters U+00AA, U+00B5 and U+00BA; all other signs from U+0080 to U+00BF are
    // not.
    if (c < 0x80)
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_';
    if (c < 0xC0)
        return c == 0xAA || c == 0xB5 || c == 0xBA;
    // The multiplication and division signs are not letters, and neither is the replacement
    // character that NextCodePoint gives for bad bytes, so bad bytes split a word.
    if (c == 0xD7 || c == 0xF7 || c == 0xFFFD)
        return false;
    // Punctuation, currency, arrows, symbols, box drawing, CJK punctuation and full-width signs.
    if ((c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFE30 && c <= 0xFE4F) ||
        (c >= 0xFF00 && c <= 0xFF20) || (c >= 0xE000 && c <= 0xF8FF))
        return false;
    // Every other code point from U+00C0 up counts, combining marks included.
    return true;
}

// Marks a word to be dropped; the full-width digits U+FF10 to U+FF19 are treated as digits here
// too.
bool IsDigitOrUnderscore(char32_t c) noexcept
{
    return (c >= U'0' && c <= U'9') || c == U'_' || (c >= 0xFF10 && c <= 0xFF19);
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) noexcept
{
    return text.size() >= prefix.size() && text::EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// A web or mail address: the whole run of non-blank text is left out.
bool IsAddress(std::string_view chunk) noexcept
{
    // Any run holding "://" is an address, whatever comes before the scheme.
    if (chunk.find("://") != std::string_view::npos)
        return true;
    std::size_t start = 0;
    while (start < chunk.size() && (chunk[start] == '(' || chunk[start] == '<' || chunk[start] == '"' ||
                                    chunk[start] == '[' || chunk[start] == '\''))
        ++start;
    if (StartsWithIgnoreCase(chunk.substr(start), "www.") || StartsWithIgnoreCase(chunk.substr(start), "mailto:"))
        return true;
    const std::size_t at = chunk.find('@');
    return at != std::string_view::npos && at > start && at + 1 < chunk.size() &&
           chunk.find('.', at) != std::string_view::npos;
}

// "BBC's" has 3 capitals and counts as all capitals; "NATO-led" fails on the "l"; a lone "I" or
// "A" has only one capital and is still checked.
bool IsAllCaps(std::string_view word) noexcept
{
    int capitals = 0;
    for (std::size_t pos = 0; pos < word.size();) {
        const char32_t c = NextCodePoint(word, pos);
        if (IsApostrophe(c))
            break;  // "BBC's": the ending does not count
        if (IsHyphen(c))
            continue;
        if (text::UpperCase(c) != c)
            return false;  // a small letter
        // Only scripts with capitals have words in capitals.
        const bool cased = (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c < 0x250) || (c >= 0x370 && c < 0x530);
        if (!cased)
            return false;
        ++capitals;
    }
    // Fewer than two capitals never counts, so an empty span or one made only of hyphens is not
    // all capitals.
    return capitals >= 2;
}

void WordsOfChunk(std::string_view text, std::size_t begin, std::size_t end, const TokenizerOptions& options,
                  std::vector<WordSpan>& words)
{
    // Scans the byte range from begin to end of text, and the spans it appends hold offsets into
    // the whole text, not into the chunk.
    std::size_t pos = begin;
    while (pos < end) {
        std::size_t next = pos;
        const char32_t c = NextCodePoint(text, next);
        // Quotes, brackets and other signs before a word are stepped over one code point at a
        // time.
        if (!IsWordCharacter(c)) {
            pos = next;
            continue;
        }
        // A word: word characters, joined by single apostrophes or hyphens between them.
        const std::size_t wordStart = pos;
        std::size_t wordEnd = next;
        // Once a digit or underscore is seen, skip stays set for the rest of the word, so "abc123"
        // and "snake_case" are dropped whole rather than split.
        bool skip = IsDigitOrUnderscore(c);
        pos = next;
        while (pos < end) {
            std::size_t after = pos;
            const char32_t d = NextCodePoint(text, after);
            if (IsWordCharacter(d)) {
                skip = skip || IsDigitOrUnderscore(d);
                pos = wordEnd = after;
                continue;
            }
            // An apostrophe or hyphen is joined only when a word character follows it, and wordEnd
            // moves only past that character: "don't" and "rock'n'roll" are one word each, "dogs'"
            // ends before its apostrophe, and "well--known" gives "well" and "known".
            if (IsApostrophe(d) || IsHyphen(d)) {
                std::size_t afterNext = after;
                if (after < end && IsWordCharacter(NextCodePoint(text, afterNext))) {
                    pos = after;
                    continue;
                }
            }
            break;
        }
        const std::string_view word = text.substr(wordStart, wordEnd - wordStart);
        if (!skip && !(options.skipAllCaps && IsAllCaps(word)))
            words.push_back({wordStart, wordEnd - wordStart});
        pos = wordEnd;
    }
}

}  // namespace

// Precondition: pos is less than text.size(), because the lead byte is read unchecked. Lead bytes
// 0xC2 to 0xDF, 0xE0 to 0xEF and 0xF0 to 0xF4 start sequences of 2, 3 and 4 bytes; 0x80 to 0xC1
// (continuation bytes, and leads that could only be overlong) and 0xF5 to 0xFF give U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& pos) noexcept
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length = 0;
    char32_t c = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07u;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // A sequence cut short by the end of the text gives U+FFFD and moves one byte, so each byte
    // left of it is then decoded as a stray continuation byte.
    if (pos + length > text.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0u) != 0x80u) {
            ++pos;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: E2 80 99 gives 0x2, then 0x80, then 0x2019, the
        // typographic apostrophe.
        c = (c << 6) | (b & 0x3Fu);
    }
    // Refused here: 3- and 4-byte forms of values that fit in fewer bytes, values above U+10FFFF
    // (reachable through lead F4), and UTF-16 surrogates.
    const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
    if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += length;
    return c;
}

// The spans come back in text order, each with a byte offset into utf8.
std::vector<WordSpan> CheckableWords(std::string_view utf8, const TokenizerOptions& options)
{
    std::vector<WordSpan> words;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        std::size_t next = pos;
        if (IsSpace(NextCodePoint(utf8, next))) {
            pos = next;
            continue;
        }
        const std::size_t chunkStart = pos;
        while (pos < utf8.size()) {
            next = pos;
            if (IsSpace(NextCodePoint(utf8, next)))
                break;
            pos = next;
        }
        // The address test sees the whole run, trailing punctuation included, so an address
        // followed by a full stop is still dropped whole.
        if (!IsAddress(utf8.substr(chunkStart, pos - chunkStart)))
            WordsOfChunk(utf8, chunkStart, pos, options, words);
    }
    return words;
}

std::string NormalizedWord(std::string_view word)
{
    // ASCII's apostrophe and hyphen are the normal ones already.
    if (std::ranges::all_of(word, [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(word);
    std::string out;
    out.reserve(word.size());
    for (std::size_t pos = 0; pos < word.size();) {
        const std::size_t start = pos;
        const char32_t c = NextCodePoint(word, pos);
        if (IsApostrophe(c))
            out += '\'';
        else if (IsHyphen(c))
            out += '-';
        else
            out.append(word.substr(start, pos - start));
    }
    return out;
}

}  // namespace penmoor::spelling
