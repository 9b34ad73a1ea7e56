/*
 * Tests the project store in several parts. A header makes a round trip through an INI image with
 * its folders derived from the project file's path, and the written sections and keys keep a fixed
 * order. Missing or malformed values read as defaults, the character, location and item record
 * lists obey a 251-record cap, and export file names are shortened and sanitised. Each test builds
 * its files in a fresh temporary folder, writes through TBigIniFile, saves with UpdateFile and
 * reads back through a new instance.
 */
#include "core/storage/FileIo.h"
#include "core/storage/RecordListsIo.h"
#include "core/storage/SafeFileName.h"
#include "core/storage/TProjectFile.h"
#include "core/text/FileEncoding.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace penmoor {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// Fills each stored header field with a distinct value, so a field that is lost or swapped in the
// round trip shows up as an inequality.
TProjectFile FullHeader()
{
    TProjectFile h;
    h.Title = "T\xC3\xA9";
    h.Author = "Au";
    h.Description = {"d1", "d2"};
    h.AuthorBio = {"bio"};
    h.Distro = "di";
    h.Cover = "cover.jpg";
    h.Website = "w";
    h.Email = "e";
    h.Warnings = "wa";
    h.CatOne = 1;
    h.CatTwo = 2;
    h.CatThree = 3;
    h.Rating = 4;
    h.Disclaimer = {"dis"};
    h.ANotes = {"an1", "an2"};
    h.RateNameOne = "r1";
    h.RateNameTwo = "r2";
    h.RateNameThree = "r3";
    h.RateNameFour = "r4";
    h.SettingsComeHERE = "s";
    h.FNotesIDX = 17;
    h.FNameDB = {"f"};
    h.DefaultVP = "vp";
    return h;
}

TEST(ProjectHeader, RoundTripsEveryFieldAndDerivesTheFolders)
{
    TempFolder folder;
    const auto file = folder / "Book.penmoorProj";
    TProjectFile written = FullHeader();
    // Deriving folders from an unrelated path first means stale folder values are written. The
    // read then proves that the folders come from the file being read, not from what it stores.
    SetDerivedFolders(written, folder / "elsewhere" / "Old.penmoorProj");
    {
        TBigIniFile ini(file);
        WriteProjectHeader(ini, written);
        ini.UpdateFile();
    }
    const TProjectFile read = ReadProjectHeader(TBigIniFile(file), file);
    TProjectFile expected = FullHeader();
    SetDerivedFolders(expected, file);
    EXPECT_EQ(read, expected) << "folders follow the file, not what was stored";
    // The expected root is the folder's text with a trailing slash. Scenes and Characters sit
    // below it, and the database file takes the project file's stem with the ApDataB extension.
    const std::string root = TextFromPath(folder.Path()) + "/";
    EXPECT_EQ(read.DirRoot, root);
    EXPECT_EQ(read.DirRTFFiles, root + "Scenes/");
    EXPECT_EQ(read.DirCharacters, root + "Characters/");
    EXPECT_EQ(read.DBFname, root + "Book.ApDataB");
}

TEST(ProjectHeader, WritesSectionsAndKeysInFileOrder)
{
    TempFolder folder;
    TBigIniFile ini(folder / "p.ini");
    // A default-constructed header shows the written defaults: categories -1, rating 0, FNotesIDX
    // 1 and four preset rating names.
    WriteProjectHeader(ini, TProjectFile{});
    EXPECT_EQ(ini.SectionNames(),
              (StringList{"Header", "Description", "AuthorBio", "Disclaimer", "ANotes", "Directories", "FNameDB"}));
    StringList keys;
    ini.ReadSectionValues("Header", keys);
    EXPECT_EQ(keys,
              (StringList{"Title=", "Author=", "Distro=", "Website=", "Email=", "Warnings=", "Cover=", "CatOne=-1",
                          "CatTwo=-1", "CatThree=-1", "Rating=0", "FNotesIDX=1", "DefaultVP=", "RateNameOne=Relevance",
                          "RateNameTwo=Tension", "RateNameThree=Humor", "RateNameFour=Quality", "SettingsComeHERE="}));
}

TEST(ProjectHeader, MissingKeysReadAsDefaults)
{
    TempFolder folder;
    // CatOne=x is present but not a number, so it reads as the default -1, just as a missing key
    // would.
    WriteFile(folder / "p.ini", "[Header]\r\nTitle=Only\r\nRateNameOne=Pace\r\nCatOne=x\r\n");
    const TProjectFile h = ReadProjectHeader(TBigIniFile(folder / "p.ini"), folder / "p.ini");
    EXPECT_EQ(h.Title, "Only");
    EXPECT_EQ(h.RateNameOne, "Pace");
    EXPECT_EQ(h.RateNameThree, "Humor");
    EXPECT_EQ(h.FNotesIDX, 1);
    EXPECT_EQ(h.CatOne, -1) << "a value that is no number reads as the default";
    EXPECT_TRUE(h.Description.empty());
}

// Builds a character record with text, number, boolean and list fields set, so equality after a
// round trip covers each kind of field.
TCharRec Character(std::string name)
{
    TCharRec c;
    c.ShortName = std::move(name);
    c.FirstName = "F";
    c.CharType = 0;
    c.Gender = 3;
    c.SubTypeLoveInterest = true;
    c.HasPiece = true;
    c.Peice = "ear";
    c.STatusChildren = "One Child";
    c.Pesonality = {"shy", "kind"};
    c.Media = {"a.png"};
    c.GeneralA = "scruffy";
    return c;
}

TEST(RecordLists, StoreWithoutGapsAndReadBack)
{
    TempFolder folder;
    TCharsList chars;
    chars.Add(Character("Ann"));
    chars.Add(Character("Gone"));
    chars.Add(Character("Cy"));
    // Deleting slot 1 leaves a gap. The write stores records without gaps, so Cy is saved as Char1
    // and the header count holds the last index, 1, rather than the number of records.
    chars.Delete(1);
    TLocRecList locations;
    locations.Add(tLocRec{"Harbour", "tag", "port;quay", {"n"}, {"m.png"}});
    {
        TBigIniFile ini(folder / "p.ini");
        WriteCharacters(ini, chars);
        WriteLocations(ini, locations);
        WriteItems(ini, TItemsList{});
        ini.UpdateFile();
    }
    const TBigIniFile ini(folder / "p.ini");
    EXPECT_EQ(ini.ReadInteger("CharacterHeader", "Count", 99), 1);
    EXPECT_EQ(ini.ReadString("Char1", "ShortName", ""), "Cy");
    EXPECT_FALSE(ini.SectionExists("Char2"));
    // An empty list stores -1 as its count and writes no record sections at all.
    EXPECT_EQ(ini.ReadInteger("Items", "Count", 99), -1);
    EXPECT_FALSE(ini.SectionExists("Item0"));
    StringList locationKeys;
    ini.ReadSectionValues("Location0", locationKeys);
    // The Location0 section itself holds only Name, Alt and Tags, in that order.
    EXPECT_EQ(locationKeys, (StringList{"Name=Harbour", "Alt=port;quay", "Tags=tag"}));

    TCharsList read;
    EXPECT_FALSE(ReadCharacters(ini, read).truncated);
    ASSERT_EQ(read.LastIndex(), 1);
    EXPECT_EQ(read[0], Character("Ann"));
    EXPECT_EQ(read[1], Character("Cy"));
    // The in-memory list keeps its deleted slot, so its last index stays 2 while the list read
    // back ends at 1.
    EXPECT_EQ(chars.LastIndex(), 2) << "a save does not renumber the slots in memory";
    TLocRecList readLocations;
    ReadLocations(ini, readLocations);
    EXPECT_EQ(readLocations, locations);
    TItemsList readItems;
    ReadItems(ini, readItems);
    EXPECT_EQ(readItems.LastIndex(), -1);
}

TEST(RecordLists, StoredCountsOfEveryShape)
{
    struct Case {
        const char* name;
        const char* file;
        int sections;  // Char0 ... Char(n-1) follow, each with a ShortName
        std::int32_t lastIndex;
        bool truncated;
    };
    // The stored count is a last index: -1 means empty, and a count that is not a number reads as
    // 0, giving one slot. Reading keeps at most indices 0 to 250 and sets truncated only when a
    // record beyond them is present. A count larger than the sections present stops at the highest
    // section found, as the 65536 and 2147483647 cases show.
    const Case cases[] = {
        {"no count section: one empty slot", "[Char0]\r\nTitle=x\r\n", 0, 0, false},
        {"not a number reads as 0", "[CharacterHeader]\r\nCount=lots\r\n", 1, 0, false},
        {"below -1 is empty", "[CharacterHeader]\r\nCount=-7\r\n", 1, -1, false},
        {"sections missing inside the range", "[CharacterHeader]\r\nCount=3\r\n[Char2]\r\nShortName=C\r\n", 1, 2,
         false},
        {"251 records fit", "[CharacterHeader]\r\nCount=250\r\n", 251, 250, false},
        {"more than 251 read the first 251", "[CharacterHeader]\r\nCount=251\r\n", 252, 250, true},
        {"huge, with as many records", "[CharacterHeader]\r\nCount=2147483647\r\n", 300, 250, true},
        {"a count far beyond the records", "[CharacterHeader]\r\nCount=65536\r\n", 13, 12, false},
        {"a count without records", "[CharacterHeader]\r\nCount=2147483647\r\n", 0, -1, false},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        std::string file = c.file;
        for (int i = 0; i < c.sections; ++i)
            file += "[Char" + std::to_string(i) + "]\r\nShortName=c" + std::to_string(i) + "\r\n";
        WriteFile(folder / "p.ini", file);
        TCharsList list;
        const RecordReadNote note = ReadCharacters(TBigIniFile(folder / "p.ini"), list);
        EXPECT_EQ(list.LastIndex(), c.lastIndex) << c.name;
        EXPECT_EQ(note.truncated, c.truncated) << c.name;
    }
}

TEST(RecordLists, TheTwoHundredAndFiftySecondIsRefused)
{
    TItemsList items;
    // Add returns an empty optional once indices 0 to 250 are used, so the 252nd record is refused
    // and the list stays at last index 250.
    for (int i = 0; i < 251; ++i)
        ASSERT_TRUE(items.Add({}).has_value());
    EXPECT_FALSE(items.Add({}).has_value());
    EXPECT_EQ(items.LastIndex(), 250);
}

TEST(SafeFileNames, LongNamesAreShortenedToFitKeepingTheExtensionAndApart)
{
    TempFolder folder;
    const std::string ells(300, 'L');
    std::string accents;
    // Each of these characters takes two bytes, so a cut at an odd byte count would land inside a
    // character, which the ValidUtf8 check exposes.
    for (int i = 0; i < 200; ++i)
        accents += "\xC3\xA9";  // 400 bytes
    for (const std::string& name : {ells, accents, ells + "x", std::string(243, 'a')}) {
        const std::string file = FileNameFor(name, ".rtf").string();
        EXPECT_LE(file.size(), 247u) << file;
        EXPECT_TRUE(file.ends_with(".rtf")) << file;
        EXPECT_EQ(text::ValidUtf8(file), file) << "cut inside a character: " << file;
        EXPECT_NO_THROW(WriteFileAtomically(folder / file, "text")) << file;
    }
    EXPECT_NE(FileNameFor(ells, ".rtf"), FileNameFor(ells + "x", ".rtf")) << "long names that begin alike";
    EXPECT_EQ(FileNameFor(ells, ".rtf"), FileNameFor(ells, ".rtf")) << "a second export replaces the first";
    EXPECT_EQ(FileNameFor("Chapter/One", ".txt"), "Chapter_One.txt");
    // The third argument reserves room, here 32 bytes, so the shortened name plus that room still
    // fits within 247 bytes.
    EXPECT_LE(FileNameFor(ells, ".html", 32).string().size(), 247u - 32u);
}

TEST(SafeFileNames, OnlyTheFileNameIsMadeSafe)
{
    // Slashes, backslashes, the dots in these cases and characters such as ?, <, >, *, |, colon,
    // quote and tab each become an underscore, while spaces stay. An empty name becomes one
    // underscore, and bytes above 127 pass through unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"Plain name", "Plain name"},
        {"../../etc/passwd", "______etc_passwd"},
        {"a\\b/c", "a_b_c"},
        {".hidden", "_hidden"},
        {"..", "__"},
        {"what? <now>*|:\"", "what_ _now_____"},
        {"tab\there", "tab_here"},
        {"", "_"},
        {"Caf\xE9 \x93"
         "x\x94",
         "Caf\xE9 \x93"
         "x\x94"},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(SafeFileName(name), safe) << name;
}

}  // namespace
}  // namespace penmoor
