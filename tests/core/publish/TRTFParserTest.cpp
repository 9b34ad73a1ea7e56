/*
 * Tests the token reader by recording what its handlers see. Recorder registers one handler for
 * every token class and writes one line per token, so each test compares the stream as text. The
 * tests cover parameters and delimiters, escapes, line ends and unknown words. They also cover the
 * font, colour and style tables read by the built-in destination readers, picture bracketing,
 * group skipping, parameter overflow, deep nesting and resetting. The numbers in the lines are the
 * class, major and minor codes as the reader reports them.
 */
#include "core/publish/TRTFParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace penmoor {
namespace {

using P = TRTFParser;

// The token stream as the handlers see it, one line per token.
struct Recorder {
    // Registers Record for every class from 0 up to rtfMaxClass, so no token goes unrecorded.
    explicit Recorder(std::string_view rtf) : reader(rtf)
    {
        for (std::int32_t c = 0; c < P::rtfMaxClass; ++c)
            reader.SetTokenHandler(c, [this] { Record(); });
        // Errors and picture begin and end go into the same list, so their order relative to the
        // tokens is checked too.
        reader.OnReadError = [this](const std::string& message) { lines.push_back("error " + message); };
        reader.OnBeginPicture = [this] { lines.push_back("picture begin"); };
        reader.OnEndPicture = [this] { lines.push_back("picture end"); };
    }

    void Record()
    {
        switch (reader.tokenClass) {
        case P::rtfGroup:
            // Group tokens print as braces so the streams read like the input.
            lines.push_back(reader.tokenMajor == P::rtfBeginGroup ? "{" : "}");
            break;
        case P::rtfText:
            // Text tokens print their character code; for example "b" gives text 98.
            lines.push_back("text " + std::to_string(reader.tokenMajor));
            break;
        case P::rtfControl:
            lines.push_back("control " + std::to_string(reader.tokenMajor) + " " + std::to_string(reader.tokenMinor) +
                            (reader.tokenParam == P::rtfNoParam ? "" : " " + std::to_string(reader.tokenParam)));
            break;
        default:
            // Words the reader does not know print their text and fromBackslash. For example
            // \ldblquote gives "unknown \ldblquote 3", and a lone backslash at the end of input
            // gives 0.
            lines.push_back("unknown " + std::string(reader.TokenText()) + " " + std::to_string(reader.fromBackslash));
            break;
        }
    }

    std::vector<std::string> Read()
    {
        // ReadDocument runs the whole input through the handlers; lines is returned by value, so
        // Read can be called on a temporary.
        reader.ReadDocument();
        return lines;
    }

    P reader;
    std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

TEST(TRTFParserTest, BoldWordTokenStream)
{
    // Each letter of "bold" is its own text token, and the blank after \b is taken as the word's
    // delimiter and never shown.
    EXPECT_EQ(Recorder("{\\b bold\\b0}").Read(),
              (Lines{"{", "control 12 1", "text 98", "text 111", "text 108", "text 100", "control 12 1 0", "}"}));
}

TEST(TRTFParserTest, Parameters)
{
    struct Case {
        const char* rtf;
        std::int32_t param;
    };
    // "\b-x" has no parameter, because its minus is not followed by a digit. The 32-bit limits
    // 2147483647 and -2147483648 are read without overflow.
    for (const Case& c :
         {Case{"\\fs24", 24}, Case{"\\li-360", -360}, Case{"\\b-x", P::rtfNoParam}, Case{"\\b", P::rtfNoParam},
          Case{"\\fs2147483647", 2147483647}, Case{"\\fs-2147483648", -2147483647 - 1}}) {
        P reader(c.rtf);
        reader.NextToken();
        EXPECT_EQ(reader.tokenClass, P::rtfControl) << c.rtf;
        EXPECT_EQ(reader.tokenParam, c.param) << c.rtf;
        // fromBackslash is 3 for every case here, with or without a parameter.
        EXPECT_EQ(reader.fromBackslash, 3);
    }
    P reader("\\b-x");
    reader.NextToken();
    // After "\b-x" the minus is not returned as a token; the next token is the text x.
    EXPECT_EQ(reader.NextToken(), P::rtfText);
    EXPECT_EQ(reader.tokenMajor, 'x');
}

TEST(TRTFParserTest, DelimiterBlankIsConsumedOtherDelimitersStay)
{
    // A blank after a control word is consumed, but a backslash after it stays. A raw tab in the
    // text becomes the same control token as \tab.
    EXPECT_EQ(Recorder("\\par x").Read(), (Lines{"control 6 11", "text 120"}));
    EXPECT_EQ(Recorder("\\par\\tab").Read(), (Lines{"control 6 11", "control 6 13"}));
    EXPECT_EQ(Recorder("a\tb").Read(), (Lines{"text 97", "control 6 13", "text 98"}));
}

TEST(TRTFParserTest, TextTokensFromEscapes)
{
    EXPECT_EQ(Recorder("\\'e9\\'B7\\{\\;\\}\\\\\\:").Read(),
              (Lines{"text 233", "text 183", "text 123", "text 59", "text 125", "text 92", "text 58"}));
    EXPECT_EQ(Recorder("\xE9").Read(), (Lines{"text 63"})) << "raw bytes above 127 read as ?";
    EXPECT_EQ(Recorder("\\'zz").Read(), (Lines{"text 595"})) << "no validity test on hex digits";
}

TEST(TRTFParserTest, LineEndsNeverReachAHandler)
{
    // Bare CR and LF vanish, but a backslash followed by LF or by CR gives the same control as
    // \par.
    EXPECT_EQ(Recorder("a\r\nb\\\nc\\\rd").Read(),
              (Lines{"text 97", "text 98", "control 6 11", "text 99", "control 6 11", "text 100"}));
}

TEST(TRTFParserTest, UnknownWordsAndSymbols)
{
    EXPECT_EQ(Recorder("\\ldblquote x\\u916?\\(").Read(),
              (Lines{"unknown \\ldblquote 3", "text 120", "unknown \\u916 3", "text 63", "unknown \\( 3"}));
    EXPECT_EQ(Recorder("\\~\\*\\-\\|\\_").Read(),
              (Lines{"control 6 6", "control 6 23", "control 6 7", "control 6 5", "control 6 8"}));
    // \picwGoal and \picwgoal give the same codes, so this word matches without regard to case.
    EXPECT_EQ(Recorder("\\picwGoal5\\picwgoal6").Read(), (Lines{"control 13 5 5", "control 13 5 6"}));
}

TEST(TRTFParserTest, ReadHookSeesDroppedLineEnds)
{
    P reader("a\nb");
    int hooks = 0;
    reader.SetReadHook([&] { ++hooks; });
    reader.ReadDocument();
    // The hook runs once per character read, dropped line feeds included, plus once at end of
    // input: a, line feed, b and end give 4.
    EXPECT_EQ(hooks, 4) << "a, line feed, b, end of file";
}

TEST(TRTFParserTest, HandlersAndReadersOutOfRangeAreIgnored)
{
    P reader("x");
    // Index 7 is beyond this reader's handler table and 38 beyond its destination table, so
    // nothing is stored; these lookups give nullptr, as does -1.
    reader.SetTokenHandler(7, [] {});
    reader.SetDestinationReader(38, [] {});
    EXPECT_EQ(reader.TokenHandler(7), nullptr);
    EXPECT_EQ(reader.TokenHandler(-1), nullptr);
    EXPECT_EQ(reader.DestinationReader(38), nullptr);
    // The font table has a built-in reader, while the slot two past it has none.
    EXPECT_NE(reader.DestinationReader(P::rtfFontTbl), nullptr);
    EXPECT_EQ(reader.DestinationReader(P::rtfFontTbl + 2), nullptr);
}

TEST(TRTFParserTest, UngetTokenGivesItBack)
{
    P reader("\\fs24 x");
    reader.NextToken();
    // UngetToken gives back the whole token, parameter and text included, so the next NextToken
    // returns it again.
    reader.UngetToken();
    EXPECT_EQ(reader.NextToken(), P::rtfControl);
    EXPECT_EQ(reader.tokenParam, 24);
    EXPECT_EQ(reader.TokenText(), "\\fs24");
    EXPECT_EQ(reader.NextToken(), P::rtfText);
}

TEST(TRTFParserTest, FontTable)
{
    Recorder recorder(
        "{\\fonttbl{\\f0\\froman\\fcharset0 Times;}{\\f1\\fswiss{\\*\\panose 02}Arial{\\*\\falt Helv};}}x");
    // The table's contents never reach the handlers; only its group's closing brace and the text
    // after it do.
    EXPECT_EQ(recorder.Read(), (Lines{"{", "}", "text 120"})) << "the reader hands on the closing brace";
    const auto& fonts = recorder.reader.Fonts();
    ASSERT_EQ(fonts.size(), 2u);
    ASSERT_NE(recorder.reader.FindFont(-1), nullptr);
    // FindFont(-1) gives the last font read, here Arial, number 1; the nested \*\panose and
    // \*\falt groups are kept out of the name.
    EXPECT_EQ(recorder.reader.FindFont(-1)->name, "Arial");
    EXPECT_EQ(recorder.reader.FindFont(-1)->number, 1);
    // Family codes come from the family word: \froman gives 1, \fswiss 2, and \fmodern 3 in the
    // next test.
    EXPECT_EQ(recorder.reader.FindFont(-1)->family, 2);
    EXPECT_EQ(recorder.reader.FindFont(0)->name, "Times");
    EXPECT_EQ(recorder.reader.FindFont(0)->family, 1);
    EXPECT_EQ(recorder.reader.FindFont(5), nullptr);
}

TEST(TRTFParserTest, FontTableWithoutBraces)
{
    // Entries may also follow one another without braces, each ended by ';'.
    Recorder recorder("{\\fonttbl\\f0\\fnil Courier;\\f1\\fmodern Mono;}");
    EXPECT_EQ(recorder.Read(), (Lines{"{", "}"}));
    ASSERT_EQ(recorder.reader.Fonts().size(), 2u);
    EXPECT_EQ(recorder.reader.Fonts()[0].name, "Courier");
    EXPECT_EQ(recorder.reader.Fonts()[1].family, 3);
}

struct ErrorCase {
    const char* name;
    const char* rtf;
    Lines lines;
};

class TableErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// Each table error is reported through OnReadError, and reading then goes on with the text after
// the table.
TEST_P(TableErrorTest, ReportsAndReadsOn)
{
    EXPECT_EQ(Recorder(GetParam().rtf).Read(), GetParam().lines);
}

// The last case shows that input cut off inside a table ends with no error and no closing brace.
INSTANTIATE_TEST_SUITE_P(
    Tables, TableErrorTest,
    ::testing::Values(
        ErrorCase{"FontFormat", "{\\fonttbl x;}y", {"{", "error FTErr - Cannot determine format", "}", "text 121"}},
        ErrorCase{
            "FontOpeningBrace", "{\\fonttbl{\\f0\\fnil A;}x}y", {"{", "error FTErr - missing {", "}", "text 121"}},
        ErrorCase{"FontNumber",
                  "{\\fonttbl{\\fnil A;}{\\f1\\fnil B;}}y",
                  {"{", "error FTErr - missing font number", "}", "text 121"}},
        ErrorCase{"FontFamily", "{\\fonttbl{\\f0 A;}}y", {"{", "error FTErr - missing font family ", "}", "text 121"}},
        ErrorCase{"FontName", "{\\fonttbl{\\f0\\fnil;}}y", {"{", "error FTErr - missing font name", "}", "text 121"}},
        ErrorCase{
            "FontClosingBrace", "{\\fonttbl{\\f0\\fnil A;x}}y", {"{", "error FTErr - missing }", "}", "text 121"}},
        ErrorCase{
            "ColorEntry", "{\\colortbl;\\red1\\par;\\red2;}y", {"{", "error CTErr - malformed entry", "}", "text 121"}},
        ErrorCase{"StyleOpeningBrace", "{\\stylesheet x{\\s1 A;}}y", {"{", "error SSErr - missing {", "}", "text 121"}},
        ErrorCase{"StyleName", "{\\stylesheet{\\s1}}y", {"{", "error SSErr - missing style name", "}", "text 121"}},
        ErrorCase{
            "StyleNumber", "{\\stylesheet{Body;}}y", {"{", "error SSErr - missing style number", "}", "text 121"}},
        ErrorCase{"StyleClosingBrace", "{\\stylesheet{\\s1 A;x}}y", {"{", "error SSErr - missing }", "}", "text 121"}},
        ErrorCase{"InfoSkipped", "{\\info{\\title T}{\\author A}}y", {"{", "}", "text 121"}},
        ErrorCase{"TruncatedTable", "{\\fonttbl{\\f0\\fnil Ari", {"{"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(TRTFParserTest, ColorTable)
{
    // The leading ';' makes an empty first entry numbered 0, with every component -1.
    Recorder recorder("{\\colortbl;\\red255\\green0\\blue0;}");
    recorder.Read();
    const auto& colors = recorder.reader.Colors();
    ASSERT_EQ(colors.size(), 2u);
    EXPECT_EQ(colors[0].number, 0);
    EXPECT_EQ(colors[0].red, -1);
    EXPECT_EQ(colors[0].blue, -1);
    const P::Color* red = recorder.reader.FindColor(1);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->red, 255);
    EXPECT_EQ(red->green, 0);
    EXPECT_EQ(red->blue, 0);
    // FindColor(-1) also gives the last entry read.
    EXPECT_EQ(recorder.reader.FindColor(-1), red);
}

TEST(TRTFParserTest, StyleSheet)
{
    Recorder recorder(
        "{\\stylesheet{\\s1\\sbasedon0\\snext0\\sqformat heading 1;}{Normal;}{\\s2\\b\\fs28{\\*\\x y}Big;}}");
    EXPECT_EQ(recorder.Read(), (Lines{"{", "}"}));
    const auto& styles = recorder.reader.Styles();
    ASSERT_EQ(styles.size(), 3u);
    EXPECT_EQ(styles[0].name, "heading 1");
    EXPECT_EQ(styles[0].number, 1);
    EXPECT_EQ(styles[0].basedOn, 0);
    EXPECT_EQ(styles[0].next, 0);
    // \sqformat is not one of the words this reader keeps, so elements stays empty, while
    // \sbasedon and \snext fill their own fields.
    EXPECT_TRUE(styles[0].elements.empty()) << "the unrecognised word is passed over";
    EXPECT_EQ(styles[1].name, "Normal");
    EXPECT_EQ(styles[1].number, 0);
    // A style without \sbasedon gets 222 as basedOn.
    EXPECT_EQ(styles[1].basedOn, 222);
    EXPECT_EQ(styles[2].next, 2) << "next paragraph style defaults to the style itself";
    ASSERT_EQ(styles[2].elements.size(), 2u);
    // Elements keep each control's parameter and text, here \fs28; the \*\x group is skipped.
    EXPECT_EQ(styles[2].elements[1].param, 28);
    EXPECT_EQ(styles[2].elements[1].text, "\\fs28");
}

TEST(TRTFParserTest, PictureIsBracketedAndItsOptionalGroupsSkipped)
{
    // Picture begin comes after the opening brace and picture end before the closing brace. The
    // optional group inside shows only as its braces, and the hex data arrives as one text token
    // per digit with CR LF dropped.
    EXPECT_EQ(Recorder("{\\pict{\\*\\blipuid ab}\\pngblip\\picw2 0a\r\nff}x").Read(),
              (Lines{"{", "picture begin", "{", "}", "control 13 18", "control 13 3 2", "text 48", "text 97",
                     "text 102", "text 102", "picture end", "}", "text 120"}));
}

TEST(TRTFParserTest, SkipCurrentGroupAndOtherDestinations)
{
    P reader("{\\a{b}c}d");
    reader.NextToken();
    // SkipCurrentGroup reads through the nested {b} and stops on the matching closing brace, so
    // the next token is d.
    reader.SkipCurrentGroup();
    EXPECT_TRUE(reader.CheckCM(P::rtfGroup, P::rtfEndGroup));
    reader.NextToken();
    EXPECT_TRUE(reader.CheckCM(P::rtfText, 'd'));
    // Destinations without a reader, such as \footnote, are passed on token by token.
    EXPECT_EQ(Recorder("{\\footnote x}").Read(), (Lines{"{", "control 3 2", "text 120", "}"}));
}

TEST(TRTFParserTest, ParameterOverflowEndsTheReading)
{
    Recorder recorder("a\\fs99999999999 b");
    // A parameter beyond the 32-bit range reports an error and stops the reading, so b is never
    // seen.
    EXPECT_EQ(recorder.Read(), (Lines{"text 97", "error Parameter out of range: \\fs99999999999"}));
    EXPECT_TRUE(recorder.reader.Overflowed());
}

TEST(TRTFParserTest, HostileNestingAndEnds)
{
    // A million opening braces, then a picture with groups that never close; reading has to end
    // without an exception.
    std::string deep(1000000, '{');
    deep += "\\pict";
    deep.append(3, '{');
    Recorder recorder(deep);
    EXPECT_NO_THROW(recorder.Read());
    std::string pictures;
    for (int i = 0; i < 100000; ++i)
        pictures += "{\\pict";
    EXPECT_NO_THROW(Recorder(pictures).Read()) << "nested destination readers do not exhaust the stack";
    // A lone backslash, and \' with a single hex digit, at the end of input come out as unknown
    // tokens with fromBackslash 0.
    EXPECT_EQ(Recorder("\\").Read(), (Lines{"unknown \\ 0"}));
    EXPECT_EQ(Recorder("\\'4").Read(), (Lines{"unknown \\'4 0"}));
    EXPECT_TRUE(Recorder("").Read().empty());
}

TEST(TRTFParserTest, ResetReaderReadsAgain)
{
    P reader("{\\fonttbl{\\f0\\fnil A;}}");
    reader.ReadDocument();
    EXPECT_EQ(reader.Fonts().size(), 1u);
    // ResetReader empties the tables and sets tokenClass to -1, so reading the same input again
    // gives the same font count.
    reader.ResetReader();
    EXPECT_TRUE(reader.Fonts().empty());
    EXPECT_EQ(reader.tokenClass, -1);
    reader.ReadDocument();
    EXPECT_EQ(reader.Fonts().size(), 1u);
}

}  // namespace
}  // namespace penmoor
