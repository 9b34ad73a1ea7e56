/*
 * Checks QuickPlainText, which returns a document's plain text or nothing. Whenever it returns
 * text, that text must match ReadRtf(...).PlainText() byte for byte. The parameter cases also fix
 * which documents it takes. It takes plain paragraphs, formatting, escapes, Unicode with fallbacks
 * and ignorable header groups. It refuses hidden text, capitals, pictures, list labels, footnotes,
 * other code pages and symbol fonts, malformed control words and unbalanced braces. A second test
 * runs the same agreement check over every RTF file kept in the test data, the samples and the
 * fuzzing corpus.
 */
#include "core/rtf/QuickPlainText.h"

#include "core/rtf/RichDocumentRtf.h"
#include "core/storage/FileIo.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace penmoor {
namespace {

struct Case {
    const char* name;
    std::string rtf;
    bool quick;  // whether the quick reading takes it
};

// Wraps a body in a Windows-1252 header with a font table, a colour table and a generator group,
// so each case varies only the body.
std::string Doc(std::string_view body)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
           "{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator Penmoor;}\\viewkind4\\uc1\r\n" +
           std::string(body) + "\r\n}\r\n";
}

// Plain stretches of every length up to 40 between stops of each kind, so that text taken a block
// at a time meets its stops at every offset of a block.
std::string LongPlainStretches()
{
    // The stops are a paragraph end, a group, a raw high byte, a raw tab, a line end, a Unicode
    // escape, a hex escape and an escaped brace.
    const char* const stops[] = {"\\par ", "{\\b x}", "\xE9", "\t", "\r\n", "\\u233?", "\\'e9", "\\}"};
    std::string body = "\\pard ";
    // length % 8 picks the stop, so each stop follows stretches of five or six different lengths;
    // for example, length 9 gives nine 'j's followed by "{\\b x}".
    for (int length = 0; length <= 40; ++length)
        body += std::string(static_cast<std::size_t>(length), static_cast<char>('a' + length % 26)) +
                stops[length % std::size(stops)];
    return Doc(body);
}

class QuickPlainTextTest : public ::testing::TestWithParam<Case> {};

// Where the quick reading gives text, it is the full reader's plain text, to the byte.
TEST_P(QuickPlainTextTest, GivesTheFullReadersTextOrNothing)
{
    const Case& c = GetParam();
    // A case marked false only has to return nothing; there is no text to compare.
    const std::optional<std::string> quick = QuickPlainText(c.rtf);
    EXPECT_EQ(quick.has_value(), c.quick);
    if (quick) {
        EXPECT_EQ(*quick, ReadRtf(c.rtf).PlainText());
    }
}

// wordParameters shows that numeric parameters too long for an int are still taken, while a
// control word that differs from a known one by a letter is refused. trailingPadding shows that
// NUL bytes and spaces after the final brace are accepted.
INSTANTIATE_TEST_SUITE_P(
    Documents, QuickPlainTextTest,
    ::testing::Values(
        Case{"paragraphs", Doc("\\pard\\plain Bob said\\par\r\n\\pard\\plain Anna went.\\par"), true},
        Case{"lastParagraphWithoutPar", Doc("\\pard One\\par\\pard Two"), true},
        Case{"emptyParagraphs", Doc("\\pard\\par\\par A\\par\\par"), true}, Case{"empty", Doc(""), true},
        Case{"formatting", Doc("\\pard\\qc\\li720 A \\b bold\\b0 , {\\i in group} and \\cf1\\fs28 red\\par"), true},
        Case{"escapedBraces", Doc("\\pard a\\{b\\}c\\\\d\\par"), true},
        Case{"hexBytes", Doc("\\pard caf\\'e9 \\'80 \\'81\\par"), true},
        Case{"rawHighBytes", Doc("\\pard caf\xE9\\par"), true},
        Case{"unicodeWithFallback", Doc("\\pard \\u8217?s and \\u8220\\'93q\\u8221\\'94\\par"), true},
        Case{"unicodeNoFallback", Doc("\\uc0\\pard \\u8217 s\\par"), true},
        Case{"fallbackSkipsAWord", Doc("\\pard a\\u233\\par b"), true},
        Case{"surrogatePair", Doc("\\pard \\u-10179?\\u-8704?!\\par"), true},
        Case{"loneSurrogate", Doc("\\pard \\u-10179?x\\par"), true},
        Case{"loneSurrogateAtParagraphEnd", Doc("\\pard x\\u-10179?\\par"), true},
        Case{"lineTabAndSymbols", Doc("\\pard a\\line b\\tab c\\~d\\_e\\-f\\emdash\\lquote\\par"), true},
        Case{"rawTabAndControlBytes",
             Doc("\\pard a\tb\x01"
                 "c\\par"),
             true},
        Case{"escapedLineEnd", Doc("\\pard a\\\r\nb"), true},
        Case{"ucInGroupEndsWithIt", Doc("{\\uc2 \\u233 ab}\\u233 cd"), true},
        Case{"stylesheetAndInfo", Doc("{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}\\pard x\\par"), true},
        Case{"longPlainStretches", LongPlainStretches(), true},
        Case{"trailingPadding", Doc("\\pard x\\par") + std::string("\0\0  ", 4), true},
        Case{"hidden", Doc("\\pard a{\\v hidden}b\\par"), false},
        Case{"capitals", Doc("\\pard {\\caps small}\\par"), false},
        Case{"picture", Doc("\\pard {\\pict\\pngblip 89504e47}\\par"), false},
        Case{"bullet", Doc("{\\pntext\\f0 \\'b7\\tab}{\\*\\pn\\pnlvlblt}\\pard a\\par"), false},
        Case{"footnote", Doc("\\pard a{\\footnote b}\\par"), false},
        Case{"otherCodePage", "{\\rtf1\\ansi\\ansicpg1251\\pard \\'c0\\par}", false},
        Case{"symbolFont", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset2 Symbol;}}\\f0 a\\par}", false},
        Case{"wordParameters", Doc("\\pard\\fs123456789 a\\fs1234567890 b\\u-233?\\uc12345678901 c\\u233 de\\par"),
             true},
        Case{"wordCutShort", Doc("\\pard a\\pa b\\par"), false},
        Case{"wordTooLong", Doc("\\pard a\\parx b\\par"), false},
        Case{"unknownStarred", Doc("{\\*\\shppict x}\\pard a\\par"), false},
        Case{"unclosed", "{\\rtf1\\ansi \\pard a\\par", false},
        Case{"strayBrace", "{\\rtf1\\ansi \\pard a}\\par b}", false}, Case{"notRtf", "plain text", false}),
    [](const ::testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

// Every RTF document the tests keep (writers' fixtures, fuzzing seeds) and the sample's scenes.
TEST(QuickPlainText, AgreesWithTheFullReaderOnEveryKeptDocument)
{
    // Roots that do not exist are skipped, and so are files that fail the size-limited read or do
    // not look like RTF; only the rest count as documents.
    int quick = 0;
    int documents = 0;
    for (const char* root : {PENMOOR_TEST_DATA, PENMOOR_SAMPLES, PENMOOR_TEST_DATA "/../../fuzz/corpus"}) {
        if (!std::filesystem::exists(root))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file())
                continue;
            const std::optional<std::string> bytes = ReadWholeFile(entry.path(), kDocumentReadLimit);
            if (!bytes || !LooksLikeRtf(*bytes))
                continue;
            ++documents;
            if (const std::optional<std::string> text = QuickPlainText(*bytes)) {
                ++quick;
                EXPECT_EQ(*text, ReadRtf(*bytes).PlainText()) << entry.path();
            }
        }
    }
    // These floors stop the test from passing with nothing checked when the data folders are
    // absent or QuickPlainText never answers.
    EXPECT_GT(documents, 20);
    EXPECT_GE(quick, 7) << "at least the sample's scenes";
}

}  // namespace
}  // namespace penmoor
