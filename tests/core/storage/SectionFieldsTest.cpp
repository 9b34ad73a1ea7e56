/*
 * Tests that SectionFields, which matches a section's raw lines against a KeyTable in one pass,
 * returns for every key what TBigIniFile's own ReadString, ReadInteger and ReadBool give. It also
 * checks that the character, location and outline loaders read hand-written files the same way.
 * KeyTable refuses an empty key, a key holding an equals sign, and the table of 49 keys shown.
 */
#include "core/storage/SectionFields.h"
#include "core/outline/TreeSections.h"
#include "core/storage/RecordListsIo.h"
#include "core/storage/TBigIniFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace penmoor {
namespace {

using test::TempFolder;
using test::WriteFile;

// A section's fields read in one pass give what the image's own reads give, key by key.
TEST(SectionFields, ReadAsTheImageReadsEachKey)
{
    // A key's index in this table is the number later passed to String, Integer and Bool.
    const KeyTable keys{"Name", "Alt", "Tags", "Level", "\xC3\xA4pfel"};
    const char* const sections[] = {
        "Name=n\r\nAlt=a\r\nTags=t\r\nLevel=3\r\n",                  // written order
        "Tags=t\r\nLevel=x\r\nName=n\r\n",                           // another order, a key missing, no number
        "name=first\r\nNAME=second\r\nName=third\r\nalt=\r\n",       // case, duplicates: the first counts
        "Name2=no\r\nNam=no\r\nName\r\n=v\r\nName==eq=\r\n",         // near keys, no "=", an empty key
        "Alt=a=b\r\nName=n\r\nTags=\r\nLevel= 4\r\n\xC4PFEL=1\r\n",  // "=" in values, a blank, folding
        "",
    };
    TempFolder folder;
    for (const char* text : sections) {
        WriteFile(folder / "s.ini", std::string("[S]\r\n") + text);
        const TBigIniFile ini(folder / "s.ini");
        // Each comparison uses a default unlike any stored value, so a key that one side misses
        // shows up as the default on that side only.
        const SectionFields fields(keys, ini.SectionLines("S"));
        for (std::size_t k = 0; k < keys.Size(); ++k) {
            const std::string key(keys.Key(k));
            EXPECT_EQ(fields.String(k, "?"), ini.ReadString("S", key, "?")) << text << " / " << key;
            EXPECT_EQ(fields.Integer(k, -7), ini.ReadInteger("S", key, -7)) << text << " / " << key;
            EXPECT_EQ(fields.Bool(k, true), ini.ReadBool("S", key, true)) << text << " / " << key;
        }
    }
    // The fifth section's last line holds a non-ASCII key written in another case. String(4)
    // reading 1 shows that the case fold still matches it to the table's fifth key.
    WriteFile(folder / "s.ini", std::string("[S]\r\n") + sections[4]);
    const TBigIniFile folding(folder / "s.ini");
    EXPECT_EQ(SectionFields(keys, folding.SectionLines("S")).String(4), "1") << "keys outside ASCII fold too";
}

TEST(SectionFields, MissingSectionGivesDefaultsAndBadTablesAreRefused)
{
    TempFolder folder;
    WriteFile(folder / "s.ini", "[S]\r\nName=n\r\n");
    const TBigIniFile ini(folder / "s.ini");
    EXPECT_TRUE(ini.SectionLines("Other").empty());
    // With no lines, every field is absent, so Value gives nothing and String falls back to its
    // default. Index 5 lies beyond a one-key table.
    const SectionFields fields(KeyTable{"Name"}, ini.SectionLines("Other"));
    EXPECT_FALSE(fields.Value(0));
    EXPECT_EQ(fields.String(0, "d"), "d");
    EXPECT_FALSE(fields.Value(5)) << "a number beyond the table is no key";

    EXPECT_THROW(KeyTable({"A", ""}), std::invalid_argument);
    EXPECT_THROW(KeyTable({"A=B"}), std::invalid_argument);
    EXPECT_THROW(KeyTable({"k0",  "k1",  "k2",  "k3",  "k4",  "k5",  "k6",  "k7",  "k8",  "k9",  "k10", "k11", "k12",
                           "k13", "k14", "k15", "k16", "k17", "k18", "k19", "k20", "k21", "k22", "k23", "k24", "k25",
                           "k26", "k27", "k28", "k29", "k30", "k31", "k32", "k33", "k34", "k35", "k36", "k37", "k38",
                           "k39", "k40", "k41", "k42", "k43", "k44", "k45", "k46", "k47", "k48"}),
                 std::invalid_argument);
}

// Records and outline entries written by hand (keys in any order and case, some twice) read as
// the store's own key-by-key reads take them.
TEST(SectionFields, HandWrittenRecordsAndEntriesReadAsTheStoreReadsThem)
{
    TempFolder folder;
    // The file mixes case, repeats keys, puts an equals sign inside a value, has a line with no
    // equals sign and a value that is not a number. The first line of a repeated key wins, so
    // shortname=Ann beats ShortName=Other and Alt=q beats Alt=r.
    WriteFile(folder / "p.ini", "[CharacterHeader]\r\nCount=0\r\n"
                                "[Char0]\r\nGeneralA=g\r\nshortname=Ann\r\nCharType=0\r\nShortName=Other\r\n"
                                "SUBTYPEFILLER=1\r\nGender=x\r\nFirstName=A=nn\r\nEyeWear=glasses\r\nTitle\r\n"
                                "[Char0Goals]\r\nCount=1\r\n1=win\r\n"
                                "[Locations]\r\nCount=0\r\n"
                                "[Location0]\r\nTags=t\r\nname=Quay\r\nAlt=q\r\nAlt=r\r\n"
                                "[TreeHeader]\r\nCount=2\r\n"
                                "[TreeEntry0]\r\nstateindex=4\r\nTEXT=Part\r\nLevel=0\r\n"
                                "[TreeEntry1]\r\nOwner=4\r\nLevel=1\r\nText=Ch\r\nIconIndex=2\r\nStateIndex=\r\n");
    const TBigIniFile ini(folder / "p.ini");
    TCharsList chars;
    ReadCharacters(ini, chars);
    ASSERT_EQ(chars.LastIndex(), 0);
    const TCharRec& c = chars[0];
    EXPECT_EQ(c.ShortName, "Ann");
    EXPECT_EQ(c.FirstName, "A=nn");
    EXPECT_EQ(c.GeneralA, "g");
    EXPECT_EQ(c.EyeWear, "glasses");
    EXPECT_EQ(c.Title, "");
    EXPECT_EQ(c.CharType, 0);
    EXPECT_EQ(c.Gender, 0) << "not a number: the default";
    // SUBTYPEFILLER=1 matches SubTypeFiller regardless of case, and 1 reads as true.
    EXPECT_TRUE(c.SubTypeFiller);
    EXPECT_EQ(c.Goals, StringList{"win"});
    TLocRecList places;
    ReadLocations(ini, places);
    ASSERT_EQ(places.LastIndex(), 0);
    EXPECT_EQ(places[0], (tLocRec{"Quay", "t", "q", {}, {}}));

    OutlineTree tree;
    TreeEntryTally tally;
    // The lower-case stateindex still gives the part NodeId 4, while the chapter's empty
    // StateIndex leaves NodeId 0. That entry is counted but not held, which the tally records and
    // the loader reports as Rebuilt.
    EXPECT_EQ(LoadTreeSections(tree, ini, tally), TreeLoadOutcome::Rebuilt);
    ASSERT_EQ(tree.Count(), 2u);
    const auto& part = tree.At(tree.First());
    EXPECT_EQ(part.Text, "Part");
    EXPECT_EQ(part.NodeId, 4);
    const auto& chapter = tree.At(part.Children.at(0));
    EXPECT_EQ(chapter.Text, "Ch");
    EXPECT_EQ(chapter.IconIndex, 2);
    EXPECT_EQ(chapter.NodeId, 0);
    EXPECT_EQ(tally.counted, 2);
    EXPECT_EQ(tally.held, 1) << "an entry without its node ID was cut short";
}

}  // namespace
}  // namespace penmoor
