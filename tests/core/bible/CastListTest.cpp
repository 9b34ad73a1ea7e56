/*
 * Tests the cast-list helpers. AddToCast and CastHolds compare whole names case-insensitively,
 * including accented and Cyrillic letters, and skip empty names. WholeCast drops empty slots and
 * repeats.
 */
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
    EXPECT_TRUE(AddToCast(cast, "\xC3\x89LISE"));
    EXPECT_FALSE(AddToCast(cast, "\xC3\xA9lise")) << "accented letters fold too";
    EXPECT_TRUE(AddToCast(cast, "\xD0\x96\xD0\x98\xD0\x97\xD0\x9D\xD0\xAC"));
    EXPECT_FALSE(AddToCast(cast, "\xD0\xB6\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C")) << "and Cyrillic ones";
    // Each name keeps the spelling it was first added with, so "BOB" stays and "Bob" is never
    // stored.
    EXPECT_EQ(cast, (StringList{"BOB", "Anna", "\xC3\x89LISE", "\xD0\x96\xD0\x98\xD0\x97\xD0\x9D\xD0\xAC"}));
    EXPECT_TRUE(CastHolds(cast, "anna"));
    // CastHolds compares whole names, so the prefix "Ann" is not held.
    EXPECT_FALSE(CastHolds(cast, "Ann"));
}

TEST(CastList, WholeCastLeavesOutDeletedSlotsAndRepeats)
{
    // Only the first of "Maren" and "maren" is kept, and order is kept.
    EXPECT_EQ(WholeCast({"Maren", "", "Tobias", "maren", ""}), (StringList{"Maren", "Tobias"}));
    EXPECT_TRUE(WholeCast({"", ""}).empty());
}

}  // namespace
}  // namespace penmoor
