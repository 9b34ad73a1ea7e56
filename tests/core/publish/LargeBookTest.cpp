// Books of the size authors write: the generated 1,000-scene project through the validator, and
// 10,000 scenes through every export.
#include "../../../bench/SyntheticProject.h"

#include "core/editor/RichDocument.h"
#include "core/publish/BookPublishing.h"
#include "core/publish/ManuscriptExport.h"
#include "core/rtf/RichDocumentRtf.h"
#include "publish/PublishTestSupport.h"
#include "support/OutsidePrograms.h"

#include <gtest/gtest.h>

namespace penmoor {
namespace {

using test::ReadFile;

// Builds a PublishSource from a loaded state, passing 0 in the last field where the other tests
// pass the project's word total.
PublishSource SourceOf(const ProjectState& state, const std::filesystem::path& file)
{
    return PublishSource{file, state.Header, state.Outline, {}, true, 0};
}

TEST(LargeBook, GeneratedThousandSceneBookPassesEpubcheck)
{
    if (!test::EpubcheckInstalled())
        GTEST_SKIP() << "epubcheck is not installed";
    test::TempFolder folder;
    const auto file = folder / "Synthetic.penmoorProj";
    // The callback stores each generated scene's text as an RTF document made from plain text, so
    // loading reads it like any scene document.
    bench::GenerateProject(file, bench::SyntheticShape{},
                           [](const std::filesystem::path& scene, const std::string& text) {
                               test::WriteFile(scene, WriteRtf(RichDocument::FromPlainText(text)));
                           });
    ProjectState state;
    ASSERT_EQ(state.LoadProject(file, "", LockPolicy::ReadOnly).status, LoadStatus::Opened);
    BookOptions options;
    options.ebook = EbookMode::Builtin;
    const BookOutcome outcome = PublishBook(SourceOf(state, file), options);
    // value_or("") turns a missing report into an empty one that fails the check; the guard above
    // skips the test before that can happen.
    const std::string report = test::Epubcheck(outcome.epub).value_or("");
    EXPECT_NE(report.find(test::kEpubcheckClean), std::string::npos) << report;
}

TEST(LargeBook, TenThousandScenesGiveFinishedFiles)
{
    test::PublishProject project;
    const auto part = project.AddPart("Everything", 4);
    std::int32_t id = 5;
    OutlineTree::Handle chapter = OutlineTree::kNone;
    const std::string rtf = WriteRtf(RichDocument::FromPlainText(bench::SceneText(40, 7)));
    // A new Chapter every 100 scenes gives 100 Chapters. Ids come from one counter, so they never
    // clash: chapter 5, scenes 6 to 105, chapter 106, and so on.
    for (int i = 0; i < 10000; ++i) {
        if (i % 100 == 0)
            chapter = project.AddChapter(part, "Chapter " + std::to_string(i / 100 + 1), id++);
        const std::int32_t sceneId = id++;
        project.WriteSceneDocument(sceneId, rtf);
        project.AddScene(chapter, "Scene " + std::to_string(i + 1), sceneId);
    }

    BookOptions options;
    options.ebook = EbookMode::Builtin;
    const BookOutcome book = PublishBook(project.Source(), options);
    // A page ending with its closing tags shows it was written to the end.
    EXPECT_TRUE(ReadFile(book.page).ends_with("</BODY>\r\n</HTML>\r\n"));
    EXPECT_EQ(ReadFile(book.epub).substr(30, 8), "mimetype");

    const std::string partRtf = ReadFile(ExportNode(project.Source(), ExportUnit::Part, part, ExportFormat::Rtf).file);
    EXPECT_TRUE(partRtf.ends_with("\\par\r\n}\r\n\r\n"));
    std::size_t separators = 0;
    // Counts each "* * *" by searching again from one past the last hit; 10000 means every scene
    // carried its own separator.
    for (std::size_t at = partRtf.find("* * *"); at != std::string::npos; at = partRtf.find("* * *", at + 1))
        ++separators;
    EXPECT_EQ(separators, 10000u);
    const std::string partText = ReadFile(ExportNode(project.Source(), ExportUnit::Part, part, ExportFormat::Txt).file);
    // More than 200 bytes per scene on average, so no scene's text was dropped along the way.
    EXPECT_GT(partText.size(), 10000u * 200);
}

}  // namespace
}  // namespace penmoor
