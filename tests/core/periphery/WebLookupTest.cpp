/*
 * Tests that lookup phrases are encoded byte by byte for a query string. Letters and digits are
 * kept, the blank becomes a plus sign, and every other byte is escaped as a percent sign with two
 * uppercase hex digits. Both lookup addresses must embed the encoded phrase.
 */
#include "core/periphery/WebLookup.h"

#include <gtest/gtest.h>

#include <string>

namespace penmoor {
namespace {

struct EncodingCase {
    const char* name;
    std::string phrase;
    std::string encoded;
};

class LookupEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(LookupEncodingTest, EncodesEveryByteButLettersAndDigits)
{
    EXPECT_EQ(EncodeLookupPhrase(GetParam().phrase), GetParam().encoded);
}

INSTANTIATE_TEST_SUITE_P(
    Phrases, LookupEncodingTest,
    ::testing::Values(EncodingCase{"BlankAndAmpersand", "a b&c", "a+b%26c"},
                      EncodingCase{"LettersAndDigits", "AZaz09", "AZaz09"}, EncodingCase{"Empty", "", ""},
                      EncodingCase{"Reserved", "?=#/%+", "%3F%3D%23%2F%25%2B"},
                      EncodingCase{"NulAndHighBytes", std::string("\0\x7F\x80\xFF", 4), "%00%7F%80%FF"},
                      EncodingCase{"Utf8", "caf\xC3\xA9", "caf%C3%A9"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(WebLookupTest, EveryByteGivesOneSafeToken)
{
    std::string all;
    for (int c = 0; c < 256; ++c)
        all += static_cast<char>(c);
    const std::string encoded = EncodeLookupPhrase(all);
    // Of the 256 byte values, 62 are kept, the blank becomes one plus sign, and the remaining 193
    // take three characters each: 62 + 1 + 579 = 642.
    EXPECT_EQ(encoded.size(), 62u + 1u + 193u * 3u) << "62 letters and digits, the blank, 193 escapes";
    EXPECT_EQ(encoded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+%"),
              std::string::npos);
}

TEST(WebLookupTest, BothSitesGetTheEncodedPhrase)
{
    EXPECT_EQ(SearchAddress("a b&c"), "https://www.google.com/search?q=a+b%26c");
    EXPECT_EQ(EncyclopediaAddress("a b&c"), "https://en.wikipedia.org/w/index.php?search=a+b%26c");
}

}  // namespace
}  // namespace penmoor
