/*
 * Checks DocumentConverter and the text helpers beside it. The converter loads a file as RTF or
 * plain text, exposes its text and document, and saves in the form chosen by its plain-text
 * switch. The helpers cover plain-text decoding, the end-of-session replacement of typographic RTF
 * control words, clean-up after a word processor has edited a file, and word counting. Load treats
 * a file as RTF only when both the extension and the content say so, and sets the switch from that
 * choice. Save follows the switch until another load or SetPlainTextSwitch changes it, and a
 * missing file raises IoError.
 */
#include "core/editor/DocumentConverter.h"
#include "core/editor/WordCount.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/storage/IoError.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace penmoor {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// The \'e9 escape is a Windows-1252 byte, so Text() must give its UTF-8 form.
constexpr std::string_view kRtf = "{\\rtf1\\ansi {\\b Hello} caf\\'e9\\par World\\par}";
// As some writers save it: a byte-order mark and a line end before the header.
constexpr std::string_view kRtfAfterMark = "\xEF\xBB\xBF\r\n{\\rtf1\\ansi {\\b Hello} caf\\'e9\\par World\\par}";

// One load case: a file name, its bytes, and whether the converter should treat them as RTF.
struct FormatCase {
    const char* name;
    const char* fileName;
    std::string_view bytes;
    bool asRtf;
};

class LoadFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(LoadFormatTest, RtfNeedsBothTheHeaderAndTheExtension)
{
    TempFolder folder;
    const auto file = folder / GetParam().fileName;
    WriteFile(file, GetParam().bytes);
    DocumentConverter converter;
    converter.Load(file);
    // PlainTextSwitch is the inverse of the RTF decision Load made.
    EXPECT_EQ(converter.PlainTextSwitch(), !GetParam().asRtf);
    if (GetParam().asRtf)
        EXPECT_EQ(converter.Text(), "Hello caf\xC3\xA9\r\nWorld");
    else
        EXPECT_EQ(converter.Text(), PlainTextToUtf8(GetParam().bytes));
}

// The extension is matched in any case. The header may follow a byte-order mark and a line end but
// no other text, and an empty file is plain text.
INSTANTIATE_TEST_SUITE_P(Converter, LoadFormatTest,
                         ::testing::Values(FormatCase{"Rtf", "a.rtf", kRtf, true},
                                           FormatCase{"UpperCaseExtension", "a.RtF", kRtf, true},
                                           FormatCase{"RtfNamedTxt", "a.txt", kRtf, false},
                                           FormatCase{"PlainTextNamedRtf", "a.rtf", "Just text\r\nline", false},
                                           FormatCase{"EmptyFileNamedRtf", "a.rtf", "", false},
                                           FormatCase{"ByteOrderMarkAndLineEnd", "a.rtf", kRtfAfterMark, true},
                                           FormatCase{"TextBeforeTheHeaderIsNotRtf", "a.rtf", "x{\\rtf1 x}", false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(DocumentConverterTest, PlainTextEncodings)
{
    // Bytes that are not valid UTF-8 are decoded as Windows-1252, typographic quotes included.
    EXPECT_EQ(PlainTextToUtf8("caf\xE9 \x93q\x94"), "caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D") << "Windows-1252";
    EXPECT_EQ(PlainTextToUtf8("caf\xC3\xA9"), "caf\xC3\xA9") << "valid UTF-8 stays";
    EXPECT_EQ(PlainTextToUtf8("\xEF\xBB\xBFok"), "ok") << "byte-order mark dropped";
}

TEST(DocumentConverterTest, PlainTextSwitchSavesTextUntilTheNextRtfLoad)
{
    TempFolder folder;
    WriteFile(folder / "plain.txt", "caf\xE9\r\nline two");
    WriteFile(folder / "doc.rtf", kRtf);
    DocumentConverter converter;
    converter.Load(folder / "plain.txt");
    converter.Save(folder / "out1.txt");
    // Plain text is saved back as Windows-1252 with its original line ends.
    EXPECT_EQ(ReadFile(folder / "out1.txt"), "caf\xE9\r\nline two") << "Windows-1252 when every character fits";

    converter.Load(folder / "doc.rtf");
    EXPECT_FALSE(converter.PlainTextSwitch());
    converter.Save(folder / "out2.rtf");
    const std::string saved = ReadFile(folder / "out2.rtf");
    EXPECT_TRUE(LooksLikeRtf(saved));
    // The saved RTF parses back to the same document.
    EXPECT_EQ(ReadRtf(saved), converter.Document());

    converter.SetPlainTextSwitch(true);
    converter.Save(folder / "out3.txt");
    // Once switched to plain text, the loaded RTF's text is saved with paragraphs as \r\n, in
    // Windows-1252.
    EXPECT_EQ(ReadFile(folder / "out3.txt"), "Hello caf\xE9\r\nWorld");

    converter.SetDocument(RichDocument::FromPlainText("\xCE\x94 delta"));
    converter.Save(folder / "out4.txt");
    // A character Windows-1252 lacks makes the whole save UTF-8 with a byte-order mark.
    EXPECT_EQ(ReadFile(folder / "out4.txt"), "\xEF\xBB\xBF\xCE\x94 delta") << "UTF-8 rather than losing a character";
}

TEST(DocumentConverterTest, MissingFileThrows)
{
    TempFolder folder;
    DocumentConverter converter;
    EXPECT_THROW(converter.Load(folder / "none.rtf"), IoError);
    // Counting words reads the file too, and fails the same way.
    EXPECT_THROW(CountDocumentWords(folder / "none.rtf"), IoError);
}

struct ReplacementCase {
    const char* name;
    const char* before;
    const char* after;
};

class ReplacementTest : public ::testing::TestWithParam<ReplacementCase> {};

TEST_P(ReplacementTest, ReplacesTypographicWords)
{
    EXPECT_EQ(ReplaceTypographicWords(GetParam().before), GetParam().after);
}

// Quote control words become ASCII quotes and \'85 becomes three dots. A control word's delimiting
// blank goes with it, as in \rdblquote . giving ". but \'85 takes no delimiter, so the blank after
// it stays. Control words match in any case. An escaped backslash is text, so only the second
// rquote in EscapedBackslashIsText is replaced.
INSTANTIATE_TEST_SUITE_P(EndOfSession, ReplacementTest,
                         ::testing::Values(ReplacementCase{"DoubleQuotes", "\\ldblquote Hi\\rdblquote .", "\"Hi\"."},
                                           ReplacementCase{"ApostropheBeforePar", "\\rquote\\par", "'\\par"},
                                           ReplacementCase{"OpeningQuote", "\\lquote s", "'s"},
                                           ReplacementCase{"UpperCase", "\\LDBLQUOTE x\\RDblQuote", "\"x\""},
                                           ReplacementCase{"EllipsisKeepsTheBlankAfterIt", "wait\\'85 then\\'85\\par",
                                                           "wait... then...\\par"},
                                           ReplacementCase{"EscapedBackslashIsText", "\\\\rquote and \\\\\\rquote x",
                                                           "\\\\rquote and \\\\'x"},
                                           ReplacementCase{"NothingToDo", "\\b plain\\b0", "\\b plain\\b0"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(DocumentConverterTest, CleanUpRewritesTheWordProcessorsRtf)
{
    TempFolder folder;
    // The file holds what a word processor writes: a font table, a generator destination, and
    // quotes and an ellipsis as control words.
    const auto file = folder / "RTF0001.rtf";
    WriteFile(file, "{\\rtf1\\ansi{\\fonttbl{\\f0 Calibri;}}{\\*\\generator Word;}\\f0 \\ldblquote Hi,\\rdblquote  she "
                    "said\\'85 \\lquote ok\\rquote .\\par}");
    CleanUpAfterExternalEditing(file);
    const std::string cleaned = ReadFile(file);
    // The rewritten file ends with two line ends after the closing brace.
    EXPECT_TRUE(cleaned.ends_with("}\r\n\r\n"));
    EXPECT_EQ(cleaned.find("quote"), std::string::npos) << cleaned;
    EXPECT_EQ(cleaned.find("\\'85"), std::string::npos) << cleaned;
    DocumentConverter converter;
    converter.Load(file);
    // The double blank after \rdblquote becomes one, because the first blank is the control word's
    // delimiter.
    EXPECT_EQ(converter.Text(), "\"Hi,\" she said... 'ok'.");
}

TEST(DocumentConverterTest, CleanUpOfAPlainTextDocument)
{
    TempFolder folder;
    const auto file = folder / "notes.rtf";
    WriteFile(file, "line one\nline two");
    CleanUpAfterExternalEditing(file);
    // Plain text is rewritten with \r\n line ends and a final line end.
    EXPECT_EQ(ReadFile(file), "line one\r\nline two\r\n");
}

TEST(DocumentConverterTest, CleanUpKeepsADamagedDocumentBeforeRewritingIt)
{
    TempFolder folder;
    const auto file = folder / "RTF000005.rtf";
    const std::string damaged = "{\\rtf1\\ansi \\ldblquote Kept\\rdblquote\\par Cut {\\b off";
    WriteFile(file, damaged);
    // Damaged RTF is first copied byte for byte beside the document, and the path of that copy is
    // returned.
    EXPECT_EQ(CleanUpAfterExternalEditing(file), folder / "RTF000005.rtf.damaged");
    EXPECT_EQ(ReadFile(folder / "RTF000005.rtf.damaged"), damaged);
    DocumentConverter converter;
    converter.Load(file);
    // The rewrite keeps the text that can be read from the damaged file, with its quotes replaced.
    EXPECT_EQ(converter.Text(), "\"Kept\"\r\nCut off");

    WriteFile(folder / "RTF000006.rtf", "{\\rtf1 whole\\par}");
    // An intact document needs no copy, so the returned path is empty.
    EXPECT_TRUE(CleanUpAfterExternalEditing(folder / "RTF000006.rtf").empty());

    // No copy can be made (a folder has its name): the document stays as the word processor left it.
    std::filesystem::create_directory(folder / "RTF000007.rtf.damaged");
    WriteFile(folder / "RTF000007.rtf", damaged);
    EXPECT_TRUE(CleanUpAfterExternalEditing(folder / "RTF000007.rtf").empty());
    EXPECT_EQ(ReadFile(folder / "RTF000007.rtf"), damaged);
}

struct WordCase {
    const char* name;
    std::string_view text;
    std::size_t words;
};

class CountWordsTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(CountWordsTest, CountsRunsBetweenSeparators)
{
    EXPECT_EQ(CountWords(GetParam().text), GetParam().words) << GetParam().text;
}

// Apostrophes, dots and the listed punctuation separate words. A hyphen inside a word joins it,
// and a lone dash counts as a word. Typographic quotes separate in either encoding, but the
// ellipsis character does not. Non-ASCII letters and NUL are word characters.
INSTANTIATE_TEST_SUITE_P(WordCount, CountWordsTest,
                         ::testing::Values(WordCase{"Apostrophe", "don't stop", 3},
                                           WordCase{"Hyphenated", "well-known", 1}, WordCase{"LoneDash", "a - b", 3},
                                           WordCase{"Punctuation", "He said: (hello)!", 3},
                                           WordCase{"FullStop", "one.two", 2}, WordCase{"Empty", "", 0},
                                           WordCase{"SeparatorsOnly", "\t\n\r !\"'(),.:;?[]{}", 0},
                                           WordCase{"TypographicQuotesWindows1252", "\x93word\x94", 1},
                                           WordCase{"TypographicQuotesUtf8", "\xE2\x80\x9Cword\xE2\x80\x9D", 1},
                                           WordCase{"EllipsisJoins", "wait\xE2\x80\xA6then", 1},
                                           WordCase{"Greek", "\xCE\x91\xCE\xB8 x", 2},
                                           WordCase{"NulByteIsAWordCharacter", std::string_view("a\0b", 3), 1}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(DocumentConverterTest, CountDocumentWordsReadsRtfAndText)
{
    TempFolder folder;
    WriteFile(folder / "a.rtf", "{\\rtf1{\\*\\generator not counted}{\\b One} two\\par three\\tab four\\par}");
    WriteFile(folder / "b.txt", "five six");
    // The generator destination is skipped, bold is only markup, and \tab and \par separate,
    // giving One, two, three and four.
    EXPECT_EQ(CountDocumentWords(folder / "a.rtf"), 4u);
    EXPECT_EQ(CountDocumentWords(folder / "b.txt"), 2u);
}

}  // namespace
}  // namespace penmoor
