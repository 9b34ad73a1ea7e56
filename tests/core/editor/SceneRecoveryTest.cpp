/*
 * Checks the .recovery copy kept beside a scene document. FindSceneRecovery offers the copy only
 * when it is newer than the document and differs from it, reporting both word counts and both
 * times. RestoreSceneRecovery puts the copy in place and removes it, and a stale copy is deleted
 * when it is found.
 */
#include "core/editor/SceneRecovery.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace penmoor {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// Moves a file's modification time back, so a copy written afterwards is clearly the newer file.
void Age(const std::filesystem::path& file, std::chrono::seconds by)
{
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - by);
}

TEST(SceneRecovery, ANewerCopyIsOfferedWithBothCountsAndRestoredWhole)
{
    TempFolder folder;
    const auto document = folder / "RTF000006.rtf";
    WriteFile(document, "{\\rtf1 Two words.}");
    Age(document, std::chrono::seconds(30));
    WriteSceneRecovery(document, "{\\rtf1 Two words and four more.}");

    const auto pending = FindSceneRecovery(document);
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->copy, folder / "RTF000006.rtf.recovery");
    EXPECT_TRUE(pending->documentExists);
    EXPECT_EQ(pending->documentWords, 2u);
    // The document has two words and the copy five, both counted through the RTF.
    EXPECT_EQ(pending->copyWords, 5u);
    EXPECT_GT(pending->copyTime, pending->documentTime);

    RestoreSceneRecovery(document);
    EXPECT_EQ(ReadFile(document), "{\\rtf1 Two words and four more.}");
    EXPECT_FALSE(std::filesystem::exists(pending->copy));
    // Once the copy is restored, nothing remains to offer.
    EXPECT_FALSE(FindSceneRecovery(document));
}

TEST(SceneRecovery, ACopyOfANewSceneIsOfferedWithoutItsDocument)
{
    TempFolder folder;
    const auto document = folder / "RTF000009.rtf";
    WriteSceneRecovery(document, "Typed before the crash");
    const auto pending = FindSceneRecovery(document);
    ASSERT_TRUE(pending);
    EXPECT_FALSE(pending->documentExists);
    // A plain-text copy is counted too: four words.
    EXPECT_EQ(pending->copyWords, 4u);
}

// A copy the document has overtaken, or one holding the stored text, is removed, not offered.
TEST(SceneRecovery, StaleCopiesAreRemoved)
{
    TempFolder folder;
    const auto document = folder / "RTF000006.rtf";
    WriteFile(document, "{\\rtf1 Stored later.}");
    WriteSceneRecovery(document, "{\\rtf1 Older text.}");
    Age(SceneRecoveryName(document), std::chrono::seconds(30));
    // Finding a stale copy also deletes it.
    EXPECT_FALSE(FindSceneRecovery(document));
    EXPECT_FALSE(std::filesystem::exists(SceneRecoveryName(document)));

    // A copy holding the same text as the document is stale even when it is newer.
    WriteSceneRecovery(document, "{\\rtf1 Stored later.}");
    EXPECT_FALSE(FindSceneRecovery(document));
    EXPECT_FALSE(std::filesystem::exists(SceneRecoveryName(document)));

    WriteSceneRecovery(document, "{\\rtf1 New.}");
    DiscardSceneRecovery(document);
    EXPECT_FALSE(FindSceneRecovery(document));
}

}  // namespace
}  // namespace penmoor
