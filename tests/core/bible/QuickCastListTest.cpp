/*
 * Checks the quick cast list text. It has a title, an underline and a header row, then one CR LF
 * line per character slot giving first and last name, hair colour and actor, separated by tabs and
 * dashes.
 */
#include "core/bible/QuickCastList.h"

#include <gtest/gtest.h>

namespace penmoor {
namespace {

TEST(QuickCastList, OneLinePerSlotAfterTheHeader)
{
    TCharsList characters;
    TCharRec ann;
    ann.ShortName = "Ann";
    ann.FirstName = "Ann";
    ann.LastName = "Lee";
    ann.HairColor = "red";
    characters.Add(ann);
    TCharRec gone = ann;
    gone.FirstName = "Old";
    gone.Actor = "Someone";
    characters.Add(gone);
    // The deleted slot still gets its line, showing its first and last name, hair colour and actor
    // as stored.
    characters.Delete(1);  // deleted slots are listed too
    EXPECT_EQ(QuickCastList(characters), "Cast List\r\n"
                                         "-=-=-=-=-=-\r\n"
                                         "Name\t\t\t\t-\tHair\t\t-\t\tActor/Actress\r\n"
                                         "Ann Lee\t\t\t\t-\tred\t\t-\t\t\r\n"
                                         "Old Lee\t\t\t\t-\tred\t\t-\t\tSomeone\r\n");
    // An empty list gives only the three header lines.
    EXPECT_EQ(QuickCastList(TCharsList()), "Cast List\r\n-=-=-=-=-=-\r\nName\t\t\t\t-\tHair\t\t-\t\tActor/Actress\r\n");
}

}  // namespace
}  // namespace penmoor
