/*
 * Tests how e-books are made through calibre's ebook-convert and how PublishBook falls back to its
 * own EPUB writer. CalibreCall is checked as a plain argument list, WriteSideFile as a small
 * INI-style file beside the HTML page, and FindEbookConvert against a tools folder and PATH. The
 * FakeCalibre fixture builds a one-scene project, points BookOptions at a tools folder inside a
 * temporary directory and swaps PATH with ScopedPath. Small shell scripts named ebook-convert then
 * play the converter and record what they were given. A last test runs the installed converter on
 * the sample project and is skipped when none is on PATH.
 */
#include "core/publish/EbookConversion.h"
#include "core/project/ProjectState.h"
#include "core/publish/BookPublishing.h"
#include "core/publish/TextLines.h"
#include "core/storage/TBigIniFile.h"
#include "publish/PublishTestSupport.h"
#include "support/OutsidePrograms.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace penmoor {
namespace {

using test::ReadFile;

// Each header field becomes one vector element, neither quoted nor escaped. The double quotes in
// the author stay as they are because no shell ever parses the list. The two sr1 arguments ask the
// converter to turn the page's width-attribute rules into a style attribute.
TEST(CalibreCall, ArgumentsCarryTheMetadataAsTheyAre)
{
    TProjectFile header;
    header.Author = "A \"Q\"";
    header.Website = "W";
    header.Description = {"D"};
    const ProgramCall call = CalibreCall("/opt/calibre/ebook-convert", "/b/T.html", "/b/T.epub", header);
    EXPECT_EQ(call.program, "/opt/calibre/ebook-convert");
    const std::vector<std::string> expected = {"/b/T.html",
                                               "/b/T.epub",
                                               "--authors=A \"Q\"",
                                               "--publisher=W",
                                               "--book-producer=Penmoor",
                                               "--no-default-epub-cover",
                                               "--comments=D\r ",
                                               "--epub-version=3",
                                               "--sr1-search=<hr width=\"30%\"\\s*/?>",
                                               "--sr1-replace=<hr style=\"width: 30%\"/>"};
    EXPECT_EQ(call.arguments, expected);
    header.Cover = "/pics/c.jpg";
    // With a cover set, the cover argument lands at index 7; the other header fields are reused
    // from above.
    EXPECT_EQ(CalibreCall("x", "p", "e", header).arguments[7], "--cover=/pics/c.jpg");
}

// The side file takes the page's stem with a .covert extension and holds a [Desc] section with
// File, Author, Site, Cover and Summary. Its text ends with a line break, so SplitLines yields a
// seventh, empty line.
TEST(SideFile, FiveKeysBesideThePage)
{
    test::TempFolder folder;
    TProjectFile header;
    header.Author = "A";
    header.Website = "W";
    header.Cover = "c.png";
    header.Description = {std::string(300, 'x')};
    const auto page = folder / "T.html";
    WriteSideFile(page, header);
    EXPECT_EQ(SideFileFor(page), folder / "T.covert");
    EXPECT_EQ(EpubFileFor(page), folder / "T.epub");
    const StringList lines = SplitLines(ReadFile(folder / "T.covert"));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "[Desc]");
    EXPECT_EQ(lines[1], "File=" + page.string());
    EXPECT_EQ(lines[2], "Author=A");
    EXPECT_EQ(lines[3], "Site=W");
    EXPECT_EQ(lines[4], "Cover=c.png");
    // The 300-character description is cut to 255 characters in Summary.
    EXPECT_EQ(lines[5], "Summary=" + std::string(255, 'x'));
    EXPECT_EQ(lines[6], "");
}

// PATH set for one test.
class ScopedPath {
  public:
    // Saves the current PATH, or an empty string when it is unset, and replaces it. The destructor
    // writes the saved value back, so PATH ends up set even if it was unset before.
    explicit ScopedPath(const std::string& path) : old_(std::getenv("PATH") ? std::getenv("PATH") : "")
    {
        ::setenv("PATH", path.c_str(), 1);
    }
    ~ScopedPath() { ::setenv("PATH", old_.c_str(), 1); }

  private:
    std::string old_;
};

// Writes a /bin/sh script and gives the owner read, write and execute rights, so the script can be
// run directly as a program.
void WriteScript(const std::filesystem::path& file, std::string_view body)
{
    test::WriteFile(file, "#!/bin/sh\n" + std::string(body));
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

class FakeCalibre : public ::testing::Test {
  protected:
    // Builds one Part, Chapter and Scene (ids 4, 5, 6) and creates the empty tools folder that
    // Publish hands over as the converter's folder.
    FakeCalibre()
    {
        project.header.Author = "A";
        project.header.Description = {"D"};
        const auto part = project.AddPart("P", 4);
        project.AddScene(project.AddChapter(part, "C", 5), "S", 6, "Text.");
        std::filesystem::create_directory(tools);
    }

    BookOutcome Publish(EbookMode mode)
    {
        BookOptions options;
        options.ebook = mode;
        options.toCalibre = tools.string();
        return PublishBook(project.Source(), options);
    }

    test::PublishProject project;
    test::TempFolder other;
    // Must stay declared after other: members are initialised in declaration order, and this path
    // is built from other.
    std::filesystem::path tools = other / "calibre";
};

// Lookup order: with the bin folder not yet created nothing is found. Once a script sits on PATH,
// it is found both for an empty tools folder and for an empty folder string. Once the tools folder
// has its own ebook-convert, that one wins over PATH.
TEST_F(FakeCalibre, FoundInItsFolderThenOnPath)
{
    ScopedPath path((other / "bin").string());
    EXPECT_FALSE(FindEbookConvert(tools.string()));
    std::filesystem::create_directory(other / "bin");
    WriteScript(other / "bin" / "ebook-convert", "exit 0\n");
    EXPECT_EQ(FindEbookConvert(tools.string()), other / "bin" / "ebook-convert");
    EXPECT_EQ(FindEbookConvert(""), other / "bin" / "ebook-convert");
    WriteScript(tools / "ebook-convert", "exit 0\n");
    EXPECT_EQ(FindEbookConvert(tools.string()), tools / "ebook-convert");
}

TEST_F(FakeCalibre, MakesTheBookWithAnArgumentList)
{
    // PATH points nowhere, so only the script in the tools folder can be found.
    ScopedPath path("/nonexistent");
    // The script writes each argument followed by '|' into the args file and writes EPUB into its
    // second argument, the output path.
    WriteScript(tools / "ebook-convert", "for a in \"$@\"; do printf '%s|' \"$a\"; done > \"" +
                                             (other / "args").string() + "\"\nprintf 'EPUB' > \"$2\"\n");
    // A website full of shell syntax must arrive as one untouched argument. If the call went
    // through a shell, the publisher argument would be split apart.
    project.header.Website = "x\"; rm -rf /; echo \"";
    const BookOutcome outcome = Publish(EbookMode::Auto);
    EXPECT_EQ(outcome.route, EbookRoute::Calibre);
    EXPECT_EQ(ReadFile(outcome.epub), "EPUB");
    const std::string args = ReadFile(other / "args");
    EXPECT_TRUE(args.starts_with(outcome.page.string() + "|")) << args;
    EXPECT_NE(args.find("|--authors=A|--publisher=x\"; rm -rf /; echo \"|--book-producer=Penmoor|"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(SideFileFor(outcome.page)));
    // Only the page, its side file and the book are left in the folder.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(project.ExportFolder()))
        files += entry.is_regular_file() ? 1 : 0;
    // Three regular files: the HTML page, its side file and the EPUB; anything left over from the
    // conversion would raise the count.
    EXPECT_EQ(files, 3u);
}

TEST_F(FakeCalibre, FailingConverterFallsBackToTheBuiltInWriterOrSaysWhy)
{
    ScopedPath path("/nonexistent");
    // The script reports an error on stderr, writes a partial output file and exits with status 3.
    WriteScript(tools / "ebook-convert", "echo 'Conversion error: bad input' >&2\nprintf 'half' > \"$2\"\nexit 3\n");
    const BookOutcome outcome = Publish(EbookMode::Auto);
    // In Auto mode a failing converter is not fatal: the built-in writer makes the book, and one
    // note carries both the exit status and the converter's stderr text.
    EXPECT_EQ(outcome.route, EbookRoute::Builtin);
    ASSERT_EQ(outcome.notes.size(), 1u);
    EXPECT_NE(outcome.notes[0].find("status 3"), std::string::npos);
    EXPECT_NE(outcome.notes[0].find("Conversion error: bad input"), std::string::npos);
    // A ZIP local file header is 30 bytes, so the stored mimetype entry's name starts at offset
    // 30; the script's "half" output could not pass this.
    EXPECT_EQ(ReadFile(outcome.epub).substr(30, 8), "mimetype");
    // In Calibre mode the same failure is thrown as a runtime_error whose message holds the
    // status.
    try {
        Publish(EbookMode::Calibre);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("status 3"), std::string::npos);
    }
    // The failed run left neither its partial output nor its log behind.
    for (const auto& entry : std::filesystem::directory_iterator(project.ExportFolder()))
        EXPECT_EQ(entry.path().string().find("partial"), std::string::npos) << entry.path();
}

// With no converter anywhere, Calibre mode throws, Auto uses the built-in writer and None makes no
// e-book.
TEST_F(FakeCalibre, AskingForCalibreWithoutItIsAClearError)
{
    ScopedPath path("/nonexistent");
    EXPECT_THROW(Publish(EbookMode::Calibre), std::runtime_error);
    EXPECT_EQ(Publish(EbookMode::Auto).route, EbookRoute::Builtin);
    EXPECT_EQ(Publish(EbookMode::None).route, EbookRoute::None);
}

// A calibre on PATH is used when asked for, but left to choose, the program uses it only when the
// author set its folder; a page named with blanks reaches calibre under a plain name.
TEST_F(FakeCalibre, OnPathOnlyWhenAskedFor)
{
    // These options leave toCalibre empty, so the converter can only come from PATH.
    ScopedPath path((other / "bin").string());
    std::filesystem::create_directory(other / "bin");
    WriteScript(other / "bin" / "ebook-convert",
                "printf '%s' \"$1\" > \"" + (other / "input").string() + "\"\nprintf 'EPUB' > \"$2\"\n");
    project.header.Title = "A Long Title";
    BookOptions options;
    options.ebook = EbookMode::Auto;
    // Auto without a tools folder does not look at PATH: the built-in route is taken and the
    // script never runs, so its input file is never written.
    EXPECT_EQ(PublishBook(project.Source(), options).route, EbookRoute::Builtin);
    EXPECT_FALSE(std::filesystem::exists(other / "input"));

    options.ebook = EbookMode::Calibre;
    const BookOutcome outcome = PublishBook(project.Source(), options);
    EXPECT_EQ(outcome.route, EbookRoute::Calibre);
    // The script recorded its first argument, the page path it was handed.
    const std::filesystem::path input = ReadFile(other / "input");
    EXPECT_EQ(input.parent_path(), outcome.page.parent_path());
    EXPECT_EQ(input.filename().string().find(' '), std::string::npos) << input;
    EXPECT_NE(outcome.page.filename().string().find(' '), std::string::npos) << outcome.page;
    // The blank-free copy sits beside the page, but it is deleted after the conversion.
    EXPECT_FALSE(std::filesystem::exists(input)) << "the plain-named copy is removed";
}

TEST(RealCalibre, MakesTheSampleBook)
{
    const auto calibre = FindProgramOnPath("ebook-convert");
    if (!calibre)
        GTEST_SKIP() << "calibre's ebook-convert is not installed";
    test::TempFolder folder;
    // The samples are copied into a temporary folder, so loading and publishing never write into
    // the sample folder itself.
    std::filesystem::copy(PENMOOR_SAMPLES, folder.Path(), std::filesystem::copy_options::recursive);
    ProjectState state;
    const auto file = folder / "GullPoint.penmoorProj";
    ASSERT_EQ(state.LoadProject(file, "", LockPolicy::ReadOnly).status, LoadStatus::Opened);
    const test::ScopedProgramHome calibreHome;
    BookOptions options;
    options.ebook = EbookMode::Calibre;
    const BookOutcome outcome =
        PublishBook(PublishSource{file, state.Header, state.Outline, {}, true, state.ProjectWordTotal()}, options);
    EXPECT_EQ(outcome.route, EbookRoute::Calibre);
    const std::string bytes = ReadFile(outcome.epub);
    ASSERT_GT(bytes.size(), 1000u);
    EXPECT_EQ(bytes.substr(30, 8), "mimetype");
    // When epubcheck is available, its report must show no fatals and no errors; otherwise only
    // the route and the archive's mimetype are checked.
    if (const auto report = test::Epubcheck(outcome.epub)) {
        EXPECT_NE(report->find("0 fatals / 0 errors"), std::string::npos) << *report;
    }
}

}  // namespace
}  // namespace penmoor
