#include "core/publish/TLeanHTML.h"
#include "core/rtf/RichDocumentRtf.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace penmoor {
namespace {

struct EscapeCase {
    const char* name;
    // The body is wrapped as one paragraph, so text is the whole expected paragraph content.
    const char* body;  // between "{\rtf1 " and "\par}"
    const char* text;  // UTF-8
};

class UnicodeEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

// The document reader (editor, counts, plain text) and the book's HTML read every case alike.
TEST_P(UnicodeEscapeTest, EveryReaderGivesTheSameCharacters)
{
    const std::string rtf = std::string("{\\rtf1 ") + GetParam().body + "\\par}";
    EXPECT_EQ(ReadRtf(rtf).PlainText(), GetParam().text) << rtf;

    // A fresh temporary folder is passed as the converter's path argument for each case.
    test::TempFolder folder;
    TLeanHTML converter;
    converter.options.paragraphClass = "P";
    const std::string html = converter.ConvertToHtml(rtf, folder.Path());
    // The converter gives one P element per paragraph, with the configured class and left
    // alignment, followed by a LF.
    EXPECT_EQ(html, std::string("<P class=\"P\" style=\"text-align:left\">") + GetParam().text + "</P>\n") << rtf;
}

INSTANTIATE_TEST_SUITE_P(
    Escapes, UnicodeEscapeTest,
    ::testing::Values(EscapeCase{"Bmp", "\\u916?", "\xCE\x94"},
                      EscapeCase{"NegativeIsUnsigned16Bit", "\\u-3913?", "\xEF\x82\xB7"},
                      EscapeCase{"SurrogatePair", "\\u-10179?\\u-8704?", "\xF0\x9F\x98\x80"},
                      EscapeCase{"PairAcrossLongerFallback", "\\uc2\\u55357xx\\u56832xxz", "\xF0\x9F\x98\x80z"},
                      EscapeCase{"LoneHighBeforeText", "\\u55357?a",
                                 "\xEF\xBF\xBD"
                                 "a"},
                      EscapeCase{"LoneHighAtParagraphEnd", "a\\u55357?", "a\xEF\xBF\xBD"},
                      EscapeCase{"LoneLow", "\\u56832?b",
                                 "\xEF\xBF\xBD"
                                 "b"},
                      EscapeCase{"HighReplacedByHigh", "\\u55357?\\u55357?\\u56832?", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
                      EscapeCase{"AboveBmpTakenWhole", "\\u128512?", "\xF0\x9F\x98\x80"},
                      EscapeCase{"BeyondUnicode", "\\u1114112?", "\xEF\xBF\xBD"},
                      EscapeCase{"NoFallback", "\\uc0\\u916 x", "\xCE\x94x"},
                      EscapeCase{"HexFallbackOfTwo", "\\uc2\\u916\\'80\\'81x", "\xCE\x94x"},
                      EscapeCase{"FallbackEndsWithGroup", "\\uc3{\\u916?}x", "\xCE\x94x"},
                      EscapeCase{"NulLeftOut", "a\\u0?b", "ab"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace penmoor
