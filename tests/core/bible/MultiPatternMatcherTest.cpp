#include "core/bible/MultiPatternMatcher.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>

namespace penmoor {
namespace {

// A long text is searched in stretches side by side; an occurrence across any stretch boundary
// must still be found, and a case-counting pattern still checked against the text itself.
constexpr std::string_view kLong = "Bartholomew Featherstonehaugh";  // longer than the automaton holds

TEST(MultiPatternMatcher, FindsOccurrencesAcrossTheStretchesOfALongText)
{
    const MultiPatternMatcher matcher({{"Bob said", false}, {"inn", true}, {"", false}, {std::string(kLong), false}});
    const std::string filler(4000, 'x');
    std::vector<std::uint8_t> found;
    for (const std::size_t boundary : {std::size_t{1000}, std::size_t{2000}, std::size_t{3000}})
        for (std::size_t at = boundary - 8; at <= boundary + 1; ++at) {
            std::string text = filler;
            text.replace(at, 8, "Bob said");
            matcher.FindAll(text, found);
            EXPECT_EQ(found, (std::vector<std::uint8_t>{1, 0, 1, 0})) << at;
            text.replace(at, 8, "BOB SAID");
            matcher.FindAll(text, found);
            EXPECT_EQ(found, (std::vector<std::uint8_t>{0, 0, 1, 0})) << at;
            text.replace(at + 5, 3, "iNn");
            matcher.FindAll(text, found);
            EXPECT_EQ(found, (std::vector<std::uint8_t>{0, 1, 1, 0})) << at;
            text.replace(at - 20, kLong.size(), kLong);
            matcher.FindAll(text, found);
            EXPECT_EQ(found[3], 1) << at;
        }
    matcher.FindAll("", found);
    EXPECT_EQ(found, (std::vector<std::uint8_t>{0, 0, 1, 0})) << "the empty pattern occurs everywhere";
}

// Patterns longer than the automaton's depth are compared whole: an occurrence that differs only
// after the first bytes, or runs off the end of the text, is no match.
TEST(MultiPatternMatcher, ComparesLongPatternsWhole)
{
    const MultiPatternMatcher matcher({{std::string(kLong), false}, {"bartholomew featherstonehaugh!", true}});
    std::vector<std::uint8_t> found;
    const auto find = [&](std::string_view text) {
        matcher.FindAll(text, found);
        return found;
    };
    EXPECT_EQ(find("Sir Bartholomew Featherstonehaugh! came"), (std::vector<std::uint8_t>{1, 1}));
    EXPECT_EQ(find("Sir BARTHOLOMEW FEATHERSTONEHAUGH! came"), (std::vector<std::uint8_t>{0, 1}));
    EXPECT_EQ(find("Sir Bartholomew Featherstonehaug"), (std::vector<std::uint8_t>{0, 0}));
    EXPECT_EQ(find("Sir Bartholomew Featherstonehawk!"), (std::vector<std::uint8_t>{0, 0}));
}

// A text where some pattern could start at every byte is searched with the automaton from some
// point on: a pattern there once, anywhere around that point or at the very end, is found.
TEST(MultiPatternMatcher, FindsAPatternWhereTheSearchChangesWay)
{
    const MultiPatternMatcher matcher({{"a", false}, {"Zed", true}});
    std::vector<std::uint8_t> found;
    for (std::size_t at = 1500; at <= 3997; ++at) {
        std::string text(4000, 'a');
        text.replace(at, 3, "zED");
        matcher.FindAll(text, found);
        ASSERT_EQ(found, (std::vector<std::uint8_t>{1, 1})) << at;
    }
}

bool NaiveFinds(const MultiPatternMatcher::Pattern& pattern, std::string_view text)
{
    const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    for (std::size_t at = 0; at + pattern.bytes.size() <= text.size(); ++at) {
        std::size_t i = 0;
        while (i < pattern.bytes.size() &&
               (pattern.ignoreCase ? fold(text[at + i]) == fold(pattern.bytes[i]) : text[at + i] == pattern.bytes[i]))
            ++i;
        if (i == pattern.bytes.size())
            return true;
    }
    return false;
}

// Random patterns of one to twenty bytes (letters in both cases, digits, blanks, bytes above 0x7F) in
// random texts of many lengths: texts where patterns could start in few places, and texts where
// they could nearly everywhere (searched by the automaton after a while), find what a plain
// search finds, up to the last bytes of the text.
TEST(MultiPatternMatcher, AgreesWithAPlainSearch)
{
    std::mt19937 random(7);
    const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    for (int round = 0; round < 300; ++round) {
        // Every fourth round many patterns over more bytes: more kinds of start than the filter has
        // buckets, so buckets hold patterns of different first bytes.
        const bool many = round % 4 == 2;
        const std::string alphabet = many ? "aAbBcCdDeEfFgGhHiIjJ0123 .\xe9\xc9" : "aAbBcC d\xe9\xc9";
        std::vector<MultiPatternMatcher::Pattern> patterns;
        for (std::size_t count = 1 + pick(many ? 60 : 12); patterns.size() < count;) {
            std::string bytes;
            for (std::size_t length = 1 + pick(round % 3 == 0 ? 20 : 4); bytes.size() < length;)
                bytes += alphabet[pick(alphabet.size())];
            patterns.push_back({bytes, pick(2) == 0});
        }
        const MultiPatternMatcher matcher(patterns);
        // Few starts: filler the patterns do not use, with now and then a byte they do.
        const bool busy = round % 2 == 1;
        const std::size_t length = pick(5000);
        std::string text;
        while (text.size() < length)
            text += busy || pick(8) == 0 ? alphabet[pick(alphabet.size())] : 'x';
        // Some patterns planted, letters' case flipped now and then, one right at the end.
        for (std::size_t planted = pick(4); planted > 0 && !text.empty(); --planted) {
            std::string copy = patterns[pick(patterns.size())].bytes;
            for (char& c : copy)
                if (std::isalpha(static_cast<unsigned char>(c)) && pick(4) == 0)
                    c = static_cast<char>(c ^ 0x20);
            const std::size_t at = planted == 1 ? text.size() - std::min(text.size(), copy.size()) : pick(text.size());
            text.replace(at, copy.size(), copy);
        }
        std::vector<std::uint8_t> found;
        matcher.FindAll(text, found);
        for (std::size_t i = 0; i < patterns.size(); ++i)
            ASSERT_EQ(found[i] != 0, NaiveFinds(patterns[i], text))
                << "round " << round << ", pattern '" << patterns[i].bytes << "', text of " << text.size();
    }
}

}  // namespace
}  // namespace penmoor
