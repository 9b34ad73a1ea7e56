#include "core/bible/MultiPatternMatcher.h"

#include <gtest/gtest.h>

namespace penmoor {
namespace {

// A long text is searched in stretches side by side; an occurrence across any stretch boundary
// must still be found, and a case-counting pattern still checked against the text itself.
TEST(MultiPatternMatcher, FindsOccurrencesAcrossTheStretchesOfALongText)
{
    const MultiPatternMatcher matcher({{"Bob said", false}, {"inn", true}, {"", false}});
    const std::string filler(4000, 'x');
    std::vector<std::uint8_t> found;
    for (const std::size_t boundary : {std::size_t{1000}, std::size_t{2000}, std::size_t{3000}})
        for (std::size_t at = boundary - 8; at <= boundary + 1; ++at) {
            std::string text = filler;
            text.replace(at, 8, "Bob said");
            matcher.FindAll(text, found);
            EXPECT_EQ(found, (std::vector<std::uint8_t>{1, 0, 1})) << at;
            text.replace(at, 8, "BOB SAID");
            matcher.FindAll(text, found);
            EXPECT_EQ(found, (std::vector<std::uint8_t>{0, 0, 1})) << at;
            text.replace(at + 5, 3, "iNn");
            matcher.FindAll(text, found);
            EXPECT_EQ(found, (std::vector<std::uint8_t>{0, 1, 1})) << at;
        }
    matcher.FindAll("", found);
    EXPECT_EQ(found, (std::vector<std::uint8_t>{0, 0, 1})) << "the empty pattern occurs everywhere";
}

}  // namespace
}  // namespace penmoor
