/*
 * Tests CastDetector, which reads each scene's RTF document, finds the bible's characters,
 * locations and items named in it, and appends them to that scene's stored lists in the project
 * image. The fixture builds a small outline and bible, writes scene text as RTF, and reads the
 * lists back by section name. The tests cover lists that are only added to, choosing which kinds
 * to write, searching again only when a document or the bible changed, and a scene that cannot be
 * read.
 */
#include "core/bible/CastDetection.h"

#include "core/editor/RichDocument.h"
#include "core/outline/NodeSections.h"
#include "core/rtf/RichDocumentRtf.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace penmoor {
namespace {

// A part, a chapter and scenes 10, 11 and 12, their documents in a Scenes folder, and a bible of
// Bob, Anna, the Inn and a lamp.
class CastDetectionTest : public testing::Test {
  protected:
    // Anna's first name is lower case so that the any-case first-name rule, not her short name, is
    // what finds "ANNA" in the tests.
    CastDetectionTest()
    {
        std::filesystem::create_directories(scenes_);
        const auto part = outline_.Add(OutlineTree::kNone, "Part", 0, 4);
        const auto chapter = outline_.Add(part, "Chapter", 1, 5);
        for (const std::int32_t id : {10, 11, 12})
            outline_.Add(chapter, "Scene", 3, id);
        TCharRec bob;
        bob.ShortName = "Bob";
        characters_.Add(bob);
        TCharRec anna;
        anna.ShortName = "Anna";
        anna.FirstName = "anna";
        characters_.Add(anna);
        locations_.Add({"Inn", {}, {}, {}, {}});
        items_.Add(tItemsRec{{"Lamp", {}, {}, {}, {}}});
    }

    // The text goes to the file that SceneDocumentName gives for the id, which is the file the
    // detector reads for that scene.
    void WriteScene(std::int32_t id, std::string_view text)
    {
        test::WriteFile(SceneDocumentName(scenes_, id), WriteRtf(RichDocument::FromPlainText(text)));
    }
    // The section for scene 10 with suffix "CharsInScene" is "Scene10CharsInScene", the name the
    // test writes directly.
    StringList Stored(std::int32_t id, std::string_view suffix) const
    {
        StringList list;
        image_.ReadNumberedList(NodeSectionName(NodeKind::Scene, id, suffix), list, "");
        return list;
    }
    // The same detector_ is used by every call in a test, so a later run can see what earlier runs
    // already searched.
    CastDetectionOutcome Run(std::span<const CastKind> kinds = kCastKinds)
    {
        return detector_.Run(image_, outline_, scenes_, {characters_, locations_, items_}, kinds);
    }

    test::TempFolder folder_;
    std::filesystem::path scenes_ = folder_ / "Scenes";
    TBigIniFile image_{folder_ / "Book.penmoorProj"};
    OutlineTree outline_;
    TCharsList characters_;
    TLocRecList locations_;
    TItemsList items_;
    CastDetector detector_;
};

TEST_F(CastDetectionTest, AddsNamedRecordsToTheStoredListsOnlyOnce)
{
    WriteScene(10, "Bob said that ANNA went to dinner.\nShe lit the lamp.");
    WriteScene(11, "Nobody here. Bob, Bob.");
    image_.WriteNumberedList("Scene10CharsInScene", {"Walter", "BOB"});

    // Scene 10 names Bob ("Bob "), Anna ("ANNA " in any case), the Inn (inside "dinner") and the
    // Lamp ("lamp"). Bob already matches the stored "BOB", so only Anna is appended. In scene 11
    // "Bob," and "Bob." lack the trailing blank, so scene 11 names nobody.
    const CastDetectionOutcome first = Run();
    EXPECT_EQ(first.scenes, 3);
    EXPECT_TRUE(first.unreadable.empty()) << "scene 12 has no document yet: it names nobody";
    EXPECT_EQ(Stored(10, "CharsInScene"), (StringList{"Walter", "BOB", "Anna"})) << "kept, never duplicated";
    EXPECT_EQ(Stored(10, "LocationsInScene"), StringList{"Inn"});
    EXPECT_EQ(Stored(10, "ItemsInScene"), StringList{"Lamp"});
    EXPECT_TRUE(Stored(11, "CharsInScene").empty());
    EXPECT_FALSE(image_.SectionExists("Scene11LocationsInScene")) << "an empty result writes nothing";

    // The comma operator writes the image to disk first and then reads the file as the baseline
    // for the second run.
    const std::string before = (image_.UpdateFile(), test::ReadFile(image_.FileName()));
    const CastDetectionOutcome second = Run();
    EXPECT_EQ(second.listsChanged, 0);
    image_.UpdateFile();
    EXPECT_EQ(test::ReadFile(image_.FileName()), before) << "a second run changes nothing";
}

TEST_F(CastDetectionTest, WritesOnlyTheKindsAsked)
{
    WriteScene(10, "Bob ate at the inn.");
    const CastKind locationsOnly[] = {CastKind::Location};
    Run(locationsOnly);
    EXPECT_EQ(Stored(10, "LocationsInScene"), StringList{"Inn"});
    EXPECT_FALSE(image_.SectionExists("Scene10CharsInScene"));
}

TEST_F(CastDetectionTest, SearchesAgainOnlyWhatChanged)
{
    WriteScene(10, "Bob said so.");
    WriteScene(11, "Then anna left.");
    WriteScene(12, "Quiet.");
    // searched counts the scenes whose documents were read. The second run reads none because
    // nothing changed.
    EXPECT_EQ(Run().searched, 3);
    EXPECT_EQ(Run().searched, 0) << "no document changed";

    WriteScene(12, "Bob came back to the inn at last.");
    EXPECT_EQ(Run().searched, 1);
    EXPECT_EQ(Stored(12, "CharsInScene"), StringList{"Bob"});
    EXPECT_EQ(Stored(12, "LocationsInScene"), StringList{"Inn"});

    // Adding a location makes all three scenes searched again. Scene 11's "left" matches "Left",
    // because place names match in any case inside other text.
    locations_.Add({"Left", {}, {}, {}, {}});
    EXPECT_EQ(Run().searched, 3) << "a bible change can name records in any scene";
    EXPECT_EQ(Stored(11, "LocationsInScene"), StringList{"Left"});

    // Bob's slot now names nobody, and the rewritten scene 11 no longer mentions Anna. Her entry
    // stays anyway, because stored lists are only added to.
    characters_.Delete(0);  // a deleted slot names nobody
    WriteScene(11, "Bob said so too.");
    Run();
    EXPECT_EQ(Stored(11, "CharsInScene"), StringList{"Anna"});
}

TEST_F(CastDetectionTest, AnUnreadableSceneIsReportedAndTheOthersAreDone)
{
    WriteScene(10, "Bob said so.");
    // A directory at the document's path exists but cannot be read as a file. The run reports it
    // with its node id, path and a reason, and still fills scenes 10 and 12.
    std::filesystem::create_directories(SceneDocumentName(scenes_, 11));  // cannot be read as a file
    WriteScene(12, "Bob again.");
    const CastDetectionOutcome outcome = Run();
    ASSERT_EQ(outcome.unreadable.size(), 1u);
    EXPECT_EQ(outcome.unreadable[0].nodeId, 11);
    EXPECT_EQ(outcome.unreadable[0].file, SceneDocumentName(scenes_, 11));
    EXPECT_FALSE(outcome.unreadable[0].reason.empty());
    EXPECT_EQ(Stored(10, "CharsInScene"), StringList{"Bob"});
    EXPECT_EQ(Stored(12, "CharsInScene"), StringList{"Bob"});
}

}  // namespace
}  // namespace penmoor
