/*
 * Tests the RichDocument RTF reader and writer from the outside. ReadRtf turns RTF bytes into
 * paragraphs of text runs, each with a character format and an optional picture, and WriteRtf
 * turns such a document back into RTF. A table of cases sends short RTF strings through ReadRtf
 * and compares only PlainText, where paragraphs are joined by CR LF. Other tests look directly at
 * runs, paragraph formatting, list kinds and pictures. The writer tests build one sample document,
 * write it, read it back and compare, and they also pin the exact line layout the writer produces.
 */
#include "core/rtf/RichDocumentRtf.h"

#include <gtest/gtest.h>

#include <string>

namespace penmoor {
namespace {

// Reduces a read document to its plain text, so each table case compares one string instead of
// runs and formats.
std::string Text(std::string_view rtf)
{
    return ReadRtf(rtf).PlainText();
}

// The third member, the picture, is left empty, so the run is text only; a default CharFormat
// means no format words applied.
TextRun MakeRun(std::string text, CharFormat format = {})
{
    return TextRun{std::move(text), std::move(format), std::nullopt};
}

// One table row: name becomes the test's suffix, rtf is the input, and text is the expected
// PlainText in UTF-8.
struct TextCase {
    const char* name;
    const char* rtf;
    const char* text;
};

class RtfTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(RtfTextTest, GivesThePlainText)
{
    // The input is streamed after a failure so the failing RTF appears in the message.
    EXPECT_EQ(Text(GetParam().rtf), GetParam().text) << GetParam().rtf;
}

INSTANTIATE_TEST_SUITE_P(
    Reader, RtfTextTest,
    ::testing::Values(
        TextCase{"Empty", "", ""}, TextCase{"EmptyDocument", "{\\rtf1}", ""},
        TextCase{"OneParagraph", "{\\rtf1 Hello\\par}", "Hello"},
        TextCase{"TextAfterLastPar", "{\\rtf1 A\\par B}", "A\r\nB"},
        TextCase{"EmptyParagraphKept", "{\\rtf1 A\\par\\par B\\par}", "A\r\n\r\nB"},
        TextCase{"LineEndsInSourceIgnored", "{\\rtf1 Hel\r\nlo\\par}", "Hello"},
        TextCase{"BackslashNewlineIsPar", "{\\rtf1 A\\\nB}", "A\r\nB"},
        TextCase{"Escapes", "{\\rtf1 \\{a\\}\\\\b\\par}", "{a}\\b"},
        TextCase{"DelimiterBlankConsumed", "{\\rtf1\\b  x\\b0 y\\par}", " xy"},
        TextCase{"TabAndLine", "{\\rtf1 a\\tab b\\line c\\par}", "a\tb\r\nc"},
        TextCase{"HexThroughWindows1252", "{\\rtf1\\ansi caf\\'e9 \\'93q\\'94\\'85\\par}",
                 "caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D\xE2\x80\xA6"},
        TextCase{"HexThroughCyrillicCodePage", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\par}", "\xD0\x9F\xD1\x80"},
        TextCase{"HexThroughFontCharset",
                 "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset161 Greek;}}\\f1\\'e1\\f0\\'e1\\par}",
                 "\xCE\xB1\xC3\xA1"},
        TextCase{"UnicodeWithFallback", "{\\rtf1\\uc1 \\u916?\\u-3913?x\\par}", "\xCE\x94\xEF\x82\xB7x"},
        TextCase{"UnicodeFallbackOfTwo", "{\\rtf1\\uc2\\u916\\'80\\'81x\\par}", "\xCE\x94x"},
        TextCase{"UnicodeSkipEndsWithGroup", "{\\rtf1\\uc3{\\u916?}x\\par}", "\xCE\x94x"},
        TextCase{"SurrogatePair", "{\\rtf1\\u-10179?\\u-8704?\\par}", "\xF0\x9F\x98\x80"},
        TextCase{"TypographicWords",
                 "{\\rtf1\\ldblquote Hi\\rdblquote  \\lquote s\\rquote\\emdash\\endash\\bullet\\par}",
                 "\xE2\x80\x9CHi\xE2\x80\x9D \xE2\x80\x98s\xE2\x80\x99\xE2\x80\x94\xE2\x80\x93\xE2\x80\xA2"},
        TextCase{"StarDestinationSkipped", "{\\rtf1{\\*\\generator Writer 1.0;}{\\*\\unknownthing x}A\\par}", "A"},
        TextCase{"KnownNonTextGroupsSkipped",
                 "{\\rtf1{\\info{\\title T}{\\author Me}}{\\stylesheet{\\s0 Normal;}}{\\header H\\par}A\\par}", "A"},
        TextCase{"FieldGivesItsResult",
                 "{\\rtf1 See {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt {\\ul here}}}.\\par}",
                 "See here."},
        TextCase{"FieldWithoutStar", "{\\rtf1{\\field{\\fldinst PAGE}{\\fldrslt 7}}\\par}", "7"},
        TextCase{"ListLabelsLeftOut", "{\\rtf1{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}Item\\par}",
                 "Item"},
        TextCase{"NewListLabelsLeftOut", "{\\rtf1{\\listtext 1.\\tab}Item\\par}", "Item"},
        TextCase{"TableCellsAreParagraphs",
                 "{\\rtf1\\trowd\\cellx100\\cellx200 \\intbl A\\cell B\\cell\\row After\\par}", "A\r\nB\r\nAfter"},
        TextCase{"FootnoteKeptInline",
                 "{\\rtf1 Word{\\super\\chftn}{\\*\\footnote\\pard\\plain{\\super\\chftn} The note.\\par} rest\\par}",
                 "Word [The note.] rest"},
        TextCase{"BinaryDataSkipped", "{\\rtf1{\\*\\blob\\bin4 {}\\}}A\\par}", "A"},
        TextCase{"BinaryInsideSkippedPicture", "{\\rtf1{\\nonshppict{\\pict\\bin3 }}{}}A\\par}", "A"},
        TextCase{"TextGroupInsidePictureStaysThere", "{\\rtf1 a{\\pict{\\field{\\fldrslt y}}0102}b\\par}", "ab"},
        TextCase{"TablesInsidePictureAreIgnored",
                 "{\\rtf1{\\fonttbl{\\f0 Good;}}\\f0 a{\\pict{\\fonttbl{\\f0 Bad;}}01}b\\par}", "ab"},
        TextCase{"TextBeforePictureWordStaysText", "{\\rtf1{\\b x\\pict 01}y\\par}", "xy"},
        TextCase{"ControlCharactersDropped", "{\\rtf1 a\\'00\\'07\\u1?b\\par}", "ab"},
        TextCase{"CodePageInsidePictureIgnored", "{\\rtf1\\ansi{\\pict\\ansicpg1253 01}\\'e1\\par}", "\xC3\xA1"},
        TextCase{"FieldInsideFootnote", "{\\rtf1 a{\\footnote n{\\field{\\fldrslt 7}}}\\par}", "a [n7]"},
        TextCase{"UnicodeAlternative", "{\\rtf1{\\upr{ansi}{\\*\\ud{\\u916?}}}\\par}", "\xCE\x94"},
        TextCase{"TruncatedKeepsText", "{\\rtf1{\\b Bold and", "Bold and"},
        TextCase{"TrailingBytesAfterDocument", "{\\rtf1 A\\par}\r\n\0garbage", "A"},
        TextCase{"UnbalancedCloseFirst", "}}A", "A"},
        TextCase{"HugeParameterIsHarmless", "{\\rtf1\\fs99999999999999999999 A\\uc99999999999 \\u65 B\\par}", "AA"},
        TextCase{"SectionEndsStartedParagraph", "{\\rtf1 A\\par\\sect B\\sect}", "A\r\nB"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(RtfReaderTest, CharacterFormattingFollowsGroupsAndPlain)
{
    const RichDocument document =
        ReadRtf("{\\rtf1{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss{\\*\\panose 0}Arial{\\*\\falt Helv};}}"
                "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                "\\f0\\fs20 a{\\b\\i b}{\\ul c\\ulnone d}\\f1\\fs32\\cf1\\highlight2 e\\plain f\\par}");
    ASSERT_EQ(document.paragraphs.size(), 1u);
    // base is the format shared by a and d: font f0 at \fs20, with the size kept in half points as
    // written.
    CharFormat base;
    base.fontName = "Times New Roman";
    base.sizeHalfPoints = 20;
    CharFormat boldItalic = base;
    boldItalic.bold = boldItalic.italic = true;
    CharFormat underlined = base;
    underlined.underline = true;
    CharFormat coloured;
    coloured.fontName = "Arial";
    coloured.sizeHalfPoints = 32;
    coloured.color = RgbColor{255, 0, 0};
    coloured.background = RgbColor{0, 0, 255};
    CharFormat plain;
    plain.fontName = "Times New Roman";
    EXPECT_EQ(document.paragraphs[0].runs,
              (std::vector<TextRun>{MakeRun("a", base), MakeRun("b", boldItalic), MakeRun("c", underlined),
                                    MakeRun("d", base), MakeRun("e", coloured), MakeRun("f", plain)}));
}

TEST(RtfReaderTest, FontTableInsideAPictureChangesNoFont)
{
    // The font table inside the picture group does not replace the document's table, so the run
    // after the picture still names Good.
    const RichDocument document =
        ReadRtf("{\\rtf1{\\fonttbl{\\f0 Good;}}\\f0 a{\\pict{\\fonttbl{\\f0 Bad;}}01}b\\par}");
    EXPECT_EQ(document.paragraphs.at(0).runs.back().format.fontName, "Good");
}

// Alignment and indents are stored on a paragraph when its \par is reached, and the numbers are
// kept as written, so -360 stays -360. \pard resets them, which gives Left and indent 0. \qr is
// set only inside its group, so the last paragraph is left aligned again.
TEST(RtfReaderTest, ParagraphFormattingAppliesAtParagraphEnd)
{
    const RichDocument document = ReadRtf(
        "{\\rtf1\\pard\\qc Centre\\par\\qj\\fi-360\\li720\\ri100 Just\\par\\pard Left\\par{\\qr Right\\par}L\\par}");
    ASSERT_EQ(document.paragraphs.size(), 5u);
    EXPECT_EQ(document.paragraphs[0].alignment, Alignment::Center);
    EXPECT_EQ(document.paragraphs[1].alignment, Alignment::Justify);
    EXPECT_EQ(document.paragraphs[1].firstIndent, -360);
    EXPECT_EQ(document.paragraphs[1].leftIndent, 720);
    EXPECT_EQ(document.paragraphs[1].rightIndent, 100);
    EXPECT_EQ(document.paragraphs[2].alignment, Alignment::Left);
    EXPECT_EQ(document.paragraphs[2].leftIndent, 0);
    EXPECT_EQ(document.paragraphs[3].alignment, Alignment::Right);
    EXPECT_EQ(document.paragraphs[4].alignment, Alignment::Left) << "paragraph formatting is scoped by groups";
}

// Covers two list forms. In the newer one, \lsN goes through the override table to a list, and
// \ilvl picks a level whose \levelnfc gives the kind: 23 gives a bullet and 0 gives a number here.
// The Nested bullet line uses level 1 of list 8, so it is a bullet although level 0 is numbered.
// In the older \pn form, the kind carries over to the next paragraph when there is no \pard. A
// lone \listtext label still marks Numbered, and no label text reaches PlainText.
TEST(RtfReaderTest, ListKindsOfBothForms)
{
    const RichDocument document = ReadRtf(
        "{\\rtf1{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}}\\listid7}"
        "{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}{\\listlevel\\levelnfc23}\\listid8}}"
        "{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}{\\listoverride\\listid8\\ls2}}"
        "\\pard\\ls1{\\listtext \\'95\\tab}Bullet\\par"
        "\\pard\\ls2{\\listtext 1.\\tab}First\\par"
        "\\pard\\ls2\\ilvl1 Nested bullet\\par"
        "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}Old bullet\\par"
        "{\\pntext 2.\\tab}Same old list\\par"
        "\\pard{\\*\\pn\\pnlvlbody\\pndec}Old number\\par"
        "\\pard{\\listtext 3)\\tab}Label only\\par"
        "\\pard Plain\\par}");
    ASSERT_EQ(document.paragraphs.size(), 8u);
    const ListKind expected[] = {ListKind::Bullet, ListKind::Numbered, ListKind::Bullet,   ListKind::Bullet,
                                 ListKind::Bullet, ListKind::Numbered, ListKind::Numbered, ListKind::None};
    // The paragraph's text is printed on failure to show which paragraph differs.
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(document.paragraphs[i].list, expected[i]) << document.paragraphs[i].Text();
    EXPECT_EQ(document.PlainText(), "Bullet\r\nFirst\r\nNested bullet\r\nOld bullet\r\nSame old list\r\nOld number\r\n"
                                    "Label only\r\nPlain");
}

// The hex is decoded to six bytes, with the CR LF inside it ignored. The \pict group is kept byte
// for byte in picture.rtf. Only the \shppict copy becomes a picture, because the \nonshppict
// alternative adds nothing. That leaves three runs, a, the picture and b, and the picture adds no
// character to PlainText.
TEST(RtfReaderTest, PicturesAreKeptWithTheirGroup)
{
    const std::string group = "{\\pict\\pngblip\\picw2\\pich3\\picwgoal30\\pichgoal45 89504e\r\n470d0a}";
    const RichDocument document =
        ReadRtf("{\\rtf1 a{\\*\\shppict" + group + "}{\\nonshppict{\\pict\\wmetafile8 0102}}b\\par}");
    ASSERT_EQ(document.paragraphs.size(), 1u);
    const auto& runs = document.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    ASSERT_TRUE(runs[1].picture);
    const Picture& picture = *runs[1].picture;
    EXPECT_EQ(picture.type, "png");
    EXPECT_EQ(picture.data, std::string("\x89PNG\r\n", 6));
    EXPECT_EQ(picture.width, 2);
    EXPECT_EQ(picture.height, 3);
    EXPECT_EQ(picture.goalWidth, 30);
    EXPECT_EQ(picture.goalHeight, 45);
    EXPECT_EQ(picture.rtf, group);
    EXPECT_EQ(document.PlainText(), "ab");
}

TEST(RtfReaderTest, DeepNestingCostsNoMoreThanTheInput)
{
    // One million nested groups around one word. The test checks only that the text comes through
    // joined to what follows; it sets no time or memory limit.
    std::string rtf = "{\\rtf1 ";
    rtf.append(1000000, '{');
    rtf += "deep";
    rtf.append(1000000, '}');
    rtf += " top\\par}";
    EXPECT_EQ(Text(rtf), "deep top");
}

TEST(RtfReaderTest, EndlessBinStopsAtTheEnd)
{
    // A \bin count far past the input stops at the input's end, which drops the bytes that follow.
    // A negative count takes no data, and the blank after it is only a delimiter, so B is read as
    // text.
    EXPECT_EQ(Text("{\\rtf1 A{\\pict\\bin2147483647 xyz"), "A");
    EXPECT_EQ(Text("{\\rtf1 A\\bin-5 B\\par}"), "AB");
}

RichDocument SampleDocument()
{
    RichDocument document;
    CharFormat bold;
    bold.bold = true;
    CharFormat fancy;
    fancy.fontName = "Times New Roman";
    fancy.sizeHalfPoints = 28;
    fancy.italic = true;
    fancy.underline = true;
    fancy.color = RgbColor{200, 10, 20};
    fancy.background = RgbColor{255, 255, 0};
    Paragraph first;
    first.alignment = Alignment::Center;
    first.runs = {MakeRun("Chapter {1} \\ ", bold),
                  MakeRun(" caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x80\x98s\xE2\x80\x99", fancy),
                  MakeRun("\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1 \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 "
                          "\xF0\x9F\x98\x80 "
                          "1\xE2\x80\x94"
                          "2\xE2\x80\x93"
                          "3\xE2\x80\xA6\tTab\nLine 42")};
    Paragraph empty;
    Paragraph bullet;
    bullet.list = ListKind::Bullet;
    bullet.firstIndent = -360;
    bullet.leftIndent = 720;
    bullet.runs = {MakeRun("Item")};
    Paragraph number1;
    number1.list = ListKind::Numbered;
    number1.alignment = Alignment::Justify;
    number1.rightIndent = 50;
    number1.runs = {MakeRun("One")};
    Paragraph number2 = number1;
    number2.runs = {MakeRun("Two")};
    Paragraph withPicture;
    withPicture.alignment = Alignment::Right;
    Picture picture;
    picture.type = "png";
    // The data holds a NUL and a 0xFF byte, so the length is given explicitly instead of stopping
    // at the NUL.
    picture.data = std::string("\x89PNG\0\xFF", 6);
    picture.width = 4;
    picture.height = 5;
    // A picture run has empty text and a default format. Its picture has no rtf, so the writer has
    // no stored group to copy and must build one from the type, data and sizes.
    withPicture.runs = {MakeRun("pic:"), TextRun{"", CharFormat{}, picture}, MakeRun("end", bold)};
    document.paragraphs = {first, empty, bullet, number1, number2, withPicture};
    return document;
}

TEST(RtfWriterTest, ReadingWhatWasWrittenGivesTheSameDocument)
{
    const RichDocument document = SampleDocument();
    const std::string rtf = WriteRtf(document);
    // The reader fills picture.rtf with the group it read, and this is the only field expected to
    // differ from the sample. Clearing it makes the two documents comparable. Writing the read
    // document again must give identical bytes.
    RichDocument back = ReadRtf(rtf);
    // A picture made by the program comes back with the group it was written as.
    ASSERT_TRUE(back.paragraphs[5].runs[1].picture);
    back.paragraphs[5].runs[1].picture->rtf.clear();
    EXPECT_EQ(back, document) << rtf;
    EXPECT_EQ(WriteRtf(ReadRtf(rtf)), rtf) << "a read picture is written back unchanged";
}

TEST(RtfWriterTest, CanonicalLayout)
{
    // The output is pinned line by line: 7-bit only and CR LF after every line. There is a
    // two-line prologue, with the header and font table first and then the colour table. Each
    // paragraph gets one line that starts with \pard\plain and ends with \par, followed by a
    // closing brace line. The empty piece after the final CR LF makes 2 + 6 + 2.
    const std::string rtf = WriteRtf(SampleDocument());
    for (char c : rtf)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "the writer writes 7-bit ASCII";
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits on CR LF. Afterwards start is the byte after the last CR LF, so it equals the size
    // only when the text ends with one.
    for (std::size_t end; (end = rtf.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(rtf.substr(start, end - start));
    EXPECT_EQ(start, rtf.size()) << "every line ends with CR LF";
    ASSERT_EQ(lines.size(), 2 + 6 + 2u);
    EXPECT_TRUE(lines[0].starts_with("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    EXPECT_NE(lines[0].find("{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"), std::string::npos);
    EXPECT_TRUE(lines[1].starts_with("{\\colortbl ;"));
    EXPECT_EQ(lines[8], "}");
    EXPECT_EQ(lines[9], "");
    for (std::size_t i = 2; i < 8; ++i) {
        EXPECT_TRUE(lines[i].starts_with("\\pard\\plain")) << lines[i];
        EXPECT_TRUE(lines[i].ends_with("\\par")) << lines[i];
    }
    EXPECT_EQ(lines[2],
              "\\pard\\plain\\qc\\b Chapter \\{1\\} \\\\ \\f1\\fs28\\cf1\\highlight2\\b0\\i\\ul  caf\\'e9 \\ldblquote "
              "quoted\\rdblquote  \\lquote "
              "s\\rquote\\f0\\fs24\\cf0\\highlight0\\i0\\ulnone\\u913?\\u952?\\u942?\\u957?\\u945? "
              "\\u1052?\\u1086?\\u1089?\\u1082?\\u1074?\\u1072? \\u-10179?\\u-8704? 1\\'972\\'963\\'85\\tab Tab\\line "
              "Line 42\\par");
    EXPECT_EQ(lines[3], "\\pard\\plain\\par");
    // Body lines of one document read the same when copied after another document's prologue.
    const std::string copied = lines[0] + "\r\n" + lines[1] + "\r\n" + lines[3] + "\r\n" + lines[2] + "\r\n}";
    EXPECT_EQ(ReadRtf(copied).paragraphs[1], ReadRtf(rtf).paragraphs[0]);
}

TEST(RtfWriterTest, EmptyDocument)
{
    const std::string rtf = WriteRtf(RichDocument{});
    EXPECT_TRUE(rtf.ends_with("\\uc1\r\n}\r\n\r\n"));
    EXPECT_TRUE(ReadRtf(rtf).paragraphs.empty());
}

TEST(PlainTextTest, RoundTripsThroughParagraphs)
{
    // FromPlainText splits on CR LF, LF or a lone CR. The trailing break adds a last empty
    // paragraph, so four lines become five paragraphs, and PlainText joins them all with CR LF.
    // Empty text gives no paragraphs.
    const RichDocument document = RichDocument::FromPlainText("One\r\nTwo\nThree\rFour\r\n");
    EXPECT_EQ(document.paragraphs.size(), 5u);
    EXPECT_EQ(document.PlainText(), "One\r\nTwo\r\nThree\r\nFour\r\n");
    EXPECT_TRUE(RichDocument::FromPlainText("").paragraphs.empty());
    EXPECT_EQ(ReadRtf(WriteRtf(document)).PlainText(), document.PlainText());
}

}  // namespace
}  // namespace penmoor

namespace penmoor {
namespace {

TEST(RtfWriterTest, FontNamesAreEscapedLikeText)
{
    RichDocument document;
    CharFormat format;
    format.fontName = "Caf\xC3\xA9 \xCE\xA9 Sans";
    AppendText(document.paragraphs.emplace_back(), "x", format);
    const std::string rtf = WriteRtf(document);
    EXPECT_NE(rtf.find("{\\f1\\fnil\\fcharset0 Caf\\'e9 \\u937? Sans;}"), std::string::npos) << rtf;
    EXPECT_EQ(ReadRtf(rtf), document);
    // The semicolon here comes in as \'3b. Because a semicolon ends a table entry, the reader
    // drops it from the name even when it is hex-escaped.
    EXPECT_EQ(ReadRtf("{\\rtf1{\\fonttbl{\\f0 A\\'3bB;}}\\f0 x\\par}").paragraphs[0].runs[0].format.fontName, "AB")
        << "characters that end a font name are left out of it";
}

}  // namespace
}  // namespace penmoor

namespace penmoor {
namespace {

TEST(RtfReaderTest, PictureCutOffByTheEndKeepsItsDataNotItsGroup)
{
    // When input ends inside a picture group, the hex read so far still becomes data: 89 50 4e
    // gives three bytes. No group is stored. Written out, the picture gets a group built from its
    // data, and reading that back gives the same document once its stored group is cleared.
    const RichDocument document = ReadRtf("{\\rtf1 a{\\pict\\pngblip 89504e");
    ASSERT_EQ(document.paragraphs.size(), 1u);
    ASSERT_EQ(document.paragraphs[0].runs.size(), 2u);
    ASSERT_TRUE(document.paragraphs[0].runs[1].picture);
    EXPECT_EQ(document.paragraphs[0].runs[1].picture->data, "\x89PN");
    EXPECT_TRUE(document.paragraphs[0].runs[1].picture->rtf.empty()) << "an unclosed group is not written back";
    RichDocument back = ReadRtf(WriteRtf(document));
    back.paragraphs[0].runs[1].picture->rtf.clear();
    EXPECT_EQ(back, document);
}

}  // namespace
}  // namespace penmoor
