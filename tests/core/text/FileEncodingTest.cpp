/*
 * Checks the conversion between a file's bytes and UTF-8 text. The expected texts read a file
 * without the UTF-8 mark as Windows-1252 throughout. After a mark, valid UTF-8 is kept and bytes
 * that do not form UTF-8 are read one by one as Windows-1252. Encoding writes Windows-1252 when
 * every character fits and marked UTF-8 otherwise. Each decode case also goes through
 * UnchangedTextFrom and DecodeFileBytes, so a reader that avoids copying must agree with
 * DecodeFileText.
 */
#include "core/text/FileEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace penmoor::text {
namespace {

const std::string kForeign =
    "\xC5\x81\xC3\xB3\x64\xC5\xBA \xE2\x80\x94 \xD0\x96\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C";  // Łódź — Жизнь
const std::string kBom = "\xEF\xBB\xBF";

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string text;
    bool unchanged;  // the text is the bytes, past a mark
};

class DecodeFileTextTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeFileTextTest, GivesUtf8)
{
    EXPECT_EQ(DecodeFileText(GetParam().bytes), GetParam().text);
    // A reader that leaves the bytes where they are gets the same text: either the bytes
    // themselves past a mark, or a converted copy.
    const std::string_view bytes = GetParam().bytes;
    // An offset means the text is the bytes from there on, for example 3 past a mark; nothing
    // means the bytes must be converted, even when a mark is present.
    const auto from = UnchangedTextFrom(bytes);
    EXPECT_EQ(from.has_value(), GetParam().unchanged);
    EXPECT_EQ(from ? std::string(bytes.substr(*from)) : DecodeFileBytes(bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DecodeFileTextTest,
    ::testing::Values(DecodeCase{"Ascii", "[S]\r\nk=v\r\n", "[S]\r\nk=v\r\n", true}, DecodeCase{"Empty", "", "", true},
                      DecodeCase{"MarkOnly", kBom, "", true},
                      DecodeCase{"Windows1252HighControls", "\x80 \x84 \x8A \xE9\x81",
                                 "\xE2\x82\xAC \xE2\x80\x9E \xC5\xA0 \xC3\xA9\xC2\x81", false},
                      DecodeCase{"MarkedUtf8", kBom + "k=" + kForeign, "k=" + kForeign, true},
                      DecodeCase{"MarkedWithAStrayByte", kBom + "caf\xE9 " + kForeign + "\xC5",
                                 "caf\xC3\xA9 " + kForeign + "\xC3\x85", false},
                      DecodeCase{"MarkedCutInASequence", kBom + "k=" + kForeign.substr(0, 1), "k=\xC3\x85", false},
                      DecodeCase{"UnmarkedUtf8IsWindows1252", "caf\xC3\xA9", "caf\xC3\x83\xC2\xA9", false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(EncodeFileTextTest, Windows1252WhenItFitsElseMarkedUtf8)
{
    // Plain ASCII with CR LF is written byte for byte, with no mark.
    EXPECT_EQ(EncodeFileText("k=v\r\n"), "k=v\r\n");
    EXPECT_EQ(EncodeFileText("\xE2\x82\xAC \xC5\xA0 caf\xC3\xA9\xC2\x81"), "\x80 \x8A caf\xE9\x81")
        << "every Windows-1252 byte, the undefined ones included, comes back as it was";
    // One character outside Windows-1252 sends the whole text out as marked UTF-8, including the
    // characters that would have fitted.
    EXPECT_EQ(EncodeFileText("caf\xC3\xA9 " + kForeign), kBom + "caf\xC3\xA9 " + kForeign);
    // The last text holds a four-byte UTF-8 sequence, which no Windows-1252 byte can stand for, so
    // it goes out as marked UTF-8 and must still come back whole.
    for (const std::string& text : {std::string("caf\xC3\xA9"), kForeign, std::string("\xF0\x9F\x93\x96 book")})
        EXPECT_EQ(DecodeFileText(EncodeFileText(text)), text);
}

}  // namespace
}  // namespace penmoor::text
