/*
 * Tests the media-folder helpers. IsInMediaFolder accepts only names directly inside the folder.
 * MediaTarget makes a copied file's name safe. ResolveMediaPath finds a stored path again after
 * the project moved. OtherRecordsNaming lists the other bible records that name a file. Each test
 * works in its own temporary root with a Media folder and a sibling "elsewhere" folder, created in
 * SetUp and removed in TearDown.
 */
#include "core/bible/MediaFiles.h"

#include <gtest/gtest.h>

#include <fstream>

namespace penmoor {
namespace {

namespace fs = std::filesystem;

class MediaFilesTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The root name joins the run's random seed with the test name, so tests in one run do not
        // share a folder. Any leftover root is removed first.
        root = fs::temp_directory_path() /
               ("penmoor-media-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        media = root / "Media";
        fs::create_directories(media);
        fs::create_directories(root / "elsewhere");
    }
    void TearDown() override { fs::remove_all(root); }
    // Writes one byte so that the file exists.
    static void Touch(const fs::path& file) { std::ofstream(file) << "x"; }

    fs::path root;
    fs::path media;
};

TEST_F(MediaFilesTest, OnlyFilesDirectlyInTheMediaFolderCount)
{
    fs::create_directories(media / "sub");
    Touch(media / "a.png");
    Touch(root / "elsewhere" / "b.png");
    fs::create_symlink(root / "elsewhere" / "b.png", media / "link.png");
    EXPECT_TRUE(IsInMediaFolder(media, media / "a.png"));
    // A file that does not exist yet still counts when it would sit directly in the folder.
    EXPECT_TRUE(IsInMediaFolder(media, media / "not-yet.png"));
    EXPECT_FALSE(IsInMediaFolder(media, media / ".." / "elsewhere" / "b.png"));
    EXPECT_FALSE(IsInMediaFolder(media, root / "elsewhere" / "b.png"));
    EXPECT_FALSE(IsInMediaFolder(media, media / "sub" / "c.png"));
    EXPECT_FALSE(IsInMediaFolder(media, media / "link.png")) << "a link that leads out of the folder";
    EXPECT_FALSE(IsInMediaFolder(media, media));
}

TEST_F(MediaFilesTest, TargetNamesAreMadeSafe)
{
    // Only the file name is kept. A leading dot, ':' and '?' each become '_'.
    EXPECT_EQ(MediaTarget(media, "/photos/anna.png"), media / "anna.png");
    EXPECT_EQ(MediaTarget(media, "/photos/.hidden.png"), media / "_hidden.png");
    EXPECT_EQ(MediaTarget(media, "/photos/a:b?.png"), media / "a_b_.png");
}

TEST_F(MediaFilesTest, StoredPathsAreFoundWhereverTheProjectMoved)
{
    Touch(media / "anna.png");
    Touch(root / "elsewhere" / "b.png");
    // An existing absolute path is kept, and a relative one resolves against the media folder's
    // parent. A missing path whose file name exists in Media maps there, even a Windows path. An
    // existing file outside Media is kept. Anything found nowhere, and "Media/..", comes back
    // unchanged.
    EXPECT_EQ(ResolveMediaPath(media, (media / "anna.png").string()), media / "anna.png");
    EXPECT_EQ(ResolveMediaPath(media, "Media/anna.png"), root / "Media/anna.png");
    EXPECT_EQ(ResolveMediaPath(media, "C:\\Books\\Old\\Media\\anna.png"), media / "anna.png");
    EXPECT_EQ(ResolveMediaPath(media, "/gone/away/anna.png"), media / "anna.png");
    EXPECT_EQ(ResolveMediaPath(media, (root / "elsewhere" / "b.png").string()), root / "elsewhere" / "b.png");
    EXPECT_EQ(ResolveMediaPath(media, "/gone/missing.png"), fs::path("/gone/missing.png"));
    EXPECT_EQ(ResolveMediaPath(media, "Media/.."), fs::path("Media/.."));
}

// The ghost slot names the same file but has an empty short name, so it is left out. The key names
// another file. Anna's relative path and the Inn's absolute one both count as naming anna.png.
TEST_F(MediaFilesTest, OtherRecordsNamingAFileLeaveOutTheAskingOneAndDeletedSlots)
{
    Touch(media / "anna.png");
    TCharsList characters;
    TLocRecList locations;
    TItemsList items;
    TCharRec anna;
    anna.ShortName = "Anna";
    anna.Media = {"Media/anna.png"};
    characters.Add(anna);
    TCharRec ghost = anna;
    ghost.ShortName.clear();
    characters.Add(ghost);
    locations.Add(tLocRec{"Inn", "", "", {}, {(media / "anna.png").string()}});
    tItemsRec key;
    key.Name = "Key";
    key.Media = {"Media/other.png"};
    items.Add(key);

    const fs::path file = media / "anna.png";
    EXPECT_EQ(OtherRecordsNaming(characters, locations, items, media, file, {CastKind::Character, 0}),
              std::vector<std::string>{"Inn"});
    // A slot of -1 stands for no asking record, so Anna is listed as well.
    EXPECT_EQ(OtherRecordsNaming(characters, locations, items, media, file, {CastKind::Character, -1}),
              (std::vector<std::string>{"Anna", "Inn"}));
    EXPECT_EQ(OtherRecordsNaming(characters, locations, items, media, file, {CastKind::Location, 0}),
              std::vector<std::string>{"Anna"});
}

}  // namespace
}  // namespace penmoor
