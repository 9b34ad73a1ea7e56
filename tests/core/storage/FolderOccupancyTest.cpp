#include "core/storage/FolderOccupancy.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace penmoor {
namespace {

using test::TempFolder;
using test::WriteFile;

TEST(FolderOccupancy, AFolderTakesOneBook)
{
    TempFolder folder;
    const auto first = folder / "First.penmoorProj";
    const auto second = folder / "Second.penmoorProj";
    EXPECT_FALSE(FolderTakenReason(first)) << "an empty folder takes a new book";

    WriteFile(folder / "notes.txt", "not a project");
    std::filesystem::create_directory(folder / "Scenes");
    EXPECT_FALSE(FolderTakenReason(first)) << "other files and an empty Scenes folder do not take it";

    WriteFile(first, "[Header]\r\n");
    WriteFile(folder / "Scenes" / "RTF000006.rtf", "{\\rtf1 words}");
    const auto reason = FolderTakenReason(second);
    ASSERT_TRUE(reason);
    EXPECT_NE(reason->find("First.penmoorProj"), std::string::npos) << *reason;

    // Saving the open book again, under its own name or another, in its own folder is fine.
    EXPECT_FALSE(FolderTakenReason(first, first));
    EXPECT_FALSE(FolderTakenReason(second, first));

    // Scene documents without their project file still belong to a book.
    std::filesystem::remove(first);
    EXPECT_TRUE(FolderTakenReason(second));
    EXPECT_FALSE(FolderTakenReason(second, first)) << "they are the open book's own documents";
}

}  // namespace
}  // namespace penmoor
