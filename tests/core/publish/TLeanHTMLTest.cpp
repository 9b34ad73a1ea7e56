/*
 * Tests the RTF-to-HTML converter on hand-written RTF snippets and on RTF made by the program's
 * own writer. A table of named cases checks alignment, bold/italic/underline tags, tabs, bullets,
 * skipped destinations, character escapes and unicode. The picture tests check that pictures
 * become numbered image files referenced by img tags, including a run through an external
 * converter script. The file tests check a missing output folder and CRLF output. Each conversion
 * writes into a fresh temporary folder, which is also where the picture files go.
 */
#include "core/publish/TLeanHTML.h"
#include "core/storage/IoError.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace penmoor {
namespace {

using test::ReadFile;
using test::TempFolder;

// Each call gets its own temporary folder and converter, so picture numbering starts afresh. The
// paragraph class is set so every paragraph opening matches kLeft or its centred and right forms.
std::string Html(std::string_view rtf)
{
    TempFolder folder;
    TLeanHTML converter;
    converter.options.paragraphClass = "Para";
    return converter.ConvertToHtml(rtf, folder.Path());
}

// Opening tag of a left-aligned paragraph; the cases below show that justified text and a
// paragraph after \pard also produce it.
constexpr std::string_view kLeft = "<P class=\"Para\" style=\"text-align:left\">";

struct HtmlCase {
    const char* name;
    const char* rtf;
    // Unlike the other two fields this is a std::string, so the expected output can be built by
    // concatenating kLeft.
    std::string html;
};

class LeanHtmlTest : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(LeanHtmlTest, Converts)
{
    // The RTF input is streamed on failure so it shows next to the mismatch.
    EXPECT_EQ(Html(GetParam().rtf), GetParam().html) << GetParam().rtf;
}

// The case names become the test names, so each must be unique and valid as a gtest name. Among
// other things the cases show that an empty paragraph becomes a lone <BR>, and that bold still on
// at \par is closed before </P> and reopened in the next paragraph. Tags close innermost first;
// group ends and \plain do not end italic started by \i; a tab becomes five &nbsp;; and text after
// the last \par is still written as a paragraph.
INSTANTIATE_TEST_SUITE_P(
    Conversion, LeanHtmlTest,
    ::testing::Values(
        HtmlCase{"BoldWordThenEmptyParagraph", "{\\rtf1 {\\b Word}\\b0\\par\\par}",
                 std::string(kLeft) + "<b>Word</b></P>\n<BR>\n"},
        HtmlCase{"Centred", "{\\rtf1\\qc Mid\\par}", "<P class=\"Para\" style=\"text-align:center\">Mid</P>\n"},
        HtmlCase{"RightThenPardIsLeft", "{\\rtf1\\qr R\\par\\pard L\\par}",
                 "<P class=\"Para\" style=\"text-align:right\">R</P>\n" + std::string(kLeft) + "L</P>\n"},
        HtmlCase{"JustifiedIsLeft", "{\\rtf1\\qj J\\par}", std::string(kLeft) + "J</P>\n"},
        HtmlCase{"BoldAcrossParagraphEnd", "{\\rtf1\\b one\\par two\\b0\\par}",
                 std::string(kLeft) + "<b>one</b></P>\n" + std::string(kLeft) + "<b>two</b></P>\n"},
        HtmlCase{"TransitionsInOrder", "{\\rtf1\\b\\i\\ul x\\ulnone\\i0\\b0 y\\par}",
                 std::string(kLeft) + "<b><i><u>x</u></i></b>y</P>\n"},
        HtmlCase{"AttributesIgnoreGroupsAndPlain", "{\\rtf1{\\i a}\\plain b\\i0\\par}",
                 std::string(kLeft) + "<i>ab</i></P>\n"},
        HtmlCase{"Tab", "{\\rtf1 a\\tab b\\par}", std::string(kLeft) + "a&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;b</P>\n"},
        HtmlCase{"BulletParagraph",
                 "{\\rtf1{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}Item\\par Next\\par}",
                 std::string(kLeft) + "<ul><li>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Item</li></ul></P>\n" +
                     std::string(kLeft) + "Next</P>\n"},
        HtmlCase{"OptionalDestinationSkipped", "{\\rtf1{\\*\\generator Msftedit 5.41;}Text\\par}",
                 std::string(kLeft) + "Text</P>\n"},
        HtmlCase{"TablesAndInfoDropped",
                 "{\\rtf1{\\fonttbl{\\f0\\fnil A;}}{\\colortbl;\\red1\\green2\\blue3;}{\\info{\\title T}}x\\par}",
                 std::string(kLeft) + "x</P>\n"},
        HtmlCase{"AccentedLetter", "{\\rtf1 caf\\'e9\\par}", std::string(kLeft) + "caf\xC3\xA9</P>\n"},
        HtmlCase{"TypographicBytesAreWindows1252", "{\\rtf1\\'93Hi\\'94\\'85\\'97\\par}",
                 std::string(kLeft) + "\xE2\x80\x9CHi\xE2\x80\x9D\xE2\x80\xA6\xE2\x80\x94</P>\n"},
        HtmlCase{"TypographicWords", "{\\rtf1\\ldblquote Hi\\rdblquote  \\lquote s\\rquote\\emdash\\par}",
                 std::string(kLeft) + "\xE2\x80\x9CHi\xE2\x80\x9D \xE2\x80\x98s\xE2\x80\x99\xE2\x80\x94</P>\n"},
        HtmlCase{"UnicodeWithFallback", "{\\rtf1\\uc1\\u916?\\u-10179?\\u-8704?x\\par}",
                 std::string(kLeft) + "\xCE\x94\xF0\x9F\x98\x80x</P>\n"},
        HtmlCase{"MarkupCharactersEscaped", "{\\rtf1 Tom & Jerry <b>\\par}",
                 std::string(kLeft) + "Tom &amp; Jerry &lt;b&gt;</P>\n"},
        HtmlCase{"TextAfterLastParagraphEndWritten", "{\\rtf1 a\\par {\\b b}}",
                 std::string(kLeft) + "a</P>\n" + std::string(kLeft) + "<b>b</b></P>\n"},
        // A run of text read in one step stops at every byte that needs more than appending.
        HtmlCase{"RunWithLineEndsRawBytesAndQuestionMarks", "{\\rtf1\\ansicpg1251 ab\r\ncd? x\xE9y>z\\par}",
                 std::string(kLeft) + "abcd? x\xD0\xB9y&gt;z</P>\n"},
        HtmlCase{"NulNotWritten", "{\\rtf1 a\\'00b\\par}", std::string(kLeft) + "ab</P>\n"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A 1x1 PNG as RTF hex digits.
constexpr std::string_view kPngHex =
    "89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c4890000000d4944415478da63f8cfc0f01f0005"
    "0001ff89993d1d0000000049454e44ae426082";

// Two copies of the same 1x1 PNG. The first has a goal size of 15 twips, which is 1 pixel and
// matches picw1, and gets no style. The second has 300x150 twips and gets width:20px; height:10px,
// that is 300/15 and 150/15.
TEST(TLeanHtmlPictureTest, PngPicturesStayAsTheyAre)
{
    TempFolder folder;
    TLeanHTML converter;
    converter.options.paragraphClass = "Para";
    const std::string rtf = "{\\rtf1 {\\pict\\pngblip\\picw1\\pich1\\picwgoal15\\pichgoal15 " + std::string(kPngHex) +
                            "}\\par{\\pict\\pngblip\\picw1\\pich1\\picwgoal300\\pichgoal150 " + std::string(kPngHex) +
                            "}\\par}";
    EXPECT_EQ(converter.ConvertToHtml(rtf, folder.Path()),
              std::string(kLeft) + "<img src=\"img0.png\"></P>\n" + std::string(kLeft) +
                  "<img src=\"img1.png\" style=\"width:20px; height:10px\"></P>\n");
    // PictureCount counts the images written by this conversion.
    EXPECT_EQ(converter.PictureCount(), 2);
    // The file begins with the PNG signature, which shows the hex digits were turned back into
    // bytes rather than written as text.
    EXPECT_TRUE(ReadFile(folder / "img0.png").starts_with("\x89PNG"));
    EXPECT_TRUE(std::filesystem::exists(folder / "img1.png"));
}

// Binary data may hold any byte, braces and backslashes too; none of it is read as RTF.
TEST(TLeanHtmlPictureTest, BinaryPictureDataIsTakenWhole)
{
    TempFolder folder;
    TLeanHTML converter;
    converter.options.paragraphClass = "Para";
    std::string data;
    // Turns each pair of hex digits into a raw byte, so the same picture can be given through
    // \bin.
    for (std::size_t i = 0; i + 1 < kPngHex.size(); i += 2)
        data += static_cast<char>(std::stoi(std::string(kPngHex.substr(i, 2)), nullptr, 16));
    // Appends bytes that would close or open a group, or start a control word, if they were parsed
    // as RTF.
    data += "}{\\\xFF";
    const std::string rtf =
        "{\\rtf1 a{\\pict\\pngblip\\picw1\\pich1\\bin" + std::to_string(data.size()) + " " + data + "}b\\par}";
    EXPECT_EQ(converter.ConvertToHtml(rtf, folder.Path()), std::string(kLeft) + "a<img src=\"img0.png\">b</P>\n");
    // All the data, trailing bytes included, lands in the file, and the "b" after the picture's
    // closing brace still reaches the paragraph.
    EXPECT_EQ(ReadFile(folder / "img0.png"), data);
}

TEST(TLeanHtmlPictureTest, FirstNumberIsAParameter)
{
    TempFolder folder;
    TLeanHTML converter;
    // Numbering starts at 7 for this conversion; after one picture NextPictureNumber reports 8.
    converter.SetFirstPictureNumber(7);
    const std::string html =
        converter.ConvertToHtml("{\\rtf1{\\pict\\pngblip " + std::string(kPngHex) + "}\\par}", folder.Path());
    EXPECT_NE(html.find("img7.png"), std::string::npos) << html;
    EXPECT_TRUE(std::filesystem::exists(folder / "img7.png"));
    EXPECT_EQ(converter.NextPictureNumber(), 8);
}

TEST(TLeanHtmlPictureTest, MetafileIsConvertedThenDeleted)
{
    TempFolder folder;
    // A stand-in converter that copies its first argument to its second.
    const auto script = folder / "convert.sh";
    {
        // The inner scope closes the stream, so the script is complete on disk before its
        // permissions are set and it is run.
        std::ofstream out(script);
        out << "#!/bin/sh\ncp \"$1\" \"$2\"\n";
    }
    // owner_all includes execute permission, which running the script needs.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const auto output = folder / "out";
    std::filesystem::create_directory(output);
    TLeanHTML converter;
    converter.SetPictureConverter(script);
    // The picture data "0102 0" has five hex digits: 01, 02 and a lone trailing 0 read as byte 0,
    // giving three bytes.
    const std::string html = converter.ConvertToHtml("{\\rtf1{\\pict\\wmetafile8 0102 0}\\par}", output);
    EXPECT_NE(html.find("<img src=\"img0.png\">"), std::string::npos) << html;
    // The metafile is kept under a .wmf name only until the converter has made img0.png, after
    // which it is removed.
    EXPECT_FALSE(std::filesystem::exists(output / "img0.wmf"));
    EXPECT_EQ(ReadFile(output / "img0.png"), std::string("\x01\x02\x00", 3)) << "odd last digit stands alone";
}

TEST(TLeanHtmlPictureTest, BadHexDataIsAnError)
{
    TempFolder folder;
    TLeanHTML converter;
    // A non-hex digit in picture data throws ConversionError rather than being skipped.
    EXPECT_THROW(converter.ConvertToHtml("{\\rtf1{\\pict\\pngblip 0g}\\par}", folder.Path()), ConversionError);
}

TEST(TLeanHtmlFileTest, MissingFolderGivesNothing)
{
    TempFolder folder;
    TLeanHTML converter;
    // Neither call creates the missing folder: ConvertToHtml returns empty text and
    // ConvertToHtmlFile returns false.
    EXPECT_EQ(converter.ConvertToHtml("{\\rtf1 a\\par}", folder / "missing"), "");
    EXPECT_FALSE(converter.ConvertToHtmlFile("{\\rtf1 a\\par}", folder / "missing", "x.html"));
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

TEST(TLeanHtmlFileTest, WritesLinesWithCrLf)
{
    TempFolder folder;
    TLeanHTML converter;
    converter.options.paragraphClass = "Para";
    EXPECT_TRUE(converter.ConvertToHtmlFile("{\\rtf1 a\\par\\par}", folder.Path(), "scene.html"));
    // In the file every line ends in CRLF, while the text from ConvertToHtml uses bare LF, as the
    // cases above show.
    EXPECT_EQ(ReadFile(folder / "scene.html"), std::string(kLeft) + "a</P>\r\n<BR>\r\n");
}

}  // namespace
}  // namespace penmoor

#include "core/rtf/RichDocumentRtf.h"

namespace penmoor {
namespace {

// Round trip through WriteRtf: formatting set on one paragraph must not carry into the next. So
// the second paragraph is left-aligned and not bold, and the bullet item has no italic.
TEST(TLeanHtmlOfOurRtfTest, FormattingNeverLeaksIntoTheNextParagraph)
{
    RichDocument document;
    CharFormat bold;
    bold.bold = true;
    CharFormat italic;
    italic.italic = true;
    // The first paragraph mixes a bold run with unformatted text, which checks that the bold tag
    // closes in the middle of a paragraph.
    Paragraph& first = document.paragraphs.emplace_back();
    first.alignment = Alignment::Center;
    AppendText(first, "Bold", bold);
    AppendText(first,
               " and \xE2\x80\x9C"
               "quoted\xE2\x80\x9D \xCE\x94",
               CharFormat{});
    Paragraph& second = document.paragraphs.emplace_back();
    AppendText(second, "Italic", italic);
    Paragraph& item = document.paragraphs.emplace_back();
    item.list = ListKind::Bullet;
    AppendText(item, "Item", CharFormat{});
    EXPECT_EQ(
        Html(WriteRtf(document)),
        "<P class=\"Para\" style=\"text-align:center\"><b>Bold</b> and \xE2\x80\x9Cquoted\xE2\x80\x9D \xCE\x94</P>\n" +
            std::string(kLeft) + "<i>Italic</i></P>\n" + std::string(kLeft) +
            "<ul><li>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Item</li></ul></P>\n");
}

}  // namespace
}  // namespace penmoor
