/*
 * Checks renaming of character, location and item records against a project and a project-file
 * image. CheckRename judges a proposed name, and RenameEverywhere changes the record and the scene
 * lists of that record's own kind in the image. For characters it also changes scene viewpoints
 * and the project's default viewpoint. It returns how many cast lists and viewpoints it changed
 * and whether the default changed. The fixture writes lists under the same section names it later
 * reads, so each assertion checks the image as stored.
 */
#include "core/bible/RenameEverywhere.h"

#include "core/outline/NodeSections.h"
#include "core/project/ProjectState.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace penmoor {
namespace {

// Scenes 10, 11 and 12 under a chapter, characters Ann and Bob, the Inn, and a lamp; the stored
// lists and viewpoints in a project-file image.
class RenameEverywhereTest : public testing::Test {
  protected:
    // Every test starts from this project and image; a test that needs other data overwrites a
    // list before renaming.
    RenameEverywhereTest()
    {
        const auto part = project_.Outline.Add(OutlineTree::kNone, "Part", 0, 4);
        const auto chapter = project_.Outline.Add(part, "Chapter", 1, 5);
        for (const std::int32_t id : {10, 11, 12})
            project_.Outline.Add(chapter, "Scene", 3, id);
        for (const char* name : {"Ann", "Bob"}) {
            TCharRec character;
            character.ShortName = name;
            project_.Chars.Add(character);
        }
        project_.Locations.Add({"Inn", {}, {}, {}, {}});
        project_.Items.Add(tItemsRec{{"Lamp", {}, {}, {}, {}}});
        project_.Header.DefaultVP = "Ann";
        Store(10, node_suffix::kCharsInScene, {"Bob", "Ann"});
        Store(11, node_suffix::kCharsInScene, {"ann", "Anne"});   // another case; a longer name
        Store(12, node_suffix::kCharsInScene, {"Ann", "Annie"});  // already holds the new name
        Store(10, node_suffix::kLocationsInScene, {"Inn"});
        // Scene 11's viewpoint differs from the record only in case, while scene 12's names
        // another character and must stay as it is.
        image_.WriteString(NodeSectionName(NodeKind::Scene, 11, "Details"), "Viewpoint", "ANN");
        image_.WriteString(NodeSectionName(NodeKind::Scene, 12, "Details"), "Viewpoint", "Bob");
    }

    void Store(std::int32_t id, std::string_view suffix, StringList names)
    {
        image_.WriteNumberedList(NodeSectionName(NodeKind::Scene, id, suffix), names);
    }
    StringList Stored(std::int32_t id, std::string_view suffix) const
    {
        StringList list;
        image_.ReadNumberedList(NodeSectionName(NodeKind::Scene, id, suffix), list, "");
        return list;
    }
    std::string Viewpoint(std::int32_t id) const
    {
        return image_.ReadString(NodeSectionName(NodeKind::Scene, id, "Details"), "Viewpoint", "");
    }

    test::TempFolder folder_;
    ProjectState project_;
    // The temporary folder is declared before the image, so it exists when the image is built and
    // is destroyed after it.
    TBigIniFile image_{folder_ / "Book.penmoorProj"};
};

// Three cast lists change. Scenes 10 and 11 replace Ann or ann where it stands, and scene 12 drops
// Ann because Annie is already listed. Only scene 11's viewpoint matches, case-insensitively, so
// viewpoints is 1.
TEST_F(RenameEverywhereTest, RenamesTheRecordCastsViewpointsAndTheDefaultViewpoint)
{
    ASSERT_EQ(CheckRename(project_, BibleKind::Character, 0, "Annie"), RenameCheck::Allowed);
    const RenameOutcome outcome = RenameEverywhere(project_, image_, BibleKind::Character, 0, "Annie");

    EXPECT_EQ(project_.Chars[0].ShortName, "Annie");
    EXPECT_EQ(project_.Header.DefaultVP, "Annie");
    EXPECT_EQ(Stored(10, node_suffix::kCharsInScene), (StringList{"Bob", "Annie"}));  // keeps its place
    // Anne is a different name, so entries are matched whole, not by prefix.
    EXPECT_EQ(Stored(11, node_suffix::kCharsInScene), (StringList{"Annie", "Anne"}));
    EXPECT_EQ(Stored(12, node_suffix::kCharsInScene), (StringList{"Annie"}));  // never twice
    EXPECT_EQ(Viewpoint(11), "Annie");
    EXPECT_EQ(Viewpoint(12), "Bob");
    EXPECT_EQ(Stored(10, node_suffix::kLocationsInScene), (StringList{"Inn"}));
    EXPECT_EQ(outcome.castLists, 3);
    EXPECT_EQ(outcome.viewpoints, 1);
    EXPECT_TRUE(outcome.defaultViewpoint);
    EXPECT_TRUE(project_.Changed());
}

TEST_F(RenameEverywhereTest, PlacesAndItemsChangeOnlyTheirOwnLists)
{
    // A location rename touches only location lists, so a cast entry spelled like the location
    // stays.
    Store(11, node_suffix::kCharsInScene, {"Inn"});  // a character who happens to share the name
    RenameEverywhere(project_, image_, BibleKind::Location, 0, "Tavern");
    EXPECT_EQ(project_.Locations[0].Name, "Tavern");
    EXPECT_EQ(Stored(10, node_suffix::kLocationsInScene), (StringList{"Tavern"}));
    EXPECT_EQ(Stored(11, node_suffix::kCharsInScene), (StringList{"Inn"}));
    // Renaming a location leaves the default viewpoint alone.
    EXPECT_EQ(project_.Header.DefaultVP, "Ann");

    RenameEverywhere(project_, image_, BibleKind::Item, 0, "Lantern");
    EXPECT_EQ(project_.Items[0].Name, "Lantern");
}

TEST_F(RenameEverywhereTest, ANewCaseOfTheSameNameIsKept)
{
    // A rename that changes only the case still rewrites every matching entry. Scene 11's ann and
    // scene 12's Ann become ANN, and Annie keeps its place beside it.
    RenameEverywhere(project_, image_, BibleKind::Character, 0, "ANN");
    EXPECT_EQ(Stored(11, node_suffix::kCharsInScene), (StringList{"ANN", "Anne"}));
    EXPECT_EQ(Stored(12, node_suffix::kCharsInScene), (StringList{"ANN", "Annie"}));
    EXPECT_EQ(project_.Header.DefaultVP, "ANN");
}

TEST_F(RenameEverywhereTest, RefusesEmptyTakenAndDeletedNames)
{
    EXPECT_EQ(CheckRename(project_, BibleKind::Character, 0, ""), RenameCheck::EmptyName);
    // Names are compared without regard to case among records of one kind, so bob collides with
    // Bob.
    EXPECT_EQ(CheckRename(project_, BibleKind::Character, 0, "bob"), RenameCheck::NameTaken);
    EXPECT_EQ(CheckRename(project_, BibleKind::Character, 0, "ANN"), RenameCheck::Allowed);  // its own name, recased
    EXPECT_EQ(CheckRename(project_, BibleKind::Character, 7, "Zed"), RenameCheck::NoSuchRecord);
    // After the deletion, index 1 is refused the same way as an index past the end.
    project_.Chars.Delete(1);
    EXPECT_EQ(CheckRename(project_, BibleKind::Character, 1, "Zed"), RenameCheck::NoSuchRecord);
    EXPECT_EQ(CheckRename(project_, BibleKind::Item, 0, "Inn"), RenameCheck::Allowed);  // other kinds may share
}

}  // namespace
}  // namespace penmoor
