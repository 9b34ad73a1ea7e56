/*
 * Checks the usage figures computed per record from scene details and scene lists in a
 * project-file image, over the outline's scenes. Cast and place membership match names in any
 * case. A viewpoint counts only on an exact match, and a record with an empty name matches
 * nothing.
 */
#include "core/bible/UsageColumns.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace penmoor {
namespace {

// Scenes 10 to 10 + count - 1 under one chapter, with their stored details and lists.
class UsageColumnsTest : public testing::Test {
  protected:
    void AddScenes(int count)
    {
        const auto part = outline_.Add(OutlineTree::kNone, "Part", 0, 4);
        const auto chapter = outline_.Add(part, "Chapter", 1, 5);
        for (int i = 0; i < count; ++i)
            outline_.Add(chapter, "Scene", 3, 10 + i);
    }
    // Writes the details and cast sections under the keys the usage figures are read from.
    void Scene(std::int32_t id, std::int32_t words, std::string viewpoint, StringList cast)
    {
        const std::string details = "Scene" + std::to_string(id) + "Details";
        image_.WriteInteger(details, "WordCOunt", words);
        image_.WriteString(details, "Viewpoint", viewpoint);
        image_.WriteNumberedList("Scene" + std::to_string(id) + "CharsInScene", cast);
    }
    void AddCharacter(std::string name)
    {
        TCharRec c;
        c.ShortName = std::move(name);
        characters_.Add(c);
    }

    test::TempFolder folder_;
    TBigIniFile image_{folder_ / "Book.penmoorProj"};
    OutlineTree outline_;
    TCharsList characters_;
};

TEST_F(UsageColumnsTest, CountsCastScenesInAnyCaseAndViewpointsInTheSameCase)
{
    AddScenes(3);
    AddCharacter("Ann");
    AddCharacter("Bob");
    AddCharacter("");  // deleted
    Scene(10, 1500, "Ann", {"Ann"});
    Scene(11, 200, "ANN", {"ANN", "ann", "Bob"});  // named twice: one scene
    Scene(12, 7, "Bob", {""});
    const auto usage = CharacterUsageColumns(image_, outline_, characters_);
    ASSERT_EQ(usage.size(), 3u);
    // Ann is in the casts of scenes 10 and 11 but is viewpoint only in 10, since ANN differs in
    // case. 1500 is scene 10's words, 1700 adds scene 11's 200, and 2 of 3 scenes rounds to 67.
    EXPECT_EQ(usage[0], (CharacterUsage{2, 1, 1500, 1700, 67}));
    // Bob is in the cast only in scene 11 (200 words) and is viewpoint in scene 12 (7 words); 1 of
    // 3 scenes gives 33.
    EXPECT_EQ(usage[1], (CharacterUsage{1, 1, 7, 200, 33}));
    EXPECT_EQ(usage[2], CharacterUsage{}) << "a deleted slot matches no empty entry";
}

TEST_F(UsageColumnsTest, ShareRoundsHalfToEven)
{
    AddScenes(8);
    AddCharacter("Ann");
    Scene(10, 0, "", {"Ann"});
    // One scene of eight is 12.5 percent, and half to even rounds that down to 12, where rounding
    // half up would give 13.
    EXPECT_EQ(CharacterUsageColumns(image_, outline_, characters_)[0].usePercent, 12) << "12.5 gives 12";
}

TEST_F(UsageColumnsTest, PlacesAreCountedInAnyCase)
{
    AddScenes(2);
    TLocRecList locations;
    locations.Add({"Inn", {}, {}, {}, {}});
    locations.Add({"Quay", {}, {}, {}, {}});
    TItemsList items;
    items.Add(tItemsRec{{"Lamp", {}, {}, {}, {}}});
    image_.WriteNumberedList("Scene10LocationsInScene", {"INN", "Quay"});
    image_.WriteNumberedList("Scene11LocationsInScene", {"inn"});
    image_.WriteNumberedList("Scene11ItemsInScene", {"lamp"});
    // Inn is found in both scenes through INN and inn, and Quay in one; the results follow the
    // order of the list.
    EXPECT_EQ(LocationsUsedIn(image_, outline_, locations), (std::vector<std::int32_t>{2, 1}));
    // Items are read from their own ItemsInScene sections, here lamp in scene 11.
    EXPECT_EQ(ItemsUsedIn(image_, outline_, items), (std::vector<std::int32_t>{1}));
}

}  // namespace
}  // namespace penmoor
