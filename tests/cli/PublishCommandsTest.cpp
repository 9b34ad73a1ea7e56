/*
 * Tests export, book and wordcount on a recursive copy of the sample project in a fresh temp
 * folder. Run gives each child a private home and a short PATH. Output files go into the sample's
 * Export folder, named after the node's title with characters such as the colon replaced by an
 * underscore. Each command prints every path it wrote on its own line of stdout. Node numbers
 * follow the sample's outline: 4 is a Part, 5 a Chapter and 6 a Scene.
 */
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace {

using penmoor::test::CliRun;

// Returns the file's bytes unchanged; a file that cannot be opened gives an empty string, so a
// later starts_with check simply fails.
std::string Slurp(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CliPublish : public ::testing::Test {
  protected:
    CliPublish()
    {
        std::random_device random;
        folder = std::filesystem::temp_directory_path() / ("penmoor-cli-publish-" + std::to_string(random()));
        std::filesystem::create_directories(folder / "home");
        // PENMOOR_SAMPLES is copied with all its subfolders, so Scenes and Export come along and
        // the tests can change them freely.
        std::filesystem::copy(PENMOOR_SAMPLES, folder / "sample", std::filesystem::copy_options::recursive);
        project = folder / "sample" / "GullPoint.penmoorProj";
    }
    ~CliPublish() override { std::filesystem::remove_all(folder); }

    CliRun Run(const std::vector<std::string>& arguments) const
    {
        return penmoor::test::RunCli(arguments, {"PENMOOR_HOME=" + (folder / "home").string(), "PATH=/usr/bin:/bin"});
    }

    std::string Project() const { return project.string(); }
    std::filesystem::path Export() const { return folder / "sample" / "Export"; }

    std::filesystem::path folder;
    std::filesystem::path project;
};

TEST_F(CliPublish, ExportPrintsThePathWritten)
{
    const CliRun chapter = Run({"export", "chapter", "5", "rtf", Project()});
    EXPECT_EQ(chapter.exitCode, 0) << chapter.err;
    EXPECT_EQ(chapter.out, (Export() / "The Night the Light Went Out.rtf").string() + "\n");
    EXPECT_TRUE(Slurp(Export() / "The Night the Light Went Out.rtf").starts_with("{\\rtf1"));

    const CliRun part = Run({"export", "part", "4", "txt", Project()});
    EXPECT_EQ(part.out, (Export() / "Part One_ The Dark Light.txt").string() + "\n");
    // A text export starts with the part's own heading, such as "Part One: The Dark Light"
    // followed by CR LF, while the file name holds "Part One_ The Dark Light".
    EXPECT_TRUE(Slurp(Export() / "Part One_ The Dark Light.txt").starts_with("Part One: The Dark Light\r\n"));

    const CliRun scene = Run({"export", "scene", "6", "txt", Project()});
    EXPECT_EQ(scene.exitCode, 0);
    EXPECT_TRUE(Slurp(Export() / "Nine Minutes of Dark.txt").starts_with("At four minutes past midnight"));
}

TEST_F(CliPublish, ExportRefusesTheWrongLevelAndUnknownNodes)
{
    // Asking for a Scene as a chapter, or a Chapter as a scene, gives the exact messages below. An
    // unknown node number fails with 1, and "book" is not an export level at all, so it gives 2.
    const CliRun wrong = Run({"export", "chapter", "6", "rtf", Project()});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_EQ(wrong.err, "penmoor-cli: Cannot export that level via this function\n");
    EXPECT_EQ(Run({"export", "scene", "5", "txt", Project()}).err,
              "penmoor-cli: Can't export at the current level with this function\n");
    EXPECT_EQ(Run({"export", "part", "99", "rtf", Project()}).exitCode, 1);
    EXPECT_EQ(Run({"export", "book", "4", "rtf", Project()}).exitCode, 2);
    // Export is deleted only after the level checks, so the last run tests the missing-folder
    // message by itself.
    std::filesystem::remove_all(Export());
    const CliRun missing = Run({"export", "part", "4", "rtf", Project()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("The project has no Export folder"), std::string::npos) << missing.err;
}

TEST_F(CliPublish, BookPrintsThePageAndTheEbook)
{
    const CliRun run = Run({"book", Project(), "--epub", "builtin"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto page = Export() / "The Lamp at Gull Point.html";
    const auto epub = Export() / "The Lamp at Gull Point.epub";
    EXPECT_EQ(run.out, page.string() + "\n" + epub.string() + "\n");
    EXPECT_TRUE(Slurp(page).ends_with("</HTML>\r\n"));
    // In a ZIP file the first local header takes 30 bytes and is followed by the entry's name, so
    // the EPUB's first entry must be named mimetype.
    EXPECT_EQ(Slurp(epub).substr(30, 8), "mimetype");
    EXPECT_TRUE(std::filesystem::exists(Export() / "The Lamp at Gull Point.covert"));

    EXPECT_EQ(Run({"book", Project(), "--epub", "none"}).out, page.string() + "\n");
    // An --epub value other than builtin or none is a usage error.
    EXPECT_EQ(Run({"book", Project(), "--epub", "sometimes"}).exitCode, 2);
}

TEST_F(CliPublish, ExportOfADamagedSceneSaysSoAndKeepsTheFile)
{
    const auto document = folder / "sample" / "Scenes" / "RTF000006.rtf";
    // The RTF stops in the middle of a bold group, with two groups left open.
    const std::string damaged = "{\\rtf1\\ansi What could be read.\\par Cut {\\b off";
    std::ofstream(document, std::ios::binary) << damaged;
    const CliRun run = Run({"export", "scene", "6", "txt", Project()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("could not be read"), std::string::npos) << run.err;
    // A damaged scene is kept under its name plus ".damaged", byte for byte. The export still
    // succeeds with what could be read: \par becomes CR LF and the unclosed bold text is kept.
    EXPECT_EQ(Slurp(folder / "sample" / "Scenes" / "RTF000006.rtf.damaged"), damaged);
    EXPECT_EQ(Slurp(Export() / "Nine Minutes of Dark.txt"), "What could be read.\r\nCut off\r\n");
}

TEST_F(CliPublish, ExportReadsTheSettingsBesideTheProgram)
{
    // Chapter 5 gets a warning tag, which the settings beside the program leave out of its heading.
    std::string text = Slurp(project);
    const std::string name = "ChapterName=The Night the Light Went Out\r\n";
    // Puts Warn_Violence=1 right after the chapter's name line; if that line were missing, find
    // would return npos and replace would throw.
    text.replace(text.find(name), name.size(), name + "Warn_Violence=1\r\n");
    std::ofstream(project, std::ios::binary) << text;
    const auto bin = folder / "bin";
    std::filesystem::create_directories(bin);
    // penmoor.settings is placed next to a copy of the program, turning the warning tag off.
    std::filesystem::copy_file(PENMOOR_CLI, bin / "penmoor-cli");
    std::ofstream(bin / "penmoor.settings", std::ios::binary) << "[Project]\r\nIncludeWarnTag=0\r\n";
    const auto chapter = Export() / "The Night the Light Went Out.rtf";

    ASSERT_EQ(Run({"export", "chapter", "5", "rtf", Project()}).exitCode, 0);
    EXPECT_NE(Slurp(chapter).find("Out - [V]"), std::string::npos) << "the settings home's default";

    // "PENMOOR_HOME" with no value unsets it for the child, and XDG_CONFIG_HOME points at a folder
    // that was never made. That leaves the settings beside the copied program as the only ones
    // found, so the " - [V]" tag must vanish from the heading.
    const CliRun beside = penmoor::test::RunCli(
        {"export", "chapter", "5", "rtf", Project()},
        {"PENMOOR_HOME", "XDG_CONFIG_HOME=" + (folder / "config").string(), "PATH=/usr/bin:/bin"}, bin / "penmoor-cli");
    ASSERT_EQ(beside.exitCode, 0) << beside.err;
    EXPECT_EQ(Slurp(chapter).find("[V]"), std::string::npos) << Slurp(chapter);
    EXPECT_NE(Slurp(chapter).find("The Night the Light Went Out"), std::string::npos);
}

TEST_F(CliPublish, WordCountGivesTheTotalThenEveryScene)
{
    const CliRun run = Run({"wordcount", Project()});
    EXPECT_EQ(run.exitCode, 0);
    // The first line is the total, 149+128+83+76+78+70+86 = 670. Then comes one "scene words" line
    // for each scene in outline order.
    EXPECT_EQ(run.out, "670\n6 149\n7 128\n9 83\n10 76\n13 78\n14 70\n16 86\n");
}

}  // namespace
