/*
 * Tests TBigIniFile, an in-memory image of an INI file, covering several behaviours. Loading
 * splits lines and sections, and sections and keys match without case, with the first duplicate
 * winning. Values convert to numbers, booleans and hex, and numbered lists are read and rewritten.
 * UpdateFile writes the image back with CRLF ends and a blank line after each section, and only
 * when something changed. The fixture writes exact bytes to a temporary file and loads a fresh
 * instance over them.
 */
#include "core/storage/TBigIniFile.h"
#include "core/storage/IoError.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace penmoor {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

class TBigIniFileTest : public ::testing::Test {
  protected:
    // Loads the bytes as a file and returns an instance over it.
    TBigIniFile Load(std::string_view bytes)
    {
        WriteFile(file, bytes);
        return TBigIniFile(file);
    }

    TempFolder folder;
    // Load rewrites this same path each time, so a second Load replaces the bytes on disk while an
    // earlier image stays as it was in memory.
    std::filesystem::path file = folder / "test.ini";
};

TEST_F(TBigIniFileTest, LineEndsOfEveryKindAndTheEndOfFileByte)
{
    // CRLF, LF and a lone CR each end a line, so a, b and c all land in S. The value d is still
    // read even though 0x1A follows it directly.
    auto ini = Load("[S]\r\na=1\nb=2\rc=3\r\n\r\n\n[T]\nd=4\x1A[U]\ne=5\r\n");
    EXPECT_EQ(ini.ReadString("S", "a", "?"), "1");
    EXPECT_EQ(ini.ReadString("S", "b", "?"), "2");
    EXPECT_EQ(ini.ReadString("S", "c", "?"), "3");
    EXPECT_EQ(ini.ReadString("T", "d", "?"), "4");
    EXPECT_FALSE(ini.SectionExists("U")) << "0x1A ends the file";
    StringList lines;
    ini.ReadSectionValues("S", lines);
    EXPECT_EQ(lines, (StringList{"a=1", "b=2", "c=3"})) << "blank lines are not kept";
}

TEST_F(TBigIniFileTest, HeadersKeepInnerBlanksAndNeedTheBracketLast)
{
    // A header counts only when its line ends with the closing bracket. The bracketed name keeps
    // its blanks, so lookups must match them exactly.
    auto ini = Load("orphan=1\n[ Spaced ]\nx=1\n[Next] \ny=2\n");
    EXPECT_EQ(ini.ReadString(" Spaced ", "x", "?"), "1");
    EXPECT_EQ(ini.ReadString("Spaced", "x", "?"), "?");
    EXPECT_FALSE(ini.SectionExists("Next"));
    StringList lines;
    ini.ReadSectionValues(" Spaced ", lines);
    EXPECT_EQ(lines, (StringList{"x=1", "[Next] ", "y=2"})) << "a header with a trailing blank is an ordinary line";
    EXPECT_EQ(ini.SectionNames(), (StringList{" Spaced "})) << "lines before the first header are dropped";
}

TEST_F(TBigIniFileTest, LaterDuplicateSectionIsDroppedWithItsLines)
{
    // [a] repeats [A] regardless of case, so it is dropped at load along with its lines. only=here
    // vanishes with it, and the rewrite leaves it out.
    auto ini = Load("[A]\nk=first\n[B]\nz=1\n[a]\nk=second\nonly=here\n");
    EXPECT_EQ(ini.ReadString("a", "k", "?"), "first");
    EXPECT_EQ(ini.ReadString("A", "only", "?"), "?");
    EXPECT_FALSE(ini.Changed()) << "removing duplicates alone does not cause a write";
    ini.WriteString("A", "new", "1");
    ini.UpdateFile();
    EXPECT_EQ(ReadFile(file), "[A]\r\nk=first\r\nnew=1\r\n\r\n[B]\r\nz=1\r\n\r\n");
}

TEST_F(TBigIniFileTest, SectionsAndKeysCompareWithoutCaseIncludingAccentedLetters)
{
    // The stored names are in a single-byte encoding and the lookups are in upper-case UTF-8, yet
    // they match. The unaccented spellings do not.
    auto ini = Load("[Caf\xE9]\n\xC9t\xE9=summer\n");
    EXPECT_EQ(ini.ReadString("CAF\xC3\x89", "\xC3\xA9T\xC3\x89", "?"), "summer");
    EXPECT_EQ(ini.ReadString("cafe", "ete", "?"), "?");
}

TEST_F(TBigIniFileTest, KeyIsTheTextBeforeTheFirstEqualsUntrimmed)
{
    // Blanks around the equals sign belong to the key and the value, so the key is "spaced " and
    // the value " x". A line without an equals sign has no key.
    auto ini = Load("[S]\nurl=a=b=c\nspaced = x\nnoequals\n");
    EXPECT_EQ(ini.ReadString("S", "url", "?"), "a=b=c");
    EXPECT_EQ(ini.ReadString("S", "spaced", "?"), "?");
    EXPECT_EQ(ini.ReadString("S", "spaced ", "?"), " x");
    EXPECT_EQ(ini.ReadString("S", "noequals", "?"), "?");
}

TEST_F(TBigIniFileTest, PresentEmptyValueIsNotTheDefault)
{
    auto ini = Load("[S]\ntext=\n");
    EXPECT_EQ(ini.ReadString("S", "text", "default"), "");
    // ReadInteger treats the present but empty value as not a number and returns its default,
    // unlike ReadString.
    EXPECT_EQ(ini.ReadInteger("S", "text", 7), 7);
    EXPECT_EQ(ini.ReadString("S", "missing", "default"), "default");
    EXPECT_EQ(ini.ReadString("Missing", "text", "default"), "default");
}

TEST_F(TBigIniFileTest, RewritingTheSameValueChangesNothingOnDisk)
{
    const std::string original = "[S]\nk=v\nother line kept\n";  // LF ends: a rewrite would show
    auto ini = Load(original);
    ini.WriteString("S", "k", "v");
    ini.WriteNumberedList("L", {});  // creates a section: this does change the image
    EXPECT_TRUE(ini.Changed());

    // A fresh image whose only write repeats the stored value stays unchanged, so UpdateFile
    // leaves the LF-ended bytes as they were.
    auto again = TBigIniFile(file);
    again.WriteString("S", "k", "v");
    EXPECT_FALSE(again.Changed());
    again.UpdateFile();
    EXPECT_EQ(ReadFile(file), original);
}

TEST_F(TBigIniFileTest, WriteReplacesInPlaceTakingTheNewKeyCase)
{
    auto ini = Load("[S]\nalpha=1\nbeta=2\n");
    ini.WriteString("S", "ALPHA", "1");
    EXPECT_TRUE(ini.Changed()) << "a key that differs in case only still replaces the line";
    ini.WriteString("S", "gamma", "3");
    ini.WriteString("New", "k", "v");
    ini.UpdateFile();
    // New keys go at the end of their section and new sections after all others. Each line is
    // written with CRLF, and a blank line follows every section.
    EXPECT_EQ(ReadFile(file), "[S]\r\nALPHA=1\r\nbeta=2\r\ngamma=3\r\n\r\n[New]\r\nk=v\r\n\r\n");
}

TEST_F(TBigIniFileTest, LongLinesAreNeverCut)
{
    // Values of 300 and 400 bytes show that neither reading nor writing cuts a line at a fixed
    // length.
    const std::string longValue(300, 'x');
    const std::string longLine = "k=" + std::string(400, 'y');
    auto ini = Load("[S]\n" + longLine + "\n");
    EXPECT_EQ(ini.ReadString("S", "k", ""), std::string(400, 'y'));
    ini.WriteString("S", "long", longValue);
    ini.UpdateFile();
    EXPECT_EQ(TBigIniFile(file).ReadString("S", "long", ""), longValue);
}

struct IntegerCase {
    const char* name;
    const char* stored;
    std::int32_t expected;
};

// Prints only the case name, so a failing parameter is reported by that name.
void PrintTo(const IntegerCase& row, std::ostream* out)
{
    *out << row.name;
}

class ReadIntegerTest : public TBigIniFileTest, public ::testing::WithParamInterface<IntegerCase> {};

TEST_P(ReadIntegerTest, Converts)
{
    auto ini = Load(std::string("[S]\nk=") + GetParam().stored + "\n");
    EXPECT_EQ(ini.ReadInteger("S", "k", -99), GetParam().expected);
}

// Accepted forms are decimal, hex with a 0x, 0X or $ prefix, and the full signed 32-bit range.
// $FFFFFFFF wraps to -1, while decimal 2147483648 is refused. Any blank, stray character, empty
// text, lone sign or out-of-range decimal gives the default -99.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadIntegerTest,
    ::testing::Values(IntegerCase{"Decimal", "42", 42}, IntegerCase{"Negative", "-17", -17},
                      IntegerCase{"LowerHexPrefix", "0x1F", 31}, IntegerCase{"UpperHexPrefix", "0X1F", 31},
                      IntegerCase{"DollarHex", "$1F", 31}, IntegerCase{"HexPattern", "$FFFFFFFF", -1},
                      IntegerCase{"Largest", "2147483647", 2147483647},
                      IntegerCase{"Smallest", "-2147483648", -2147483647 - 1},
                      IntegerCase{"Overflow", "2147483648", -99}, IntegerCase{"TrailingBlank", "12 ", -99},
                      IntegerCase{"LeadingBlank", " 12", -99}, IntegerCase{"Word", "twelve", -99},
                      IntegerCase{"Empty", "", -99}, IntegerCase{"SignOnly", "-", -99}, IntegerCase{"Zero", "0", 0},
                      IntegerCase{"LeadingZeros", "007", 7}, IntegerCase{"NineDigits", "999999999", 999999999},
                      IntegerCase{"DigitsThenLetter", "12a", -99}, IntegerCase{"ByteAfterNine", "1:", -99}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(TBigIniFileTest, BooleansAreNumbers)
{
    // True is not a number, so ReadBool returns whatever default it is given. Any non-zero number
    // reads as true, and booleans are written as 1.
    auto ini = Load("[S]\nt=True\ntwo=2\nzero=0\n");
    EXPECT_TRUE(ini.ReadBool("S", "t", true));
    EXPECT_FALSE(ini.ReadBool("S", "t", false));
    EXPECT_TRUE(ini.ReadBool("S", "two", false));
    EXPECT_FALSE(ini.ReadBool("S", "zero", true));
    ini.WriteBool("S", "w", true);
    ini.WriteInteger("S", "n", -5);
    EXPECT_EQ(ini.ReadString("S", "w", ""), "1");
    EXPECT_EQ(ini.ReadString("S", "n", ""), "-5");
}

TEST_F(TBigIniFileTest, HexIsEightUpperCaseDigitsAndStrictOnRead)
{
    // Written hex has eight upper-case digits and no prefix, with -1 giving FFFFFFFF. Reading
    // accepts lower case and returns the default for a missing key, but throws ConversionError on
    // bad or empty text.
    auto ini = Load("[S]\nbad=12G\nempty=\nlower=00ff00\n");
    ini.WriteHex("S", "neg", -1);
    ini.WriteHex("S", "colour", 0x00FF8000);
    EXPECT_EQ(ini.ReadString("S", "neg", ""), "FFFFFFFF");
    EXPECT_EQ(ini.ReadString("S", "colour", ""), "00FF8000");
    EXPECT_EQ(ini.ReadHex("S", "neg", 0), -1);
    EXPECT_EQ(ini.ReadHex("S", "lower", 0), 0x00FF00);
    EXPECT_EQ(ini.ReadHex("S", "missing", 0x123), 0x123);
    EXPECT_THROW(ini.ReadHex("S", "bad", 0), ConversionError);
    EXPECT_THROW(ini.ReadHex("S", "empty", 0), ConversionError);
}

TEST_F(TBigIniFileTest, NumberedListShrinksAndKeepsOtherLines)
{
    // The rewrite keeps Count first, moves the non-numbered note line ahead of the new items and
    // drops items 4 and 5. ReadNumberedList then appends to its target.
    auto ini = Load("[L]\nCount=5\n1=a\n2=b\n3=c\n4=d\n5=e\nnote=kept\n");
    ini.WriteNumberedList("L", {"x", "y", "z"});
    StringList lines;
    ini.ReadSectionValues("L", lines);
    EXPECT_EQ(lines, (StringList{"Count=3", "note=kept", "1=x", "2=y", "3=z"}));
    StringList items{"already here"};
    ini.ReadNumberedList("L", items, "");
    EXPECT_EQ(items, (StringList{"already here", "x", "y", "z"})) << "the target is not cleared first";
}

TEST_F(TBigIniFileTest, NumberedListRewrittenWholeKeepsItsPlaceAndForgetsOldItems)
{
    std::string bytes = "[A]\nk=1\n[L]\nCount=20\n";
    for (int i = 1; i <= 20; ++i)
        bytes += std::to_string(i) + "=old" + std::to_string(i) + "\n";
    auto ini = Load(bytes + "[Z]\nk=2\n");
    EXPECT_EQ(ini.ReadString("L", "15", ""), "old15");  // a long section: its keys are indexed now

    // Rewriting the whole list drops old keys from the index built by the earlier read, and a line
    // break inside an item becomes a single space.
    ini.WriteNumberedList("L", {"x", "y\r\nz"});
    EXPECT_EQ(ini.ReadString("L", "15", "gone"), "gone");
    StringList items;
    ini.ReadNumberedList("L", items, "");
    EXPECT_EQ(items, (StringList{"x", "y z"}));
    ini.UpdateFile();
    // The rewritten list stays between [A] and [Z] rather than moving to the end of the file.
    EXPECT_EQ(ReadFile(file), "[A]\r\nk=1\r\n\r\n[L]\r\nCount=2\r\n1=x\r\n2=y z\r\n\r\n[Z]\r\nk=2\r\n\r\n");
}

// Views read from a list stay valid through writes and may be written back to the same list,
// in place (a list as written) or key by key (one with other lines in it).
TEST_F(TBigIniFileTest, NumberedListViewsWrittenBackToTheirOwnList)
{
    // The second write in each pass still holds views read before the first write, so those views
    // must survive the first rewrite of the same section.
    auto ini = Load("[L]\nCount=2\n1=a\n2=b\n[M]\nCount=1\nnote=kept\n1=m\n");
    for (const char* section : {"L", "M"}) {
        std::vector<std::string_view> items;
        ini.ReadNumberedListViews(section, items, "");
        items.push_back("new");
        ini.WriteNumberedListViews(section, items);
        items.insert(items.begin(), "first");
        ini.WriteNumberedListViews(section, items);
    }
    StringList lines;
    ini.ReadSectionValues("L", lines);
    EXPECT_EQ(lines, (StringList{"Count=4", "1=first", "2=a", "3=b", "4=new"}));
    lines.clear();
    ini.ReadSectionValues("M", lines);
    EXPECT_EQ(lines, (StringList{"Count=3", "note=kept", "1=first", "2=m", "3=new"}));
}

TEST_F(TBigIniFileTest, RewriteGivesTheWrittenFormWhateverTheLoadedTextHeld)
{
    // The rewrite drops the text before the first header and the later duplicate [A]. It removes
    // blank lines inside a section, turns LF ends into CRLF and leaves out the erased [E].
    auto ini = Load("before the first header\r\n[A]\r\na=1\r\n\r\n[B]\r\nb=1\r\n\r\n[C]\r\nc=1\r\n\r\nc2=2\r\n\r\n"
                    "[A]\r\na=duplicate\r\n\r\n[D]\r\nd=1\r\n\r\n[E]\r\ne=1\r\n\r\n[F]\nf=1\n\n[G]\r\ng=1\r\n");
    ini.WriteString("B", "b", "2");
    ini.EraseSection("E");
    ini.UpdateFile();
    EXPECT_EQ(ReadFile(file), "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n\r\n[C]\r\nc=1\r\nc2=2\r\n\r\n[D]\r\nd=1\r\n\r\n"
                              "[F]\r\nf=1\r\n\r\n[G]\r\ng=1\r\n\r\n");
}

TEST_F(TBigIniFileTest, UnchangedNumberedListIsNoChange)
{
    // [M] stores Count after its item. Writing the same item back uses the written order, Count
    // first, so the image changes.
    auto ini = Load("[L]\nCount=2\n1=a\n2=b\n[M]\n1=a\nCount=1\n");
    ini.WriteNumberedList("L", {"a", "b"});
    EXPECT_FALSE(ini.Changed());
    ini.WriteNumberedList("M", {"a"});
    EXPECT_TRUE(ini.Changed()) << "the list is written back in its own order";
}

TEST_F(TBigIniFileTest, NumberedListReadsDefaultsForGapsAndIgnoresAHugeCount)
{
    // Gaps inside the count get the default, so L reads a, gap, c. Far's only item sits at
    // 2000000000, yet its list holds just two entries, as many as the section has lines.
    auto ini =
        Load("[L]\nCount=3\n1=a\n3=c\n[Huge]\nCount=2000000000\n1=only\n[Far]\nCount=2000000000\n2000000000=x\n");
    StringList items;
    ini.ReadNumberedList("L", items, "gap");
    EXPECT_EQ(items, (StringList{"a", "gap", "c"}));
    StringList huge;
    ini.ReadNumberedList("Huge", huge, "");
    EXPECT_EQ(huge, (StringList{"only"})) << "believed only as far as items exist";
    StringList far;
    ini.ReadNumberedList("Far", far, "");
    EXPECT_EQ(far.size(), 2u) << "nor beyond the section's lines";
}

// Lists as the list writer leaves them take a shortcut: lists that only look like them read as
// every other list does.
TEST_F(TBigIniFileTest, NumberedListsNearlyAsWrittenReadAsAnyList)
{
    // Each of these differs from the exact written form, so the general read applies. Items beyond
    // Count are ignored, and Count is found without case and despite leading zeros. A key 02 is
    // not item 2, so the count stops at a. A repeated item keeps its first line, and a count that
    // is not a number gives an empty list.
    const struct {
        const char* lines;
        StringList items;
    } cases[] = {
        {"Count=2\n1=a\n2=b=c\n", {"a", "b=c"}},
        {"Count=0\n", {}},
        {"Count=2\n1=a\n2=b\n3=c\n", {"a", "b"}},
        {"count=2\n1=a\n2=b\n", {"a", "b"}},
        {"Count=02\n1=a\n2=b\n", {"a", "b"}},
        {"Count=2\n1=a\n02=b\n", {"a"}},  // the count reaches no further than the items
        {"Count=2\n2=b\n1=a\n", {"a", "b"}},
        {"Count=2\n1=a\n1=b\n", {"a"}},
        {"Count=3\n1=a\n3=c\n2\n", {"a", "gap", "c"}},
        {"Count=x\n1=a\n", {}},
    };
    for (const auto& c : cases) {
        auto ini = Load(std::string("[L]\n") + c.lines);
        StringList items;
        ini.ReadNumberedList("L", items, "gap");
        EXPECT_EQ(items, c.items) << c.lines;
        std::vector<std::string_view> views;
        ini.ReadNumberedListViews("L", views, "gap");
        // The reader that returns views must give the same items as the one that copies.
        EXPECT_EQ(StringList(views.begin(), views.end()), c.items) << c.lines;
    }
}

// Many sections looked up at once find what each look-up alone finds.
TEST_F(TBigIniFileTest, SectionsLookedUpTogetherAsEachAlone)
{
    // Forty small sections, plus a later duplicate s3 and an empty section. After an erase, an
    // addition and a change, names are looked up in reverse order and mixed case, together with a
    // duplicate, the empty name and a missing one.
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "[S" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
    text += "[s3]\nk=late\n[Empty]\n";
    auto ini = Load(text);
    ini.EraseSection("S7");
    ini.WriteString("Added", "k", "new");
    ini.WriteString("S9", "k", "changed");
    std::vector<std::string> names;
    for (int i = 45; i >= 0; --i)
        names.push_back((i % 5 == 0 ? "s" : "S") + std::to_string(i));
    for (const char* name : {"Added", "ADDED", "Empty", "", "S3", "Missing"})
        names.emplace_back(name);
    const std::vector<std::string_view> views(names.begin(), names.end());
    std::vector<std::span<const std::string_view>> lines;
    ini.SectionLinesOf(views, lines);
    ASSERT_EQ(lines.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto alone = ini.SectionLines(names[i]);
        EXPECT_EQ(StringList(lines[i].begin(), lines[i].end()), StringList(alone.begin(), alone.end())) << names[i];
    }
    // Names run from 45 down to 0, so position 45 - i holds section i.
    EXPECT_EQ(StringList(lines[45 - 3].begin(), lines[45 - 3].end()), StringList{"k=3"});
    EXPECT_TRUE(lines[45 - 7].empty()) << "erased";
    EXPECT_EQ(StringList(lines[45 - 9].begin(), lines[45 - 9].end()), StringList{"k=changed"});
}

TEST_F(TBigIniFileTest, EraseDeleteAndEmptySectionsLeaveTheFile)
{
    auto ini = Load("[A]\nk=1\n[B]\nk=2\n[C]\nk=3\n");
    // Removing a section's only key, erasing a section and writing an empty key each leave a
    // section that disappears from the file. B, written after its erase, is added anew.
    ini.DeleteKey("A", "k");
    ini.EraseSection("B");
    ini.WriteString("B", "again", "yes");  // a new section goes after all others
    ini.WriteString("C", "", "");          // an empty key removes the section
    ini.DeleteKey("Missing", "k");
    ini.UpdateFile();
    EXPECT_EQ(ReadFile(file), "[B]\r\nagain=yes\r\n\r\n");
}

TEST_F(TBigIniFileTest, LongSectionsFindTheFirstOfDuplicateKeys)
{
    std::string bytes = "[Big]\n";
    // Two hundred keys make the section long enough to be indexed. The later KEY7 duplicates key7
    // regardless of case, and deleting the first key7 lets the duplicate show.
    for (int i = 0; i < 200; ++i)
        bytes += "key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    bytes += "KEY7=duplicate\n";
    auto ini = Load(bytes);
    EXPECT_EQ(ini.ReadString("Big", "key7", ""), "7");
    ini.DeleteKey("Big", "key7");
    EXPECT_EQ(ini.ReadString("Big", "key7", ""), "duplicate");
    ini.WriteString("Big", "key250", "new");
    ini.WriteString("Big", "Key199", "changed");
    EXPECT_EQ(ini.ReadString("big", "KEY250", ""), "new");
    EXPECT_EQ(ini.ReadString("big", "key199", ""), "changed");
}

TEST_F(TBigIniFileTest, KeysReadInFileOrderStillFindTheFirstOfDuplicates)
{
    std::string bytes = "[Big]\n";
    for (int i = 0; i < 20; ++i)
        bytes += "key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    // Reading key19 and then key0 reaches KEY0=late, the line right after the last one read. The
    // read must still return the first key0.
    bytes += "KEY0=late\n[Small]\nk=1\n";
    auto ini = Load(bytes);
    EXPECT_EQ(ini.ReadString("Big", "key19", ""), "19");
    EXPECT_EQ(ini.ReadString("Big", "key0", ""), "0") << "the line after the last one read is a later duplicate";

    ini.ReadString("Small", "k", "");  // the section read last is erased and written anew
    ini.EraseSection("Small");
    EXPECT_EQ(ini.ReadString("small", "k", "gone"), "gone");
    ini.WriteString("SMALL", "k", "2");
    EXPECT_EQ(ini.ReadString("Small", "k", ""), "2");
}

// Short sections are scanned, long ones indexed: in both, reads in file order still find the first
// line of a key, also after a key written with an "=" (the line's key ends at that "=").
TEST_F(TBigIniFileTest, EverySizeOfSectionFindsTheFirstOfDuplicates)
{
    // Zero, 20 and 60 filler keys give sections of several sizes, so both the scanned and the
    // indexed lookups are exercised.
    for (const int filler : {0, 20, 60}) {
        std::string fillers;
        for (int i = 0; i < filler; ++i)
            fillers += "f" + std::to_string(i) + "=\n";
        const std::string last = filler > 0 ? "f" + std::to_string(filler - 1) : "y";

        auto duplicated = Load("[S]\nx=first\ny=2\n" + fillers + "X=late\n");
        EXPECT_EQ(duplicated.ReadString("S", "x", ""), "first") << filler;
        EXPECT_EQ(duplicated.ReadString("S", "y", ""), "2") << filler;
        EXPECT_EQ(duplicated.ReadString("S", last, "gone"), last == "y" ? "2" : "") << filler;
        EXPECT_EQ(duplicated.ReadString("S", "x", ""), "first") << filler << ": the next line is a later duplicate";

        auto unique = Load("[S]\nx=first\ny=2\n" + fillers);
        EXPECT_EQ(unique.ReadString("S", "x", ""), "first") << filler;
        EXPECT_EQ(unique.ReadString("S", "y", ""), "2") << filler;
        unique.ReadString("S", last, "");
        unique.WriteString("S", "x=y", "v");  // the line "x=y=v", whose key is "x"
        EXPECT_EQ(unique.ReadString("S", "x", ""), "first") << filler << ": the next line now holds x too";
    }
}

TEST_F(TBigIniFileTest, NumberedListTakesTheFirstLineOfEachItemAndOfCount)
{
    // The later repeats of 1 and Count and the key 01 are ignored, and the lower-case section name
    // still matches.
    auto ini = Load("[L]\nCount=3\n1=a\n2=b\n1=late\ncount=9\n3=c\n01=zero\n");
    StringList items;
    ini.ReadNumberedList("l", items, "");
    EXPECT_EQ(items, (StringList{"a", "b", "c"}));
    StringList none;
    ini.ReadNumberedList("Missing", none, "");
    EXPECT_TRUE(none.empty());
}

TEST_F(TBigIniFileTest, ASectionReaderReadsAsTheImageDoes)
{
    auto ini = Load("[Rec]\nName=Ann\nAge=old\nKids=2\nFlag=1\n");
    // ReaderOf fixes the section once, matched without case, and its reads follow the image's
    // rules. A missing section gives a reader that returns defaults.
    const TBigIniFile::SectionReader rec = ini.ReaderOf("REC");
    EXPECT_EQ(rec.ReadString("name", ""), "Ann");
    EXPECT_EQ(rec.ReadInteger("Age", 7), 7) << "not a number: the default";
    EXPECT_EQ(rec.ReadInteger("Kids", 0), 2);
    EXPECT_TRUE(rec.ReadBool("Flag", false));
    EXPECT_EQ(rec.ReadString("Missing", "d"), "d");
    const TBigIniFile::SectionReader none = ini.ReaderOf("None");
    EXPECT_EQ(none.ReadString("Name", "d"), "d");
    EXPECT_EQ(none.ReadInteger("Kids", -1), -1);
}

TEST_F(TBigIniFileTest, WrittenTextNeverBreaksALine)
{
    {
        TBigIniFile ini(file);
        // Line breaks and the 0x1A byte in section names, keys and values each become a single
        // space, so written text cannot start a new line or a new header.
        ini.WriteString("Header", "Title", "line1\r\n[Header]\r\nTitle=INJECTED");
        ini.WriteString("Style a\nb", "Name\r", "cut\x1A[Tail]\rx\ny");
        ini.WriteNumberedList("Description", {"one\ntwo"});
        ini.WriteNumberedList("List\r\n[X]", {"a"});
        // The second write finds the section by its cleaned name and replaces the list, so [List
        // [X]] appears once, holding only b.
        ini.WriteNumberedList("List\r\n[X]", {"b"});
        ini.UpdateFile();
    }
    EXPECT_EQ(ReadFile(file), "[Header]\r\nTitle=line1 [Header] Title=INJECTED\r\n\r\n"
                              "[Style a b]\r\nName =cut [Tail] x y\r\n\r\n"
                              "[Description]\r\nCount=1\r\n1=one two\r\n\r\n"
                              "[List [X]]\r\nCount=1\r\n1=b\r\n\r\n");
    const TBigIniFile again(file);
    // Reading back gives the cleaned names. A name may hold brackets, since only a closing bracket
    // at the end of the line ends the header.
    EXPECT_EQ(again.SectionNames(), (StringList{"Header", "Style a b", "Description", "List [X]"}));
}

// Files of a few megabytes take the path for large ones (text and tables in blocks of their own,
// a line table that outgrows its first guess): every line stays readable, however the file is
// encoded, and the write-back holds all of it.
TEST_F(TBigIniFileTest, LargeFilesLoadWholeInEveryEncoding)
{
    // Sixty thousand sections of six keys, each ended with CRLF and a blank line, match the
    // written form exactly, so the write-back can be compared byte for byte.
    constexpr int kSections = 60'000;
    std::string body;
    for (int i = 0; i < kSections; ++i) {
        const std::string n = std::to_string(i);
        body += "[S" + n + "]\r\n";
        for (const char key : std::string_view("abcdef"))
            body += std::string(1, key) + "=" + n + "\r\n";
        body += "\r\n";
    }
    struct Encoding {
        const char* name;
        std::string mark;
        std::string stored;  // the last section's value as the file holds it
        std::string read;    // and as it reads
    };
    // The windows-1252 value is converted to UTF-8 on read, yet the write-back must reproduce the
    // stored bytes and any byte-order mark unchanged.
    const Encoding encodings[] = {
        {"ascii", "", "plain", "plain"},
        {"windows-1252", "", "caf\xE9", "caf\xC3\xA9"},
        {"utf-8", "\xEF\xBB\xBF",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA"},
    };
    for (const Encoding& encoding : encodings) {
        SCOPED_TRACE(encoding.name);
        const std::string last = "[Last]\r\nk=" + encoding.stored + "\r\n";
        // The trailing [s0] duplicates S0 regardless of case and is dropped, so it is absent from
        // the expected write-back.
        auto ini = Load(encoding.mark + body + last + "\r\n[s0]\r\na=again\r\n");
        EXPECT_EQ(ini.ReadString("S0", "a", "?"), "0");
        EXPECT_EQ(ini.ReadString("S31234", "d", "?"), "31234");
        EXPECT_EQ(ini.ReadString("S59999", "f", "?"), "59999");
        EXPECT_EQ(ini.ReadString("Last", "k", "?"), encoding.read);
        EXPECT_EQ(ini.SectionNames().size(), kSections + 1u) << "the later [s0] is dropped";
        ini.WriteString("Last", "new", "1");
        ini.UpdateFile();
        EXPECT_TRUE(ReadFile(file) == encoding.mark + body + last + "new=1\r\n\r\n");
    }
}

TEST_F(TBigIniFileTest, MissingFileIsEmptyAndCreatedOnFirstWrite)
{
    TBigIniFile ini(folder / "new.ini");
    // A missing file loads as an empty image, so reads give their defaults.
    EXPECT_EQ(ini.ReadInteger("S", "k", 3), 3);
    ini.UpdateFile();
    EXPECT_FALSE(std::filesystem::exists(folder / "new.ini")) << "nothing changed, nothing written";
    ini.WriteString("S", "k", "v");
    ini.UpdateFile();
    EXPECT_EQ(ReadFile(folder / "new.ini"), "[S]\r\nk=v\r\n\r\n");
}

TEST_F(TBigIniFileTest, WriteFailureNamesTheFileAndLeavesNoTemporaryBehind)
{
    // The parent folder does not exist, so the save must fail with an IoError whose message names
    // the path.
    TBigIniFile ini(folder / "no such folder" / "x.ini");
    ini.WriteString("S", "k", "v");
    try {
        ini.UpdateFile();
        FAIL() << "expected an IoError";
    } catch (const IoError& error) {
        EXPECT_NE(std::string(error.what()).find("no such folder"), std::string::npos) << error.what();
    }

    auto existing = Load("[S]\nk=old\n");
    // With write permission taken off the folder, no file can be created in it, so the save fails.
    // The target must then still hold its old bytes.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    existing.WriteString("S", "k", "new");
    if (::geteuid() != 0) {  // root writes anywhere
        EXPECT_THROW(existing.UpdateFile(), IoError);
        EXPECT_EQ(ReadFile(file), "[S]\nk=old\n");
    }
    // Restores write permission so that the temporary folder and its file can be removed
    // afterwards.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

}  // namespace
}  // namespace penmoor
