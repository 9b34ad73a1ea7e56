/*
 * Builds a project in-process with the core library, with Part 4, Chapter 5 and Scenes 6 and 7,
 * and writes the scene documents as RTF. The tests then run search and replace through penmoor-cli
 * on it. search prints one "scene: paragraph" line per hit. replace needs --dry-run or --apply,
 * and on --apply rewrites the documents and the stored word counts.
 */
#include "CliRunner.h"

#include "core/editor/RichDocument.h"
#include "core/outline/NodeSections.h"
#include "core/project/ProjectState.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/storage/FileIo.h"
#include "core/storage/ProjectFiles.h"
#include "core/storage/TBigIniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace {

using penmoor::test::RunCli;

// A project with scenes 6 and 7.
class CliSearch : public ::testing::Test {
  protected:
    CliSearch()
    {
        std::random_device random;
        folder = std::filesystem::temp_directory_path() / ("penmoor-cli-" + std::to_string(random()));
        std::filesystem::create_directories(folder);
        // file must be set before Write is called, because Scene builds the document path from it.
        file = (folder / "Book.penmoorProj").string();
        penmoor::CreateProjectFolders(folder);
        penmoor::ProjectState state;
        const auto part = state.Outline.Add(penmoor::OutlineTree::kNone, "Part", 0, 4);
        const auto chapter = state.Outline.Add(part, "Chapter", 1, 5);
        state.Outline.Add(chapter, "One", 3, 6);
        state.Outline.Add(chapter, "Two", 3, 7);
        state.SaveProject(file, state.Header, "01/01/2026", {});
        state.NewBlankProject();
        // The newline splits the text into two paragraphs, and each hit is reported with its whole
        // paragraph.
        Write(6, "Smith, John met Anna.\nAnna left.");
        Write(7, "Nobody here.");
    }
    ~CliSearch() override { std::filesystem::remove_all(folder); }

    void Write(std::int32_t id, std::string_view text) const
    {
        penmoor::WriteFileAtomically(Scene(id), penmoor::WriteRtf(penmoor::RichDocument::FromPlainText(text)));
    }
    std::filesystem::path Scene(std::int32_t id) const
    {
        return penmoor::SceneDocumentName(penmoor::ScenesFolder(file), id);
    }

    std::filesystem::path folder;
    std::string file;
};

TEST_F(CliSearch, SearchListsEachHitWithItsSceneAndContext)
{
    // Matching ignores case unless --case is given, so "anna" finds both Annas and "ANNA" with
    // --case finds nothing.
    const auto run = RunCli({"search", file, "anna", "--words"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "6: Smith, John met Anna.\n6: Anna left.\n");
    EXPECT_EQ(RunCli({"search", file, "ANNA", "--case"}).out, "");
    // A pattern that is not a valid regular expression is a usage error (2), as is a search with
    // no pattern.
    const auto invalid = RunCli({"search", file, "(a", "--regex"});
    EXPECT_EQ(invalid.exitCode, 2);
    EXPECT_NE(invalid.err.find("not a valid regular expression"), std::string::npos);
    EXPECT_EQ(RunCli({"search", file}).exitCode, 2);
}

TEST_F(CliSearch, ReplaceShowsWhatItWouldDoThenDoesItAndStoresTheWordCounts)
{
    const std::string before = *penmoor::ReadWholeFile(Scene(6));
    // The only match is "Smith, John", since "Anna left." has no comma. The two groups swap
    // places, and the dry run must leave the document exactly as it was.
    const auto dry = RunCli({"replace", file, "(\\w+), (\\w+)", "\\2 \\1", "--regex", "--dry-run"});
    EXPECT_EQ(dry.exitCode, 0) << dry.err;
    EXPECT_EQ(dry.out, "6: John Smith met Anna.\n1 hits in 1 scenes would be replaced\n");
    EXPECT_EQ(*penmoor::ReadWholeFile(Scene(6)), before);

    const auto applied = RunCli({"replace", file, "Anna", "Elin Mary", "--words", "--apply"});
    EXPECT_EQ(applied.exitCode, 0) << applied.err;
    // Takes the last line of output by searching back for '\n' from just before the final newline.
    EXPECT_EQ(applied.out.substr(applied.out.rfind('\n', applied.out.size() - 2) + 1), "2 hits in 1 scenes replaced\n");
    EXPECT_NE(penmoor::ReadWholeFile(Scene(6))->find("Elin Mary left."), std::string::npos);
    // After the replace the scene reads "Smith, John met Elin Mary. Elin Mary left.", which is 8
    // words, stored under WordCount.
    EXPECT_EQ(penmoor::TBigIniFile(file).ReadInteger("Scene6Details", "WordCount", 0), 8);
    EXPECT_EQ(RunCli({"replace", file, "a", "b"}).exitCode, 2);  // neither --dry-run nor --apply
}

}  // namespace
