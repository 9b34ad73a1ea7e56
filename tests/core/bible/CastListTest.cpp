#include "core/bible/CastList.h"

#include <gtest/gtest.h>

namespace penmoor {
namespace {

TEST(CastList, AddsANameOnceWhateverItsCase)
{
    StringList cast{"BOB"};
    EXPECT_FALSE(AddToCast(cast, "Bob"));
    EXPECT_FALSE(AddToCast(cast, "")) << "a deleted slot's empty name";
    EXPECT_TRUE(AddToCast(cast, "Anna"));
    EXPECT_TRUE(AddToCast(cast, "\xC9LISE"));
    EXPECT_FALSE(AddToCast(cast, "\xE9lise")) << "Windows-1252 letters fold too";
    EXPECT_EQ(cast, (StringList{"BOB", "Anna", "\xC9LISE"}));
    EXPECT_TRUE(CastHolds(cast, "anna"));
    EXPECT_FALSE(CastHolds(cast, "Ann"));
}

TEST(CastList, WholeCastLeavesOutDeletedSlotsAndRepeats)
{
    EXPECT_EQ(WholeCast({"Maren", "", "Tobias", "maren", ""}), (StringList{"Maren", "Tobias"}));
    EXPECT_TRUE(WholeCast({"", ""}).empty());
}

}  // namespace
}  // namespace penmoor
