/*
 * Tests the info and new commands of penmoor-cli, each test in a fresh temp folder with an empty
 * home, passed to the child as PENMOOR_HOME where settings matter. info prints a fixed list of
 * header keys and then the outline indented by level, and it must leave the project file untouched
 * with no lock file behind. new makes a project file plus its Scenes, Export and Media folders,
 * taking defaults from the home's settings, and refuses existing files and folders that already
 * hold a book. Exit codes seen here are 0 for success, 1 for a refused or failed command and 2 for
 * a bad command line.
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
using penmoor::test::RunCli;

class CliProjects : public ::testing::Test {
  protected:
    // The folder name carries a random number, so parallel test processes do not share a folder.
    CliProjects()
    {
        std::random_device random;
        folder = std::filesystem::temp_directory_path() / ("penmoor-cli-" + std::to_string(random()));
        std::filesystem::create_directories(folder / "home");
    }
    ~CliProjects() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_F(CliProjects, InfoPrintsHeaderAndOutlineWithoutWriting)
{
    // Each fixture entry is copied with copy_file, so the fixture folder must hold only plain
    // files, not subfolders.
    const auto source = std::filesystem::path(PENMOOR_TEST_DATA) / "projects" / "windows";
    for (const auto& entry : std::filesystem::directory_iterator(source))
        std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
    const auto file = folder / "Harbour Lights.penmoorProj";
    // The modification time is taken before info runs, so any write by info shows up as a changed
    // time.
    const auto time = std::filesystem::last_write_time(file);

    const CliRun run = RunCli({"info", file.string()});
    ASSERT_EQ(run.exitCode, 0);
    // The Dir and DBFname values are printed resolved against the folder the project now sits in,
    // with forward slashes and a trailing slash on folders. Cover keeps its stored Windows path
    // unchanged. The outline indents two spaces per level, and each line gives the kind, the node
    // number and the title.
    const std::string root = folder.string() + "/";
    EXPECT_EQ(run.out, "Title: Harbour Lights – “A Café Story”\n"
                       "Author: Zoë Brontë\n"
                       "Distro: \n"
                       "Cover: C:\\Users\\Zoe\\Pictures\\cover.jpg\n"
                       "Website: http://example.org/zoe\n"
                       "Email: zoe@example.org\n"
                       "Warnings: \n"
                       "CatOne: 2\nCatTwo: -1\nCatThree: -1\nRating: 1\n"
                       "RateNameOne: Relevance\nRateNameTwo: Tension\nRateNameThree: Humor\nRateNameFour: Quality\n"
                       "SettingsComeHERE: \n"
                       "DirRoot: " +
                           root +
                           "\n"
                           "DirCharacters: " +
                           root +
                           "Characters/\n"
                           "DirLocations: " +
                           root +
                           "Locations/\n"
                           "DirItems: " +
                           root +
                           "Items/\n"
                           "DirExport: " +
                           root +
                           "Export/\n"
                           "DirRTFFiles: " +
                           root +
                           "Scenes/\n"
                           "DirMedia: " +
                           root +
                           "Media/\n"
                           "DBFname: " +
                           root +
                           "Harbour Lights.ApDataB\n"
                           "FNotesIDX: 4\n"
                           "DefaultVP: Maël\n"
                           "Part 4 Part One – Arrival\n"
                           "  Chapter 5 Chapter 1\n"
                           "    Scene 6 The ferry’s late\n"
                           "    Scene 7 Lamp oil\n"
                           "Part 8 Part Two\n");
    EXPECT_EQ(std::filesystem::last_write_time(file), time);
    EXPECT_FALSE(std::filesystem::exists(folder / "Harbour Lights.penmoorProj.lock"));
    // A project file that does not exist is a failed command (1), not a usage error (2).
    EXPECT_EQ(RunCli({"info", (folder / "missing.penmoorProj").string()}).exitCode, 1);
}

TEST_F(CliProjects, InfoRefusesADamagedProject)
{
    const auto file = folder / "Broken.penmoorProj";
    std::filesystem::copy_file(std::filesystem::path(PENMOOR_TEST_DATA) / "projects" / "damaged" / "Broken.penmoorProj",
                               file);
    // stdout must stay empty, so the damage is found before any header line is printed.
    const CliRun run = RunCli({"info", file.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("The project file is damaged"), std::string::npos) << run.err;
}

TEST_F(CliProjects, NewMakesAProjectLikeTheWizard)
{
    {
        // The settings file is written in CRLF INI form into the private home; new takes
        // DefaultAuthor and DefaultWWW from its Defaults section.
        std::ofstream settings(folder / "home" / "penmoor.settings", std::ios::binary);
        settings << "[Defaults]\r\nDefaultAuthor=Settings Author\r\nDefaultWWW=http://w.example\r\n";
    }
    const std::vector<std::string> home{"PENMOOR_HOME=" + (folder / "home").string()};
    const auto file = folder / "Tale.penmoorProj";
    ASSERT_EQ(RunCli({"new", file.string(), "--title", "A Tale"}, home).exitCode, 0);
    for (const char* sub : {"Scenes", "Export", "Media"})
        EXPECT_TRUE(std::filesystem::is_directory(folder / sub)) << sub;
    EXPECT_FALSE(std::filesystem::exists(folder / "Tale.penmoorProj.lock"));

    // info runs without the home variable here, so the author and website must come from the file
    // that new wrote, not from the settings.
    const CliRun info = RunCli({"info", file.string()});
    EXPECT_NE(info.out.find("Title: A Tale\nAuthor: Settings Author\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Website: http://w.example\n"), std::string::npos);
    // The rating name written by new is "Humour", unlike the "Humor" stored in the windows
    // fixture.
    EXPECT_NE(info.out.find("RateNameThree: Humour\n"), std::string::npos);

    std::filesystem::create_directory(folder / "other");
    // A path given without an extension gets .penmoorProj added, and --author wins over the
    // settings author.
    ASSERT_EQ(RunCli({"new", (folder / "other" / "Other").string(), "--author", "Me"}, home).exitCode, 0);
    EXPECT_NE(RunCli({"info", (folder / "other" / "Other.penmoorProj").string()}).out.find("Author: Me\n"),
              std::string::npos);
    EXPECT_EQ(RunCli({"new", file.string()}, home).exitCode, 1) << "an existing file is not replaced";
    // A new with no path at all is a usage error.
    EXPECT_EQ(RunCli({"new"}, home).exitCode, 2);
}

TEST_F(CliProjects, TextOutsideWindows1252GoesInAndComesOutAsUtf8)
{
    const std::vector<std::string> home{"PENMOOR_HOME=" + (folder / "home").string()};
    // The title's bytes are UTF-8 and include characters that Windows-1252 cannot hold.
    const std::string title = "\xC5\x81\xC3\xB3\x64\xC5\xBA \xE2\x80\x94 \xD0\x96\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C";
    const auto file = folder / "Tale.penmoorProj";
    ASSERT_EQ(RunCli({"new", file.string(), "--title", title, "--author", "Zo\xC3\xAB"}, home).exitCode, 0);
    std::ifstream stored(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(stored), std::istreambuf_iterator<char>()};
    // A UTF-8 file begins with the byte order mark EF BB BF.
    EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF")) << "the title does not fit Windows-1252";

    const CliRun info = RunCli({"info", file.string()});
    // info must give back the same UTF-8 bytes for both title and author.
    EXPECT_NE(info.out.find("Title: " + title + "\nAuthor: Zo\xC3\xAB\n"), std::string::npos) << info.out;
}

// Two books in one folder would share its Scenes folder, and the second book's new scenes would
// overwrite the first book's documents.
TEST_F(CliProjects, NewRefusesAFolderThatHoldsAnotherBook)
{
    const std::vector<std::string> home{"PENMOOR_HOME=" + (folder / "home").string()};
    // First.penmoorProj is created in the test folder itself, which is what makes the second new
    // in the same folder clash.
    ASSERT_EQ(RunCli({"new", (folder / "First").string()}, home).exitCode, 0);
    const CliRun second = RunCli({"new", (folder / "Second").string()}, home);
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find("already holds the project First.penmoorProj"), std::string::npos) << second.err;
    // A refused new must not leave a partial project file behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "Second.penmoorProj"));

    // A folder whose project file is gone but whose scene documents remain is taken as well.
    std::filesystem::create_directories(folder / "orphan" / "Scenes");
    // The orphan folder holds a scene document but no project file.
    std::ofstream(folder / "orphan" / "Scenes" / "RTF000006.rtf") << "{\\rtf1 words}";
    const CliRun orphan = RunCli({"new", (folder / "orphan" / "Third").string()}, home);
    EXPECT_EQ(orphan.exitCode, 1);
    EXPECT_NE(orphan.err.find("Scenes folder with documents"), std::string::npos) << orphan.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "orphan" / "Third.penmoorProj"));
}

}  // namespace
