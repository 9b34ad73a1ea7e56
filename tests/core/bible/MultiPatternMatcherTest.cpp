#include "core/bible/MultiPatternMatcher.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace penmoor
