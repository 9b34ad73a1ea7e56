/*
 * These tests run PublishBook on a small fixture outline and check the HTML page it writes: the
 * whole page against a stored expected file, then the head lines, heading markup, escaping, file
 * naming, picture export and error cases. Each test builds the same tree, may change the header or
 * a scene document, publishes with ebook output off, and reads the page back from the export
 * folder. The last test calls PlainQuotesAndEllipses directly on RTF text.
 */
#include "core/publish/BookExport.h"
#include "core/publish/BookPublishing.h"
#include "core/publish/TextLines.h"
#include "core/storage/IoError.h"
#include "publish/PublishTestSupport.h"

#include <gtest/gtest.h>

namespace penmoor {
namespace {

using test::ReadFile;

// A 1x1 PNG picture as RTF hex digits.
constexpr std::string_view kPngHex =
    "89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c4890000000d4944415478da63f8cfc0f01f0005"
    "0001ff2dbbd3c70000000049454e44ae426082";

// Builds a minimal RTF scene whose only paragraph is the caption followed by an embedded PNG
// group, so each picture can be found on the page by the caption in front of it.
std::string SceneWithPicture(std::string_view caption)
{
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\r\n{\\colortbl ;}\\viewkind4\\uc1\r\n\\pard\\plain " +
           std::string(caption) + " {\\pict\\pngblip\\picw1\\pich1 " + std::string(kPngHex) + "}\\par\r\n}\r\n\r\n";
}

// With ebook output set to None, only the HTML page is written, which is why the first test
// expects outcome.epub to be empty.
BookOptions PageOnly()
{
    BookOptions options;
    options.ebook = EbookMode::None;
    return options;
}

// Part One (4): Chapter One (5, Horror and Action) with scenes 6 (quotes, ellipsis), 7 (no
// document) and 8; Part Two (9): Chapter Two (10) without scenes.
class BookExport : public ::testing::Test {
  protected:
    BookExport()
    {
        project.header.Title = "T";
        project.header.Author = "A";
        const auto part = project.AddPart("Part One", 4);
        const auto chapter = project.AddChapter(part, "Chapter One", 5);
        project.AddScene(chapter, "Quotes", 6);
        // The quote control words, the \'85 bytes and the $ProjAuthor$ tag are what the quotes
        // test expects as straight quotes, three dots and the author "A".
        project.WriteSceneDocument(6, "{\\rtf1\\ansi\r\n{\\colortbl ;}\r\n"
                                      "\\pard\\ldblquote Hi\\rdblquote  said \\lquote $ProjAuthor$\\rquote\\'85 "
                                      "and left\\'85\\par\r\n}\r\n\r\n");
        project.AddScene(chapter, "Lost", 7);
        project.AddScene(chapter, "Caf\xC3\xA9", 8, "Caf\xC3\xA9 & <bar> \xE2\x80\x94 fine.");
        // The warnings "HA" come out after the chapter name as "[H][A]" in the Chapter One
        // heading.
        project.SetWarnings(5, "HA");
        const auto two = project.AddPart("Part Two", 9);
        project.AddChapter(two, "Chapter Two", 10);
    }

    BookOutcome Publish(const BookOptions& options = PageOnly()) { return PublishBook(project.Source(), options); }

    test::PublishProject project;
};

TEST_F(BookExport, PageMatchesTheExpectedOutput)
{
    const BookOutcome outcome = Publish();
    EXPECT_EQ(outcome.status, BookStatus::Written);
    EXPECT_EQ(outcome.page, project.ExportFolder() / "T.html");
    EXPECT_TRUE(outcome.epub.empty());
    test::ExpectMatchesFile(ReadFile(outcome.page), "book.html");
}

TEST_F(BookExport, PageHasTheHeadThenTheBookInTreeOrder)
{
    const StringList lines = SplitLines(ReadFile(Publish().page));
    // The first 56 lines are the fixed head from BookHeadLines, so the body starts at index 56
    // with the first Part heading.
    const std::array<std::string, 56> head = BookHeadLines("T", "A");
    ASSERT_GT(lines.size(), 56u);
    EXPECT_TRUE(std::equal(head.begin(), head.end(), lines.begin()));
    EXPECT_EQ(lines[4], "<TITLE>T by A</TITLE>");
    EXPECT_EQ(lines[1], "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">");
    EXPECT_EQ(lines[7], "  \thtml, body, div, h1, h2, h3, h4, h5, h6, ul, ol, dl, li, dt, dd, p, blockquote, pre, "
                        "form, fieldset, table, th, td, tr { margin: 0em; padding: 0.1em; }");
    EXPECT_EQ(lines[33], "  \t        text-align: center;");
    EXPECT_EQ(lines[55], "  </HEAD>");
    EXPECT_EQ(lines[56], "<h1 class=\"Chapter\">Part One</h1>");
    EXPECT_EQ(lines[57], "<br />");
    EXPECT_EQ(lines[58], "<h2 class=\"Chapter\">Chapter One - [H][A]</h2>");
    EXPECT_EQ(lines[lines.size() - 2], "</BODY>");
    EXPECT_EQ(lines.back(), "</HTML>");
    const std::string page = JoinLines(lines);
    EXPECT_LT(page.find("Part One"), page.find("Part Two"));
    // A chapter without scenes still gets its heading and break, and here it is the last thing
    // before </BODY>.
    EXPECT_NE(page.find("<h2 class=\"Chapter\">Chapter Two</h2>\r\n<br />\r\n</BODY>"), std::string::npos);
}

TEST_F(BookExport, QuotesAndEllipsesArePlainAndTagsAreReplaced)
{
    const std::string page = ReadFile(Publish().page);
    // The leading ">" ties the match to the start of the paragraph text, so nothing can come
    // between the tag and the quoted words.
    EXPECT_NE(page.find(">\"Hi\" said 'A'...and left...</P>"), std::string::npos) << page;
}

TEST_F(BookExport, TextOutsideAsciiAndMarkupCharactersSurvive)
{
    // The author holds a non-ASCII letter and a tag for a website containing "&", so the title
    // checks tag replacement and escaping together.
    project.header.Author = "Zo\xC3\xAB $ProjWebsite$";
    project.header.Website = "a&b";
    const std::string page = ReadFile(Publish().page);
    // Characters outside ASCII become decimal references: U+00E9 is &#233; and U+2014 is &#8212;.
    EXPECT_NE(page.find("Caf&#233; &amp; &lt;bar&gt; &#8212; fine."), std::string::npos);
    EXPECT_NE(page.find("<h2 class=\"Chapter\">Chapter One - [H][A]</h2>"), std::string::npos);
    EXPECT_NE(page.find("<TITLE>T by Zo&#235; a&amp;b</TITLE>"), std::string::npos);
    // Every byte must be below 0x80, so the page is pure ASCII.
    for (const char c : page)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80);
}

TEST_F(BookExport, NothingToExportWritesNothing)
{
    // With an empty outline, the status is NothingToExport and no file at all is created in the
    // export folder.
    project.outline.Clear();
    EXPECT_EQ(Publish().status, BookStatus::NothingToExport);
    EXPECT_TRUE(std::filesystem::is_empty(project.ExportFolder()));
}

TEST_F(BookExport, MissingExportFolderIsAClearError)
{
    // A missing export folder surfaces as a thrown IoError rather than as a status value.
    std::filesystem::remove_all(project.ExportFolder());
    EXPECT_THROW(Publish(), IoError);
}

TEST_F(BookExport, TitleThatIsNoFileNameIsMadeSafe)
{
    project.header.Title = "../Sea: \"Storm\"?";
    // In this title each dot, slash, colon, quote and question mark becomes "_" while the space
    // stays, so "../Sea: \"Storm\"?" gives "___Sea_ _Storm__"; an empty title gives "_".
    EXPECT_EQ(Publish().page, project.ExportFolder() / "___Sea_ _Storm__.html");
    project.header.Title = "";
    EXPECT_EQ(Publish().page, project.ExportFolder() / "_.html");
}

TEST_F(BookExport, PicturesAreNumberedAcrossTheWholeBook)
{
    // The same picture goes into two different scenes, so numbering must carry on from scene 6 to
    // scene 8 instead of restarting at img0.
    project.WriteSceneDocument(6, SceneWithPicture("First"));
    project.WriteSceneDocument(8, SceneWithPicture("Second"));
    const std::string page = ReadFile(Publish().page);
    EXPECT_NE(page.find("First <img src=\"img0.png\">"), std::string::npos);
    EXPECT_NE(page.find("Second <img src=\"img1.png\">"), std::string::npos);
    EXPECT_EQ(ReadFile(project.ExportFolder() / "img0.png"), ReadFile(project.ExportFolder() / "img1.png"));
    // Two pictures give exactly img0 and img1, so the counter rises once per picture.
    EXPECT_FALSE(std::filesystem::exists(project.ExportFolder() / "img2.png"));
}

TEST_F(BookExport, DamagedPictureDataKeepsTheSceneText)
{
    // "zz" is not hex data, so the picture cannot be decoded while the text around it can.
    project.WriteSceneDocument(8, "{\\rtf1\\ansi\r\n{\\colortbl ;}\r\n\\pard Kept text {\\pict\\pngblip zz}\\par\r\n"
                                  "}\r\n\r\n");
    const BookOutcome outcome = Publish();
    // The damaged picture gives exactly one note, which names the scene's document file, and the
    // scene text still reaches the page.
    ASSERT_EQ(outcome.notes.size(), 1u);
    EXPECT_NE(outcome.notes[0].find("RTF000008.rtf"), std::string::npos) << outcome.notes[0];
    EXPECT_NE(ReadFile(outcome.page).find("Kept text"), std::string::npos);
}

TEST_F(BookExport, PlainTextSceneKeepsItsTextAndParagraphs)
{
    // This document is plain text rather than RTF: CRLF splits paragraphs, bytes 0x93 and 0x94
    // come out as straight double quotes, and "&" is escaped.
    project.WriteSceneDocument(8, "First line\r\nSecond \x93line\x94 & more");
    const std::string page = ReadFile(Publish().page);
    EXPECT_NE(page.find(">First line</P>"), std::string::npos) << page;
    EXPECT_NE(page.find(">Second \"line\" &amp; more</P>"), std::string::npos) << page;
}

TEST(PlainQuotes, TenReplacementsMatchingCaseAndLeavingEscapedBackslashes)
{
    // After \rdblquote only one space is taken as the control word's delimiter, so "\\rdblquote
    // b" gives "\" b".
    EXPECT_EQ(PlainQuotesAndEllipses("\\ldblquote a\\rdblquote  b\\lquote c\\rquote\\'85 d\\'85"), "\"a\" b'c'...d...");
    // The replacements match only lowercase words, "\\\\" is an escaped backslash so the word
    // after it stays, and a trailing lone backslash is kept.
    EXPECT_EQ(PlainQuotesAndEllipses("\\LDBLQUOTE \\\\rquote x\\"), "\\LDBLQUOTE \\\\rquote x\\");
    // In Korean, 0x85 0x41 is one letter, not an ellipsis and an "A".
    EXPECT_EQ(PlainQuotesAndEllipses("{\\rtf1\\ansicpg949 \\'85A\\rquote}"), "{\\rtf1\\ansicpg949 \\'85A'}");
    // A font declared with \fcharset129 keeps \'85 unreplaced just as \ansicpg949 does.
    EXPECT_EQ(PlainQuotesAndEllipses("{\\rtf1{\\f1\\fcharset129 B;}\\'85A}"), "{\\rtf1{\\f1\\fcharset129 B;}\\'85A}");
}

}  // namespace
}  // namespace penmoor
