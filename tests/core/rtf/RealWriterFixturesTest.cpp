// Documents written by LibreOffice and pandoc: our plain text must equal the program's own text,
// and our writer's RTF of each must be what LibreOffice was shown to read back (see
// tests/core/data/rtf/README.md).
#include "core/rtf/RichDocumentRtf.h"
#include "support/LineDiff.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace penmoor {
namespace {

// Each fixture folder under this root holds NAME.rtf with its expected text and our writer's
// stored outputs for it.
const std::filesystem::path kData = std::filesystem::path(PENMOOR_TEST_DATA) / "rtf";

// A list label at the start of a line ("    \xE2\x80\xA2 ", "1.\t") and the blanks around it.
std::string WithoutListLabel(const std::string& line)
{
    // A line that is empty or all blanks comes back unchanged.
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos)
        return line;
    const std::size_t start = at;
    // Each of the three bullet marks is tried once, in this order, from the current position.
    for (std::string_view bullet : {"\xE2\x80\xA2", "\xE2\x97\xA6", "\xE2\x96\xAA"})
        if (line.compare(at, bullet.size(), bullet) == 0)
            at += bullet.size();
    // With no bullet, a label is one or more digits followed by '.' or ')'. In "12) x" the digits
    // end at index 2, the ')' moves at to 3 and the text starts at 4.
    if (at == start) {
        while (at < line.size() && line[at] >= '0' && line[at] <= '9')
            ++at;
        if (at == start || at == line.size() || (line[at] != '.' && line[at] != ')'))
            return line;
        ++at;
    }
    // The label needs at least one blank and then some text after it, so "1.x" or a lone bullet
    // stays as it is.
    const std::size_t text = line.find_first_not_of(" \t", at);
    if (text == at || text == std::string::npos)
        return line;
    return line.substr(text);
}

// Line ends, trailing blanks, trailing empty lines, a byte-order mark and list labels removed.
std::string Normalise(std::string text)
{
    // The byte-order mark is removed first so that it cannot become part of the first line.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    std::string out;
    std::size_t start = 0;
    // Using <= also handles the piece after the last newline. Text ending in "\n" gives one more
    // empty line, which the trailing trim removes.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        out += WithoutListLabel(line) + "\n";
        start = end + 1;
    }
    // Trailing blank lines shrink to one final "\n", so empty text normalises to "\n".
    while (out.ends_with("\n\n"))
        out.pop_back();
    return out;
}

struct Fixture {
    const char* folder;
    const char* name;
};

class RealWriterTest : public ::testing::TestWithParam<Fixture> {
  protected:
    // Builds kData/folder/name followed by the suffix, such as ".rtf" or ".penmoor.txt".
    std::filesystem::path File(std::string_view suffix) const
    {
        return kData / GetParam().folder / (std::string(GetParam().name) + std::string(suffix));
    }
};

TEST_P(RealWriterTest, PlainTextEqualsTheProgramsText)
{
    const RichDocument document = ReadRtf(test::ReadFile(File(".rtf")));
    // A fixture's .expected.txt takes precedence over its .txt when it exists.
    const std::filesystem::path expected =
        std::filesystem::exists(File(".expected.txt")) ? File(".expected.txt") : File(".txt");
    EXPECT_TRUE(test::SameLines(Normalise(test::ReadFile(expected)), Normalise(document.PlainText())));
}

TEST_P(RealWriterTest, OurRtfIsWhatLibreOfficeReadBack)
{
    const RichDocument document = ReadRtf(test::ReadFile(File(".rtf")));
    // Our RTF must match the stored .penmoor.rtf line for line. The stored .penmoor.txt must match
    // our plain text, and reading our own RTF back must give an equal document.
    const std::string ours = WriteRtf(document);
    EXPECT_TRUE(test::SameLines(test::ReadFile(File(".penmoor.rtf")), ours))
        << "the writer changed: remake NAME.penmoor.rtf and check it in LibreOffice again";
    EXPECT_TRUE(test::SameLines(Normalise(test::ReadFile(File(".penmoor.txt"))), Normalise(document.PlainText())));
    EXPECT_EQ(ReadRtf(ours), document) << "reading our RTF gives the same document";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RealWriterTest,
                         ::testing::Values(Fixture{"libreoffice", "characters"}, Fixture{"libreoffice", "fields"},
                                           Fixture{"libreoffice", "formatting"}, Fixture{"libreoffice", "lists"},
                                           Fixture{"libreoffice", "notes"}, Fixture{"libreoffice", "picture"},
                                           Fixture{"libreoffice", "table"}, Fixture{"libreoffice", "tabs"},
                                           Fixture{"pandoc", "pandoc-writer"}),
                         [](const auto& testInfo) {
                             // Hyphens are removed because gtest parameter names may hold only
                             // letters, digits and underscores.
                             std::string name = std::string(testInfo.param.folder) + "_" + testInfo.param.name;
                             std::erase(name, '-');
                             return name;
                         });

TEST(RealWriterFormatTest, LibreOfficeFormattingIsRead)
{
    const RichDocument document = ReadRtf(test::ReadFile(kData / "libreoffice" / "formatting.rtf"));
    ASSERT_EQ(document.paragraphs.size(), 6u);
    const auto& runs = document.paragraphs[0].runs;
    // Finds the first run whose text is exactly the given one. On a miss it records a failure and
    // returns a static default run, so the expectations after it read default formatting instead
    // of touching a dangling reference.
    auto runWith = [&](std::string_view text) -> const TextRun& {
        for (const TextRun& run : runs)
            if (run.text == text)
                return run;
        static const TextRun none;
        ADD_FAILURE() << "no run " << text;
        return none;
    };
    EXPECT_TRUE(runWith("bold text").format.bold);
    EXPECT_TRUE(runWith("italic text").format.italic);
    EXPECT_TRUE(runWith("underlined text").format.underline);
    const CharFormat& all = runWith("all three").format;
    EXPECT_TRUE(all.bold && all.italic && all.underline);
    EXPECT_EQ(document.paragraphs[1].alignment, Alignment::Center);
    EXPECT_EQ(document.paragraphs[2].alignment, Alignment::Right);
    EXPECT_EQ(document.paragraphs[3].alignment, Alignment::Justify);
    EXPECT_EQ(document.paragraphs[4].runs[0].format.fontName, "Liberation Serif");
    // Font sizes are stored in half points, so 36 is 18 points.
    EXPECT_EQ(document.paragraphs[4].runs[0].format.sizeHalfPoints, 36);
    EXPECT_EQ(document.paragraphs[4].runs[2].format.fontName, "Liberation Mono");
    EXPECT_EQ(document.paragraphs[5].runs[0].format.color, (RgbColor{0xC0, 0, 0}));

    // The stored HTML is only searched for fragments; the tests never check its full layout.
    const std::string html = test::ReadFile(kData / "libreoffice" / "formatting.penmoor.html");
    for (const char* shown : {"<b>bold", "<i><span style=\"font-weight: normal\">italic", "<u><span",
                              "<p align=\"center\"", "<p align=\"right\"", "<p align=\"justify\"", "#c00000"})
        EXPECT_NE(html.find(shown), std::string::npos) << shown;
}

TEST(RealWriterFormatTest, LibreOfficeListsAreRead)
{
    const RichDocument document = ReadRtf(test::ReadFile(kData / "libreoffice" / "lists.rtf"));
    ASSERT_EQ(document.paragraphs.size(), 9u);
    // There is one expected list kind per paragraph, with plain paragraphs before, between and
    // after the bullet and numbered groups.
    const ListKind expected[] = {ListKind::None,     ListKind::Bullet,   ListKind::Bullet,
                                 ListKind::Bullet,   ListKind::None,     ListKind::Numbered,
                                 ListKind::Numbered, ListKind::Numbered, ListKind::None};
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ(document.paragraphs[i].list, expected[i]) << document.paragraphs[i].Text();
    const std::string html = test::ReadFile(kData / "libreoffice" / "lists.penmoor.html");
    EXPECT_NE(html.find("<ul>"), std::string::npos);
    EXPECT_NE(html.find("<ol>"), std::string::npos);
}

TEST(RealWriterFormatTest, LibreOfficePictureIsKept)
{
    const RichDocument document = ReadRtf(test::ReadFile(kData / "libreoffice" / "picture.rtf"));
    ASSERT_FALSE(document.paragraphs.empty());
    const TextRun* picture = nullptr;
    // If the first paragraph holds several pictures, the last one is the one checked.
    for (const TextRun& run : document.paragraphs[0].runs)
        if (run.picture)
            picture = &run;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->picture->type, "png");
    // The data starts with the PNG signature, so it is the picture's own bytes rather than a hex
    // text form.
    EXPECT_TRUE(picture->picture->data.starts_with("\x89PNG"));
    EXPECT_EQ(picture->picture->width, 4);
    EXPECT_EQ(picture->picture->height, 3);
}

}  // namespace
}  // namespace penmoor
