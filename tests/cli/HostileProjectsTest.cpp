// Hostile projects through penmoor-cli: damaged files, pipes and devices where documents belong,
// runaway counts and variables, names too long for a file. Each run has a watchdog, so a hang
// fails its case instead of the whole run.
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace {

using penmoor::test::CliRun;
using namespace std::chrono_literals;

// Every case draws its project file and its Scenes folder from this one fixture folder, so all
// cases share the same scene documents, and each gets its own fresh copy of them.
const std::filesystem::path kFixtures = std::filesystem::path(PENMOOR_TEST_DATA) / "projects" / "hostile";

// One parameterised case: the fixture to run, what to do to scene 6's document, the command line,
// and the exit code and text it must end with.
struct HostileCase {
    const char* name;
    const char* projectFile;           // the fixture that becomes the project file beside Base's Scenes
    const char* sceneSix;              // "fifo" or "device": what Scenes/RTF000006.rtf becomes; empty keeps it
    std::vector<std::string> command;  // "PROJECT" stands for the project file
    int exitCode;
    const char* says;  // expected in stderr (or stdout for a success)
};

class HostileProjects : public ::testing::TestWithParam<HostileCase> {
  protected:
    // Each case gets its own folder in the temp directory, named with a random number. It holds an
    // empty home for settings and a project folder with an Export folder and a copy of the fixture
    // Scenes. With Export already there, export commands get past the missing-folder check and
    // reach the hostile input.
    HostileProjects()
    {
        std::random_device random;
        folder = std::filesystem::temp_directory_path() / ("penmoor-cli-hostile-" + std::to_string(random()));
        std::filesystem::create_directories(folder / "home");
        std::filesystem::create_directories(folder / "project" / "Export");
        std::filesystem::copy(kFixtures / "Scenes", folder / "project" / "Scenes");
    }
    // Removes the whole case folder, including any pipe or link the test put into Scenes.
    ~HostileProjects() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_P(HostileProjects, EndInTimeWithAClearMessage)
{
    const HostileCase& c = GetParam();
    const auto project = folder / "project" / "Project.penmoorProj";
    // The project file always gets the same name, Project.penmoorProj, whatever fixture it came
    // from; copy_file does not overwrite, which is fine because the folder is new.
    std::filesystem::copy_file(kFixtures / c.projectFile, project);
    const auto sceneSix = folder / "project" / "Scenes" / "RTF000006.rtf";
    // An empty sceneSix keeps the copied document. "fifo" replaces it with a named pipe that no
    // one writes to, so opening it for reading would block until the watchdog kills the run.
    // "device" makes it a link to /dev/zero, which never reaches end of file.
    if (std::string_view(c.sceneSix) == "fifo") {
        std::filesystem::remove(sceneSix);
        ASSERT_EQ(::mkfifo(sceneSix.c_str(), 0600), 0);
    } else if (std::string_view(c.sceneSix) == "device") {
        std::filesystem::remove(sceneSix);
        std::filesystem::create_symlink("/dev/zero", sceneSix);
    }
    // The case's command is copied before the "PROJECT" placeholders are replaced with the real
    // path, so the parameter itself stays unchanged.
    std::vector<std::string> command = c.command;
    for (std::string& argument : command)
        if (argument == "PROJECT")
            argument = project.string();

    // The child gets an 8 second limit, the private home, a PATH of only /usr/bin and /bin, and
    // SOURCE_DATE_EPOCH=0.
    const CliRun run = penmoor::test::RunCliWithin(
        8s, command, {"PENMOOR_HOME=" + (folder / "home").string(), "PATH=/usr/bin:/bin", "SOURCE_DATE_EPOCH=0"});
    // ASSERT stops the case here, so the exit code and output of a killed child are never checked.
    ASSERT_FALSE(run.timedOut) << "hung";
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    // A successful run may print its message on either stream, so both are joined; a failing run
    // must say it on stderr.
    const std::string& said = c.exitCode == 0 ? run.out + run.err : run.err;
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
}

// The last argument names each instance after its case's name field, so those names must be unique
// and valid test names.
INSTANTIATE_TEST_SUITE_P(
    Cli, HostileProjects,
    ::testing::Values(
        HostileCase{"CutShort", "cut-short.penmoorProj", "", {"info", "PROJECT"}, 1, "The project file is damaged"},
        HostileCase{"RandomBytes", "random-bytes.penmoorProj", "", {"book", "PROJECT"}, 1, "damaged"},
        HostileCase{"TreeCountFarBeyondItsEntries",
                    "tree-count-65536.penmoorProj",
                    "",
                    {"info", "PROJECT"},
                    1,
                    "announces 65536 outline entries but holds only 13"},
        HostileCase{"SceneDocumentIsAPipe",
                    "Base.penmoorProj",
                    "fifo",
                    {"export", "scene", "6", "rtf", "PROJECT"},
                    1,
                    "not a regular file"},
        HostileCase{"SceneDocumentInTheBookIsAPipe",
                    "Base.penmoorProj",
                    "fifo",
                    {"book", "PROJECT", "--epub", "none"},
                    1,
                    "not a regular file"},
        HostileCase{"SceneDocumentIsALinkToADevice",
                    "Base.penmoorProj",
                    "device",
                    {"export", "chapter", "5", "txt", "PROJECT"},
                    1,
                    "not a regular file"},
        HostileCase{"CoverIsADevice",
                    "cover-device.penmoorProj",
                    "",
                    {"book", "PROJECT", "--epub", "builtin"},
                    0,
                    "the book has no cover"},
        HostileCase{"HugeVariableCount",
                    "var-huge-count.penmoorProj",
                    "",
                    {"book", "PROJECT", "--epub", "none"},
                    0,
                    "Hostile.html"},
        HostileCase{"DoublingVariables",
                    "var-doubling.penmoorProj",
                    "",
                    {"book", "PROJECT", "--epub", "none"},
                    1,
                    "larger than"},
        HostileCase{"NameTooLongForAFile",
                    "long-names.penmoorProj",
                    "",
                    {"export", "chapter", "5", "rtf", "PROJECT"},
                    0,
                    "LLLLLLLL"},
        HostileCase{"AccentedNameTooLongForAFile",
                    "long-names.penmoorProj",
                    "",
                    {"export", "chapter", "7", "txt", "PROJECT"},
                    0,
                    ".txt"}),
    [](const ::testing::TestParamInfo<HostileCase>& param) { return param.param.name; });

// A title holding CR LF pairs and a line shaped like a section header must stay one value. The
// stored file must have the same first and last match of "\n[Header]\r\n", so it holds at most one
// such header line. info must show the title on one line, with each CR LF turned into a single
// space.
TEST(HostileValues, LineBreaksInATitleNeverMakeASection)
{
    std::random_device random;
    const auto folder = std::filesystem::temp_directory_path() / ("penmoor-cli-title-" + std::to_string(random()));
    std::filesystem::create_directories(folder / "home");
    const auto file = folder / "X.penmoorProj";
    const std::vector<std::string> home{"PENMOOR_HOME=" + (folder / "home").string()};
    ASSERT_EQ(
        penmoor::test::RunCliWithin(8s, {"new", file.string(), "--title", "line1\r\n[Header]\r\nTitle=INJECTED"}, home)
            .exitCode,
        0);
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes.find("\n[Header]\r\n"), bytes.rfind("\n[Header]\r\n")) << bytes;
    const CliRun info = penmoor::test::RunCliWithin(8s, {"info", file.string()}, home);
    EXPECT_NE(info.out.find("Title: line1 [Header] Title=INJECTED\n"), std::string::npos) << info.out;
    std::filesystem::remove_all(folder);
}

}  // namespace
