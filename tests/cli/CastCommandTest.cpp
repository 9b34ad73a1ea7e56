/*
 * Runs the penmoor-cli cast command on a throwaway project and checks its printed lists, its exit
 * codes and what it writes. The fixture saves a project with an outline of one part, one chapter
 * and two scenes, a bible, and a stored cast, then writes each scene's text as RTF. The tests
 * compare the project file's bytes before and after a run to tell whether the run wrote to it.
 */
#include "CliRunner.h"

#include "core/editor/RichDocument.h"
#include "core/outline/NodeSections.h"
#include "core/project/ProjectState.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/storage/FileIo.h"
#include "core/storage/ProjectFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace {

using penmoor::test::CliRun;
using penmoor::test::RunCli;

// Reads the whole file as raw bytes, so two reads compare equal only if nothing changed. A missing
// file gives an empty string.
std::string Bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A project with scenes 6 and 7, a bible of Bob, Anna, the Inn and a lamp, and scene 6's stored
// cast naming BOB.
class CliCast : public ::testing::Test {
  protected:
    CliCast()
    {
        std::random_device random;
        // The random suffix keeps concurrent or leftover runs from sharing a folder; the
        // destructor deletes the folder.
        folder = std::filesystem::temp_directory_path() / ("penmoor-cli-" + std::to_string(random()));
        std::filesystem::create_directories(folder);
        file = folder / "Book.penmoorProj";
        penmoor::CreateProjectFolders(folder);
        penmoor::ProjectState state;
        penmoor::TCharRec bob, anna;
        bob.ShortName = "Bob";
        anna.ShortName = "Anna";
        anna.FirstName = "anna";
        state.Chars.Add(bob);
        state.Chars.Add(anna);
        state.Locations.Add({"Inn", {}, {}, {}, {}});
        state.Items.Add(penmoor::tItemsRec{{"Lamp", {}, {}, {}, {}}});
        const auto part = state.Outline.Add(penmoor::OutlineTree::kNone, "Part", 0, 4);
        const auto chapter = state.Outline.Add(part, "Chapter", 1, 5);
        state.Outline.Add(chapter, "One", 3, 6);
        state.Outline.Add(chapter, "Two", 3, 7);
        // The extra writer stores a cast list of BOB for scene 6 in the saved file. This is the
        // list that plain cast prints.
        state.SaveProject(file, state.Header, "01/01/2026",
                          [](penmoor::TBigIniFile& image) { image.WriteNumberedList("Scene6CharsInScene", {"BOB"}); });
        state.NewBlankProject();
        // The bible has Inn and Lamp while the texts say inn and lamp, so the expected output
        // below shows detection ignoring case.
        WriteScene(6, "Bob met Anna at the inn.");
        WriteScene(7, "A lamp burned.");
    }
    ~CliCast() override { std::filesystem::remove_all(folder); }

    void WriteScene(std::int32_t id, std::string_view text) const
    {
        penmoor::WriteFileAtomically(penmoor::SceneDocumentName(penmoor::ScenesFolder(file), id),
                                     penmoor::WriteRtf(penmoor::RichDocument::FromPlainText(text)));
    }

    std::filesystem::path folder;
    std::filesystem::path file;
};

TEST_F(CliCast, PrintsTheStoredListsAndWithDetectAddsWhatTheTextsName)
{
    const std::string stored = Bytes(file);
    const CliRun plain = RunCli({"cast", file.string()});
    EXPECT_EQ(plain.exitCode, 0) << plain.err;
    // Without --detect only the stored list prints, one line per entry in the form: scene id,
    // kind, name.
    EXPECT_EQ(plain.out, "6 character BOB\n");
    EXPECT_EQ(Bytes(file), stored) << "printing writes nothing";

    const CliRun detect = RunCli({"cast", file.string(), "--detect"});
    EXPECT_EQ(detect.exitCode, 0) << detect.err;
    // Bob is already stored as BOB, so detection adds only Anna and the Inn to scene 6 and the
    // Lamp to scene 7.
    EXPECT_EQ(detect.out, "6 character BOB\n6 character Anna\n6 location Inn\n7 item Lamp\n");
    EXPECT_EQ(RunCli({"cast", file.string()}).out, detect.out) << "the lists reached the project file";
    EXPECT_FALSE(std::filesystem::exists(penmoor::LockFileName(file))) << "the lock is released";

    const std::string detected = Bytes(file);
    // --detect is also accepted before the file name.
    EXPECT_EQ(RunCli({"cast", "--detect", file.string()}).out, detect.out);
    EXPECT_EQ(Bytes(file), detected) << "a second run changes nothing";
}

TEST_F(CliCast, DetectLeavesALockedProjectAlone)
{
    std::ofstream(penmoor::LockFileName(file)) << "";  // an empty lock counts as held
    const std::string stored = Bytes(file);
    const CliRun run = RunCli({"cast", file.string(), "--detect"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("open in another editor"), std::string::npos) << run.err;
    EXPECT_EQ(Bytes(file), stored);
    // The lock held by someone else is still there afterwards.
    EXPECT_TRUE(std::filesystem::exists(penmoor::LockFileName(file)));
}

TEST_F(CliCast, AnUnreadableSceneIsReportedAndTheOthersAreWritten)
{
    const auto scene7 = penmoor::SceneDocumentName(penmoor::ScenesFolder(file), 7);
    // Replacing the scene file with a folder of the same name makes it unreadable while its name
    // still exists.
    std::filesystem::remove(scene7);
    std::filesystem::create_directory(scene7);
    const CliRun run = RunCli({"cast", file.string(), "--detect"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("scene 7"), std::string::npos) << run.err;
    // Scene 6's lists, detected ones included, still print, while exit code 1 reports the failed
    // scene.
    EXPECT_EQ(run.out, "6 character BOB\n6 character Anna\n6 location Inn\n");
}

TEST_F(CliCast, UsageErrors)
{
    // Exit code 2 marks a usage error, such as a missing file argument or an unknown option; 1
    // marks a failed run, such as a missing project file.
    EXPECT_EQ(RunCli({"cast"}).exitCode, 2);
    EXPECT_EQ(RunCli({"cast", file.string(), "--bogus"}).exitCode, 2);
    EXPECT_EQ(RunCli({"cast", (folder / "none.penmoorProj").string()}).exitCode, 1);
    EXPECT_EQ(RunCli({"cast", (folder / "none.penmoorProj").string(), "--detect"}).exitCode, 1);
}

}  // namespace
