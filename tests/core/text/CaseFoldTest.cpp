/*
 * Checks that case folding treats the capital and small forms of the same letters as one name,
 * across ASCII and other scripts written as UTF-8 bytes. Each parameterized case must compare
 * equal ignoring case, hash the same and lower to exactly its small form. A second test checks
 * that different letters stay different. It also checks that bytes that do not form UTF-8 compare
 * unchanged while ASCII around them still folds.
 */
#include "core/text/CaseFold.h"

#include <gtest/gtest.h>

#include <string>

namespace penmoor::text {
namespace {

// name becomes the suffix of each test's name through the lambda given to
// INSTANTIATE_TEST_SUITE_P, so it must be usable in a gtest name.
struct FoldCase {
    const char* name;
    std::string upper;
    std::string lower;
};

class CaseFoldTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(CaseFoldTest, CapitalsAndSmallLettersAreTheSameName)
{
    const FoldCase& c = GetParam();
    EXPECT_TRUE(EqualsIgnoreCase(c.upper, c.lower));
    // Equality alone is not enough: a hashed lookup that compares with EqualsIgnoreCase needs
    // equal hashes for keys it calls equal.
    EXPECT_EQ(HashIgnoreCase(c.upper), HashIgnoreCase(c.lower));
    EXPECT_EQ(ToLower(c.upper), c.lower);
}

INSTANTIATE_TEST_SUITE_P(Scripts, CaseFoldTest,
                         ::testing::Values(FoldCase{"Ascii", "SCENE12", "scene12"},
                                           FoldCase{"Windows1252", "\xC3\x89LISE \xC5\xA0\xC5\x92\xC5\xBD\xC5\xB8",
                                                    "\xC3\xA9lise \xC5\xA1\xC5\x93\xC5\xBE\xC3\xBF"},
                                           FoldCase{"LatinExtendedA", "\xC5\x81\xC3\x93\x44\xC5\xB9",
                                                    "\xC5\x82\xC3\xB3\x64\xC5\xBA"},
                                           FoldCase{"Cyrillic", "\xD0\x96\xD0\x98\xD0\x97\xD0\x9D\xD0\xAC \xD0\x81",
                                                    "\xD0\xB6\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C \xD1\x91"},
                                           FoldCase{"Greek", "\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x8F\xCE\xA3",
                                                    "\xCF\x83\xCE\xBF\xCF\x86\xCF\x8E\xCF\x83"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(CaseFoldTest, OtherLettersAndStrayBytesStayApart)
{
    EXPECT_FALSE(EqualsIgnoreCase("\xC5\x81\xC3\xB3\x64\xC5\xBA", "Lodz"));
    EXPECT_FALSE(EqualsIgnoreCase("\xD0\x96", "\xD0\xB7")) << "Ж is not з";
    // The trailing bytes here do not form UTF-8, so they are compared exactly and two different
    // ones stay apart even though the ASCII before them matches.
    EXPECT_FALSE(EqualsIgnoreCase("a\xC3", "a\xE3")) << "bytes that are not UTF-8 compare as they are";
    EXPECT_TRUE(EqualsIgnoreCase("A\xC3", "a\xC3"));
    EXPECT_TRUE(EqualsIgnoreCase("Ab\xC5\x81x", "aB\xC5\x82X")) << "ASCII on both sides of a folded letter";
    EXPECT_FALSE(EqualsIgnoreCase("Ab\xC5\x81x", "aB\xC5\x82y"));
    // ToLower leaves a byte that is not UTF-8 as it is and still lowers the ASCII letter after it.
    EXPECT_EQ(ToLower("\xE9X"), "\xE9x");
}

}  // namespace
}  // namespace penmoor::text
