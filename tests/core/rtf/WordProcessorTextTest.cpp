// What word processors leave out of a document's text, and where its text begins and ends, read
// alike for the editor and the counts (the document reader) and for the book (the HTML).
#include "core/editor/WordCount.h"
#include "core/publish/TLeanHTML.h"
#include "core/rtf/RichDocumentRtf.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace penmoor {
namespace {

// paragraphs holds the expected text with LF between paragraphs. The test turns it into CR LF for
// PlainText, and into a closing and opening P tag for the HTML.
struct TextCase {
    const char* name;
    const char* rtf;
    const char* paragraphs;  // UTF-8, one "\n" between paragraphs
};

// Replaces every occurrence and resumes after the inserted text, so a replacement that contains
// from is not scanned again. For example, "a\nb" becomes "a\r\nb", and the search then continues
// past the new LF.
std::string Replace(std::string text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class WordProcessorTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(WordProcessorTextTest, TextCountsAndHtmlAgree)
{
    const std::string paragraphs = GetParam().paragraphs;
    const std::string text = Replace(paragraphs, "\n", "\r\n");
    test::TempFolder folder;
    // The document is written to a file because CountDocumentWords reads from disk. Its count must
    // equal CountWords on the expected text.
    const auto file = folder.Path() / "RTF000001.rtf";
    test::WriteFile(file, GetParam().rtf);

    EXPECT_EQ(ReadRtf(GetParam().rtf).PlainText(), text);
    EXPECT_EQ(CountDocumentWords(file), CountWords(text));

    constexpr std::string_view open = "<P class=\"P\" style=\"text-align:left\">";
    TLeanHTML converter;
    converter.options.paragraphClass = "P";
    EXPECT_EQ(converter.ConvertToHtml(GetParam().rtf, folder.Path()),
              std::string(open) + Replace(paragraphs, "\n", "</P>\n" + std::string(open)) + "</P>\n");
}

// Two cases differ only in what follows the outer group's close. After a second complete document
// and junk, nothing more is read. After an early stray brace, B\par is kept as a second paragraph.
// Capitals shows that \caps changes the text itself, so PlainText, counts and HTML all see upper
// case. In TextBox, the \shptxt text is kept and the \shprslt copy is left out.
INSTANTIATE_TEST_SUITE_P(
    Documents, WordProcessorTextTest,
    ::testing::Values(TextCase{"HiddenText", "{\\rtf1 Seen {\\v hidden words }here\\par}", "Seen here"},
                      TextCase{"HiddenSwitchedOff", "{\\rtf1 a\\v b\\v0 c\\par}", "ac"},
                      TextCase{"PlainEndsHiddenText", "{\\rtf1 x{\\v y\\plain z}\\par}", "xz"},
                      TextCase{"TrackedDeletion", "{\\rtf1 Keep {\\deleted gone }this\\par}", "Keep this"},
                      TextCase{"HeadersAndFooters", "{\\rtf1{\\header\\pard Head\\par}{\\footerf Foot\\par}Body\\par}",
                               "Body"},
                      TextCase{"LastParagraphWithoutPar", "{\\rtf1 a\\par b}", "a\nb"},
                      TextCase{"SecondDocumentAndJunkAfterTheEnd", "{\\rtf1 A\\par}\r\n{\\rtf1 B\\par}junk", "A"},
                      TextCase{"StrayBraceOfADamagedDocumentReadsOn", "{\\rtf1 A\\par}B\\par}", "A\nB"},
                      TextCase{"ByteOrderMarkAndBlankLine", "\xEF\xBB\xBF\r\n{\\rtf1 A\\par}", "A"},
                      TextCase{"StarInsideAGroupSkipsNothing", "{\\rtf1{\\f0\\*\\cs7 text}\\par}", "text"},
                      TextCase{"Capitals", "{\\rtf1{\\caps caf\\'e9 \\u1103?} x\\par}", "CAF\xC3\x89 \xD0\xAF x"},
                      TextCase{"TextBox",
                               "{\\rtf1{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 202}}{\\shptxt Boxed\\par}}"
                               "{\\shprslt{\\*\\do old}}}After\\par}",
                               "Boxed\nAfter"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace penmoor
