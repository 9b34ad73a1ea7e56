#include "core/search/TextPattern.h"

#include <re2/re2.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define PENMOOR_SSE2 1
#endif

namespace penmoor {
namespace {

char32_t DecodeAt(std::string_view text, std::size_t offset) noexcept
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(offset);
    if (lead < 0x80)
        return lead;
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length == 1 || offset + static_cast<std::size_t>(length) > text.size())
        return 0xFFFD;
    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i)
        code = (code << 6) | (byte(offset + static_cast<std::size_t>(i)) & 0x3F);
    return code;
}

// Letters and digits of any script. Beyond ASCII, everything but the punctuation, spaces and
// symbols of the blocks that prose uses counts as a letter: close enough for telling where a
// word ends, without a table of every script.
bool IsWordCodePoint(char32_t c) noexcept
{
    if (c < 0x80)
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    if (c < 0xC0)
        return c == 0xAA || c == 0xB5 || c == 0xBA;  // ª µ º
    if (c == 0xD7 || c == 0xF7)                      // × ÷
        return false;
    if (c >= 0x2000 && c <= 0x2BFF)  // punctuation, symbols, arrows, dingbats
        return false;
    if ((c >= 0x3000 && c <= 0x303F) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF0F) || c == 0xFEFF ||
        c == 0xFFFD)
        return false;
    return true;
}

// Where the literal (two bytes or more) first starts at or after from; npos when nowhere.
// Sixteen places at a time (two such blocks per step) are tried for the literal's first and last
// bytes, and only a place that has both is compared whole: few are, in prose, so the text goes by at the speed of
// memory rather than stopping at every first byte, as a search for the first byte alone does.
std::size_t FindLiteral(std::string_view text, std::size_t from, std::string_view literal) noexcept
{
    const std::size_t length = literal.size();
    if (from > text.size() || text.size() - from < length)
        return std::string_view::npos;
    const char* data = text.data();
    const std::size_t end = text.size() - length + 1;  // where the last possible match starts, plus one
    std::size_t at = from;
#ifdef PENMOOR_SSE2
    const __m128i first = _mm_set1_epi8(literal.front());
    const __m128i last = _mm_set1_epi8(literal.back());
    const auto candidatesAt = [&](std::size_t block) {
        const __m128i firsts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + block));
        const __m128i lasts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + block + length - 1));
        return static_cast<std::uint32_t>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(firsts, first), _mm_cmpeq_epi8(lasts, last))));
    };
    // The first of the block's candidates that holds the literal whole.
    const auto matchAmong = [&](std::size_t block, std::uint32_t candidates) {
        for (; candidates != 0; candidates &= candidates - 1) {
            const std::size_t start = block + static_cast<std::size_t>(std::countr_zero(candidates));
            if (std::memcmp(data + start + 1, literal.data() + 1, length - 2) == 0)
                return start;
        }
        return std::string_view::npos;
    };
    for (; at + 32 <= end; at += 32)
        if (const std::size_t start = matchAmong(at, candidatesAt(at) | candidatesAt(at + 16) << 16);
            start != std::string_view::npos)
            return start;
    for (; at + 16 <= end; at += 16)
        if (const std::size_t start = matchAmong(at, candidatesAt(at)); start != std::string_view::npos)
            return start;
#endif
    for (; at < end; ++at) {
        const void* found = std::memchr(data + at, literal.front(), end - at);
        if (!found)
            break;
        at = static_cast<std::size_t>(static_cast<const char*>(found) - data);
        if (std::memcmp(data + at, literal.data(), length) == 0)
            return at;
    }
    return std::string_view::npos;
}

}  // namespace

bool IsWordCharacterAt(std::string_view text, std::size_t offset) noexcept
{
    return offset < text.size() && IsWordCodePoint(DecodeAt(text, offset));
}

bool IsWordCharacterBefore(std::string_view text, std::size_t offset) noexcept
{
    if (offset == 0 || offset > text.size())
        return false;
    std::size_t start = offset - 1;
    while (start > 0 && offset - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    return IsWordCodePoint(DecodeAt(text, start));
}

TextPattern::TextPattern(std::string_view pattern, SearchOptions options) : options_(options)
{
    if (pattern.empty())
        return;
    if (!options.regex && options.matchCase) {
        literal_ = pattern;
        return;
    }
    RE2::Options settings;
    settings.set_encoding(RE2::Options::EncodingUTF8);
    settings.set_case_sensitive(options.matchCase);
    settings.set_literal(!options.regex);
    settings.set_log_errors(false);
    // ^ and $ stand at the start and end of each paragraph, as authors expect; \d, \s, \w and
    // \b as in Perl.
    settings.set_posix_syntax(true);
    settings.set_perl_classes(true);
    settings.set_word_boundary(true);
    settings.set_one_line(false);
    // Enough for any pattern an author types; a larger one is refused, not slow.
    settings.set_max_mem(64 << 20);
    re_ = std::make_unique<re2::RE2>(re2::StringPiece(pattern.data(), pattern.size()), settings);
    if (!re_->ok())
        throw PatternError(re_->error());
}

TextPattern::~TextPattern() = default;
TextPattern::TextPattern(TextPattern&&) noexcept = default;
TextPattern& TextPattern::operator=(TextPattern&&) noexcept = default;

std::optional<TextMatch> TextPattern::FindCandidate(std::string_view text, std::size_t from) const
{
    if (!literal_.empty()) {
        const std::size_t at =
            literal_.size() == 1 ? text.find(literal_.front(), from) : FindLiteral(text, from, literal_);
        if (at == std::string_view::npos)
            return std::nullopt;
        return TextMatch{at, literal_.size()};
    }
    if (!re_)
        return std::nullopt;
    re2::StringPiece found;
    if (!re_->Match(re2::StringPiece(text.data(), text.size()), from, text.size(), RE2::UNANCHORED, &found, 1))
        return std::nullopt;
    return TextMatch{static_cast<std::size_t>(found.data() - text.data()), found.size()};
}

std::optional<TextMatch> TextPattern::FindNext(std::string_view text, std::size_t from) const
{
    while (from <= text.size()) {
        const std::optional<TextMatch> candidate = FindCandidate(text, from);
        if (!candidate)
            return std::nullopt;
        const TextMatch match = *candidate;
        const bool wordEdges = !options_.wholeWords || (!IsWordCharacterBefore(text, match.offset) &&
                                                        !IsWordCharacterAt(text, match.offset + match.length));
        if (match.length > 0 && wordEdges)
            return match;
        // Try again one character further on.
        from = match.offset + 1;
        while (from < text.size() && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80)
            ++from;
    }
    return std::nullopt;
}

std::vector<TextMatch> TextPattern::FindAll(std::string_view text, std::size_t limit) const
{
    std::vector<TextMatch> matches;
    std::size_t from = 0;
    while (matches.size() < limit) {
        const std::optional<TextMatch> match = FindNext(text, from);
        if (!match)
            break;
        matches.push_back(*match);
        from = match->offset + match->length;
    }
    return matches;
}

std::string TextPattern::Replacement(std::string_view text, TextMatch match, std::string_view replacement) const
{
    if (!re_ || !options_.regex)
        return std::string(replacement);
    // The groups of this match: matched again, anchored at both of its ends.
    const int groups = std::min(re_->NumberOfCapturingGroups(), 9) + 1;
    std::vector<re2::StringPiece> parts(static_cast<std::size_t>(groups));
    const re2::StringPiece whole(text.data(), text.size());
    if (!re_->Match(whole, match.offset, match.offset + match.length, RE2::ANCHOR_BOTH, parts.data(), groups))
        return std::string(replacement);
    std::string out;
    for (std::size_t i = 0; i < replacement.size(); ++i) {
        const char c = replacement[i];
        if (c != '\\' || i + 1 == replacement.size()) {
            out += c;
            continue;
        }
        const char next = replacement[++i];
        if (next >= '0' && next <= '9') {
            const auto group = static_cast<std::size_t>(next - '0');
            if (group < parts.size() && parts[group].data())
                out.append(parts[group].data(), parts[group].size());
        } else {
            out += next;  // "\\" is a backslash; any other escaped character stands for itself
        }
    }
    return out;
}

}  // namespace penmoor
