// Text bytes through the document's and the fonts' code pages, double-byte ones included, read
// alike by the document reader (editor, counts, plain text) and the book's HTML.
#include "core/rtf/CodePage.h"
#include "core/publish/TLeanHTML.h"
#include "core/rtf/RichDocumentRtf.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace penmoor {
namespace {

// Each case is read twice, once by the document reader and once by the HTML converter, and both
// must give the same UTF-8 text.
struct CodePageCase {
    const char* name;
    const char* rtf;   // one paragraph
    const char* text;  // UTF-8
};

class CodePageTest : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(CodePageTest, EveryReaderDecodesTheBytes)
{
    // The streamed RTF is the whole input, so its plain text is just the paragraph's text with no
    // paragraph break left over.
    EXPECT_EQ(ReadRtf(GetParam().rtf).PlainText(), GetParam().text) << GetParam().rtf;

    test::TempFolder folder;
    // Setting paragraphClass fixes the class in the expected paragraph tag; the style attribute is
    // the converter's own left alignment.
    TLeanHTML converter;
    converter.options.paragraphClass = "P";
    // ConvertToHtml is given a fresh temporary folder for each case.
    EXPECT_EQ(converter.ConvertToHtml(GetParam().rtf, folder.Path()),
              std::string("<P class=\"P\" style=\"text-align:left\">") + GetParam().text + "</P>\n")
        << GetParam().rtf;
}

// Shift-JIS あい, GBK 中文, UHC 한, Big5 中, cp866 Пр, and fonts naming their charset.
INSTANTIATE_TEST_SUITE_P(
    Documents, CodePageTest,
    ::testing::Values(
        CodePageCase{"Japanese", "{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0\\'82\\'a2\\par}", "\xE3\x81\x82\xE3\x81\x84"},
        CodePageCase{"SimplifiedChinese", "{\\rtf1\\ansi\\ansicpg936 \\'d6\\'d0\\'ce\\'c4\\par}",
                     "\xE4\xB8\xAD\xE6\x96\x87"},
        CodePageCase{"Korean", "{\\rtf1\\ansi\\ansicpg949 \\'c7\\'d1\\par}", "\xED\x95\x9C"},
        CodePageCase{"TraditionalChinese", "{\\rtf1\\ansi\\ansicpg950 \\'a4\\'a4\\par}", "\xE4\xB8\xAD"},
        CodePageCase{"FontCharsetJapanese",
                     "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\froman Times;}{\\f1\\fnil\\fcharset128 Mincho;}}"
                     "\\f1\\'93\\'fa\\'96\\'7b\\f0\\'e9\\par}",
                     "\xE6\x97\xA5\xE6\x9C\xAC\xC3\xA9"},
        CodePageCase{"FontCodePageWord", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\cpg949 Batang;}}\\f0\\'c7\\'d1\\par}",
                     "\xED\x95\x9C"},
        CodePageCase{"TrailByteIsAscii", "{\\rtf1\\ansi\\ansicpg932 \\'83\\'41\\par}", "\xE3\x82\xA2"},
        CodePageCase{"LoneLeadByte", "{\\rtf1\\ansi\\ansicpg932 a\\'82\\par}", "a\xEF\xBF\xBD"},
        CodePageCase{"Cyrillic", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\par}",
                     "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
        CodePageCase{
            "CyrillicFontOfWordPad",
            "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}\\f0\\'cf\\'f0\\par}",
            "\xD0\x9F\xD1\x80"},
        CodePageCase{"CzechThroughDocument", "{\\rtf1\\ansi\\ansicpg1250 \\'9e\\'e1\\par}", "\xC5\xBE\xC3\xA1"},
        CodePageCase{
            "FontScopeEndsWithGroup",
            "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fswiss\\fcharset161 Greek;}}\\f0{\\f1\\'e1}\\'e1\\par}",
            "\xCE\xB1\xC3\xA1"},
        CodePageCase{"RawBytesThroughTheCodePage", "{\\rtf1\\ansi\\ansicpg1251 \xcf\xf0?\\par}", "\xD0\x9F\xD1\x80?"},
        CodePageCase{"SymbolFontLetters",
                     "{\\rtf1{\\fonttbl{\\f0\\froman Times;}{\\f1\\ftech\\fcharset2 Symbol;}}\\f1 abg\\'b3\\f0 x\\par}",
                     "\xCE\xB1\xCE\xB2\xCE\xB3\xE2\x89\xA5x"},
        CodePageCase{"DosCodePageThroughIconv", "{\\rtf1\\ansi\\ansicpg866 \\'8f\\'e0\\par}", "\xD0\x9F\xD1\x80"},
        CodePageCase{"UnknownCodePageIsWindows1252", "{\\rtf1\\ansi\\ansicpg4242 \\'e9\\par}", "\xC3\xA9"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(CodePageTableTest, DoubleByteTablesComeFromTheSystemConverter)
{
    // The table for a double-byte code page marks which bytes start a pair and maps each byte that
    // stands alone to its character.
    const rtf::CodePageTable& japanese = rtf::CodePageTableFor(932);
    EXPECT_TRUE(japanese.lead[0x82]);
    EXPECT_FALSE(japanese.lead[0x41]);
    EXPECT_EQ(japanese.single[0xB1], U'\uFF71');  // half-width katakana stand alone
    // Comparing addresses shows that an unknown code page returns the very same table object as
    // code page 0.
    EXPECT_EQ(&rtf::CodePageTableFor(4242), &rtf::CodePageTableFor(0));
}

}  // namespace
}  // namespace penmoor
