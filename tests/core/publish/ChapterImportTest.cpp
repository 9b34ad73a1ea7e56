/*
 * These tests import one RTF manuscript as a new Chapter under a fixture Part, with "* * *"
 * paragraphs separating scenes and an optional first-paragraph heading naming the chapter. The
 * fixture Part already holds Chapter 5 with scene 9, so new nodes take ids from 10 upward. Each
 * test imports through ImportChapterDocument or ImportChapter, then checks the new outline nodes
 * and reads each scene document back through DocumentConverter. Further tests cover a round trip
 * through ExportNode and undoing the import when a scene write fails.
 */
#include "core/publish/ChapterImport.h"
#include "core/editor/DocumentConverter.h"
#include "core/outline/NodeSections.h"
#include "core/publish/ManuscriptExport.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/storage/IoError.h"
#include "publish/PublishTestSupport.h"

#include <gtest/gtest.h>

namespace penmoor {
namespace {

using test::ReadFile;

// Returns the scene's plain text; paragraphs come back joined by CRLF, as the expected values
// show.
std::string SceneText(const test::PublishProject& project, std::int32_t id)
{
    DocumentConverter converter;
    converter.Load(SceneDocumentName(project.ScenesFolder(), id));
    return converter.Text();
}

// Wraps the body lines in kManuscriptHeader and a closing brace, ending each line with CRLF, to
// match the shape of an exported manuscript.
std::string Manuscript(std::initializer_list<std::string_view> body)
{
    std::string text = std::string(kManuscriptHeader) + "\r\n";
    for (const std::string_view line : body)
        text += std::string(line) + "\r\n";
    return text + "}\r\n\r\n";
}

class ChapterImport : public ::testing::Test {
  protected:
    ChapterImport()
    {
        part = project.AddPart("Part One", 4);
        const auto chapter = project.AddChapter(part, "Old", 5);
        project.AddScene(chapter, "Old scene", 9, "Old text.");
    }

    ChapterImportOutcome Import(std::string_view document, std::string_view fileName = "Imported.rtf")
    {
        // New nodes go under the fixture Part, and scene documents are written into the project's
        // scenes folder.
        return ImportChapterDocument(document, fileName, project.outline, part, project.ScenesFolder());
    }

    test::PublishProject project;
    OutlineTree::Handle part;
};

TEST_F(ChapterImport, HeadingAndTwoSeparatorsGiveAChapterWithThreeScenes)
{
    const ChapterImportOutcome outcome = Import(
        Manuscript({"\\ul\\b\\fs48Chapter Seven\\ulnone\\b0\\fs24\\par", "\\par", "\\pard First.\\par", "* * *\\par",
                    "\\pard Second.\\par", "\\pard More second.\\par", "* * *\\par", "\\pard Third.\\par"}));
    EXPECT_EQ(outcome.chapterName, "Chapter Seven");
    ASSERT_EQ(outcome.sceneCount, 3);
    const OutlineTree::Node& chapter = project.outline.At(outcome.chapter);
    EXPECT_EQ(chapter.Parent, part);
    // Row 1 because "Old" already sits at row 0 of the Part.
    EXPECT_EQ(chapter.Row, 1u);  // after the Part's last Chapter
    // The highest existing id is 9, so the chapter gets 10, its scenes 11 to 13, and NextNodeId
    // then reports 14.
    EXPECT_EQ(chapter.NodeId, 10);
    EXPECT_EQ(chapter.IconIndex, 1);
    EXPECT_EQ(chapter.SelectedIndex, 1);
    ASSERT_EQ(chapter.Children.size(), 3u);
    const std::string texts[] = {"First.", "Second.\r\nMore second.", "Third."};
    for (std::size_t j = 0; j < 3; ++j) {
        const OutlineTree::Node& scene = project.outline.At(chapter.Children[j]);
        // Imported scenes are named "Scene" plus their 1-based position.
        EXPECT_EQ(scene.Text, "Scene" + std::to_string(j + 1));
        EXPECT_EQ(scene.NodeId, 11 + static_cast<std::int32_t>(j));
        EXPECT_EQ(scene.IconIndex, 3);
        EXPECT_EQ(scene.SelectedIndex, 3);
        EXPECT_EQ(SceneText(project, scene.NodeId), texts[j]);
    }
    EXPECT_EQ(NextNodeId(project.outline), 14);
}

TEST_F(ChapterImport, ChapterExportComesBackAsTheSameScenes)
{
    const auto chapter = project.AddChapter(part, "Chapter Two", 20);
    // The "\n" in this scene text comes back from the round trip as CRLF.
    project.AddScene(chapter, "A", 21, "One.\nOne again.");
    project.AddScene(chapter, "B", 22, "Two \xE2\x80\x94 with caf\xC3\xA9.");
    const ExportOutcome exported = ExportNode(project.Source(), ExportUnit::Chapter, chapter, ExportFormat::Rtf);

    const ChapterImportOutcome outcome = ImportChapter(exported.file, project.outline, part, project.ScenesFolder());
    EXPECT_EQ(outcome.chapterName, "Chapter Two");
    ASSERT_EQ(outcome.sceneCount, 2);  // the separator after the last scene starts no empty scene
    const auto& scenes = project.outline.At(outcome.chapter).Children;
    EXPECT_EQ(SceneText(project, project.outline.At(scenes[0]).NodeId), "One.\r\nOne again.");
    EXPECT_EQ(SceneText(project, project.outline.At(scenes[1]).NodeId), "Two \xE2\x80\x94 with caf\xC3\xA9.");
}

TEST_F(ChapterImport, WithoutAHeadingTheFileNamesTheChapterAndEverythingIsRead)
{
    // Without a heading the file name without ".rtf" names the chapter, and the first paragraph
    // stays in the scene.
    const ChapterImportOutcome outcome = Import(Manuscript({"\\pard Once.\\par", "\\pard Upon.\\par"}), "Draft 3.rtf");
    EXPECT_EQ(outcome.chapterName, "Draft 3");
    ASSERT_EQ(outcome.sceneCount, 1);
    EXPECT_EQ(SceneText(project, 11), "Once.\r\nUpon.");
}

TEST_F(ChapterImport, AChapterMentionedInTheStoryIsNotTheHeading)
{
    // Only the first paragraph is taken as the heading, even without formatting; the later
    // "Chapter 3" line stays scene text.
    const ChapterImportOutcome outcome = Import(Manuscript(
        {"\\pard Chapter Nine\\par", "\\pard Start.\\par", "* * *\\par", "\\pard See Chapter 3 of the log.\\par"}));
    EXPECT_EQ(outcome.chapterName, "Chapter Nine");
    ASSERT_EQ(outcome.sceneCount, 2);
    EXPECT_EQ(SceneText(project, 11), "Start.");
    EXPECT_EQ(SceneText(project, 12), "See Chapter 3 of the log.");
}

TEST_F(ChapterImport, NoDocumentWithoutText)
{
    // An empty document still creates a chapter named after the file and one scene with empty
    // text.
    const ChapterImportOutcome outcome = Import("");
    EXPECT_EQ(outcome.chapterName, "Imported");
    EXPECT_EQ(outcome.sceneCount, 1);
    EXPECT_EQ(SceneText(project, 11), "");
}

TEST_F(ChapterImport, ASceneThatCannotBeWrittenLeavesTheOutlineAndFolderAsTheyWere)
{
    // Scene 12's document name is taken by a folder, so writing it fails after scene 11 was written.
    std::filesystem::create_directory(SceneDocumentName(project.ScenesFolder(), 12));
    // Node count before the import, so the test can show no nodes stay behind after the failure.
    const std::size_t before = project.outline.Count();
    EXPECT_THROW(Import(Manuscript({"\\pard A.\\par", "* * *\\par", "\\pard B.\\par"})), IoError);
    EXPECT_EQ(project.outline.Count(), before);
    // Scene 11 was written before scene 12 failed, so its document must be removed again.
    EXPECT_FALSE(std::filesystem::exists(SceneDocumentName(project.ScenesFolder(), 11)));
}

}  // namespace
}  // namespace penmoor
