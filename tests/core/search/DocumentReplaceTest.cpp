#include "core/search/DocumentReplace.h"

#include <gtest/gtest.h>

namespace penmoor {
namespace {

CharFormat Bold()
{
    CharFormat format;
    format.bold = true;
    return format;
}

// "Call " plain, "Maren" bold, " now" plain, then a picture, then "." plain.
Paragraph Sample()
{
    Paragraph paragraph;
    AppendText(paragraph, "Call ", {});
    AppendText(paragraph, "Maren", Bold());
    AppendText(paragraph, " now", {});
    TextRun picture;
    picture.picture.emplace();
    picture.picture->type = "png";
    paragraph.runs.push_back(picture);
    AppendText(paragraph, ".", {});
    return paragraph;
}

std::string Shape(const Paragraph& paragraph)
{
    std::string shape;
    for (const TextRun& run : paragraph.runs)
        shape += run.picture ? "[pic]" : (run.format.bold ? "<b>" + run.text + "</b>" : run.text);
    return shape;
}

TEST(DocumentReplace, TheReplacementTakesTheFormatOfTheFirstCharacterReplaced)
{
    const struct {
        std::size_t begin, end;
        const char* text;
        const char* shape;
    } cases[] = {
        {5, 10, "Tobias", "Call <b>Tobias</b> now[pic]."},  // a whole formatted run
        {3, 7, "XY", "CalXY<b>ren</b> now[pic]."},          // across runs: the first character's format
        {3, 7, "", "Cal<b>ren</b> now[pic]."},              // emptied range
        {7, 12, "!", "Call <b>Ma!</b>ow[pic]."},            // starts bold, ends plain
        {0, 15, "Gone", "Gone[pic]"},                       // the whole paragraph but the picture
        {12, 14, "w", "Call <b>Maren</b> nw[pic]."},        // up to the picture
        {13, 14, "", "Call <b>Maren</b> no[pic]."},
    };
    for (const auto& c : cases) {
        Paragraph paragraph = Sample();
        ReplaceParagraphText(paragraph, c.begin, c.end, c.text);
        EXPECT_EQ(Shape(paragraph), c.shape) << c.begin << "-" << c.end;
    }
    // A picture inside the range stays, after the new text.
    Paragraph paragraph = Sample();
    ReplaceParagraphText(paragraph, 11, 15, "then");
    EXPECT_EQ(Shape(paragraph), "Call <b>Maren</b> then[pic]");
}

TEST(DocumentReplace, ReplacesOnlyTheChosenMatches)
{
    RichDocument document;
    document.paragraphs = {Sample(), Sample()};
    const TextPattern pattern("maren", {});
    ASSERT_EQ(FindInDocument(document, pattern).size(), 2u);
    EXPECT_EQ(
        ReplaceInDocument(document, pattern, "Tobias", [](const DocumentMatch& match) { return match.paragraph == 1; }),
        1u);
    EXPECT_EQ(document.paragraphs[0].Text(), "Call Maren now.");
    EXPECT_EQ(Shape(document.paragraphs[1]), "Call <b>Tobias</b> now[pic].");
}

}  // namespace
}  // namespace penmoor
