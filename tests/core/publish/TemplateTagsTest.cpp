/*
 * Checks how TemplateTags replaces $Name$ tags with project variables, global variables, category
 * names and project header fields, and how template variables are written to and read from the
 * project file. The parameter cases build a TemplateTags from the fixed Header(), kCategories and
 * each case's variable lists and rating, then compare the result of Apply. The other tests load
 * tags through PublishProject or TemplateTags::Load. They also check output for HTML, UTF-8 and
 * RTF, and check the size limit that stops variables which expand into each other without end.
 */
#include "core/publish/TemplateTags.h"
#include "publish/PublishTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace penmoor {
namespace {

// A header that fills every field the tag cases read; each parameter case overrides only Rating.
TProjectFile Header()
{
    TProjectFile header;
    header.Author = "Ann";
    header.Email = "ann@example.org";
    header.Warnings = "Storms";
    header.Website = "example.org";
    header.Distro = "Free";
    header.Description = {"a", "b"};
    header.AuthorBio = {"Born"};
    // List fields come out as text with each item followed by "\r ", so {"a", "b"} becomes "a\r
    // b\r " in the ListAsText case.
    header.Disclaimer = {"a", "b"};
    header.ANotes = {"Note"};
    header.Rating = 1;
    // CatOne 0 names the first entry of kCategories; CatTwo 2 and CatThree -1 fall outside the
    // two-entry list, so their tags stay as written.
    header.CatOne = 0;
    header.CatTwo = 2;
    header.CatThree = -1;
    return header;
}

// Only indexes 0 and 1 name a category here; the file-reading test loads a third one so that
// CatTwo 2 resolves there.
const StringList kCategories = {"Drama", "Mystery"};

// name becomes the test name through the lambda at the end of the instantiation, and rating
// replaces header.Rating before the tags are built.
struct TagCase {
    const char* name;
    std::vector<TemplateVariable> project;
    std::vector<TemplateVariable> global;
    std::int32_t rating;
    std::string text;
    std::string expected;
};

class TemplateTagCases : public ::testing::TestWithParam<TagCase> {};

TEST_P(TemplateTagCases, Replace)
{
    const TagCase& c = GetParam();
    TProjectFile header = Header();
    header.Rating = c.rating;
    // 4321 is the word count that $ProjWordCount$ prints, with no thousands separator.
    const TemplateTags tags(c.project, c.global, kCategories, header, 4321);
    EXPECT_EQ(tags.Apply(c.text), c.expected);
}

// The cases show these rules. Tag names are case-sensitive. A project variable wins over a global
// one of the same name. Variables are replaced before project tags, so a variable's value may hold
// a project tag and a variable named like a project tag overrides it. Text a tag inserts is not
// searched again by that same tag. Rating 1 maps to a label, while 5 and -1 leave the tag. Unknown
// tags, and tags split by RTF control words, stay untouched.
INSTANTIATE_TEST_SUITE_P(
    Tags, TemplateTagCases,
    ::testing::Values(
        TagCase{"EveryOccurrence", {}, {}, 1, "$ProjAuthor$ and $ProjAuthor$", "Ann and Ann"},
        TagCase{"CaseMatters", {}, {}, 1, "$projauthor$", "$projauthor$"},
        TagCase{"ProjectVariableWins", {{"Hero", "Anna"}}, {{"Hero", "Bob"}}, 1, "$Hero$", "Anna"},
        TagCase{"GlobalVariable", {}, {{"Town", "Gull Point"}}, 1, "in $Town$", "in Gull Point"},
        TagCase{"VariableHoldingProjectTag", {{"Me", "$ProjAuthor$"}}, {}, 1, "$Me$", "Ann"},
        TagCase{"VariableBeforeProjectTag", {{"ProjAuthor", "Pen Name"}}, {}, 1, "$ProjAuthor$", "Pen Name"},
        TagCase{"InsertedTextNotSearchedAgainBySameTag", {{"A", "$A$"}}, {}, 1, "$A$", "$A$"},
        TagCase{"RatingInRange", {}, {}, 1, "$ProjRating$", "K+ (Older Kids)"},
        TagCase{"RatingOutOfRange", {}, {}, 5, "$ProjRating$", "$ProjRating$"},
        TagCase{"NegativeRating", {}, {}, -1, "$ProjRating$", "$ProjRating$"},
        TagCase{
            "Categories", {}, {}, 1, "$ProjCatOne$/$ProjCatTwo$/$ProjCatThree$", "Drama/$ProjCatTwo$/$ProjCatThree$"},
        TagCase{"WarningLegend",
                {},
                {},
                1,
                "$TagKey$",
                "[S] - Sex. \n[V] - Violence. \n[H] - Horror. \n[D] - Disturbing Nature. \n[A] - Action. "},
        TagCase{"ListAsText", {}, {}, 1, "<$ProjDisclaimer$>", "<a\r b\r >"},
        TagCase{"Fields",
                {},
                {},
                1,
                "$ProjEMail$ $ProjWarnings$ $ProjWebsite$ $ProjDisto$ $ProjAuthorBio$",
                "ann@example.org Storms example.org Free Born\r "},
        TagCase{"NotesAndDescription", {}, {}, 1, "$ProjAuthorsNotes$|$ProjDescription$", "Note\r |a\r b\r "},
        TagCase{"WordCountWithoutGrouping", {}, {}, 1, "$ProjWordCount$", "4321"},
        TagCase{"UnknownTagStays", {}, {}, 1, "$Nobody$ $ProjTitle$", "$Nobody$ $ProjTitle$"},
        TagCase{"SplitByFormatting", {}, {}, 1, "$Proj\\b Author$", "$Proj\\b Author$"},
        TagCase{"NoDollarSign", {{"x", "y"}}, {}, 1, "plain x text", "plain x text"}),
    [](const ::testing::TestParamInfo<TagCase>& param) { return param.param.name; });

// Variable slot 1 is never set, so reading must skip it and still reach slot 2. The third category
// makes CatTwo 2 resolve, and the global value for the shared name loses to the project one.
TEST(TemplateTags, ReadsVariablesAndCategoriesFromTheFiles)
{
    test::PublishProject project;
    project.SetProjectVariable(0, "Hero", "Anna");
    project.SetProjectVariable(2, "Ship", "Osprey");  // Var1 has no name: skipped
    project.SetGlobalVariable(0, "Hero", "Bob");
    project.SetGlobalVariable(1, "Town", "Gull Point");
    project.SetCategories({"Drama", "Mystery", "Sea"});
    project.header.CatTwo = 2;
    const TemplateTags tags = project.Source().LoadTags();
    EXPECT_EQ(tags.Apply("$Hero$ of $Town$ on the $Ship$, $ProjCatTwo$"), "Anna of Gull Point on the Osprey, Sea");
}

// With neither file present there are no variables and no categories, so $ProjCatOne$ stays even
// though CatOne is 0. Header fields and the word count 7 still fill in.
TEST(TemplateTags, MissingFilesReadAsEmpty)
{
    TProjectFile header = Header();
    const TemplateTags tags = TemplateTags::Load("/nonexistent/p.penmoorProj", "/nonexistent/s.settings", header, 7);
    EXPECT_EQ(tags.Apply("$ProjAuthor$ $ProjCatOne$ $ProjWordCount$"), "Ann $ProjCatOne$ 7");
}

TEST(TemplateTags, ValuesAreWrittenAsEachTextNeedsThem)
{
    TProjectFile header = Header();
    header.Author = "Zo\xC3\xAB & <Co>";
    header.Email = "\xC5\x81\xC3\xB3\x64\xC5\xBA \xF0\x9F\x93\x96";  // Łódź and a book
    const TemplateTags tags({{"Caf\xC3\xA9", "\xE2\x80\x9Cquoted\xE2\x80\x9D"}}, {}, {}, header, 0);
    EXPECT_EQ(tags.Apply("$ProjAuthor$ $Caf\xC3\xA9$", TagTextEncoding::Html),
              "Zo\xC3\xAB &amp; &lt;Co&gt; \xE2\x80\x9Cquoted\xE2\x80\x9D");
    EXPECT_EQ(tags.Apply("$ProjAuthor$", TagTextEncoding::Utf8), "Zo\xC3\xAB & <Co>");
    EXPECT_EQ(tags.Apply("$ProjAuthor$"), "Zo\xEB & <Co>") << "RTF: Windows-1252 bytes";
    EXPECT_EQ(tags.Apply("$ProjEMail$"), "\\u321?\xF3\x64\\u378? \\u-10179?\\u-9002?") << "RTF: the rest escaped";
    EXPECT_EQ(tags.Apply("$ProjEMail$", TagTextEncoding::Utf8), header.Email);
}

// The count claims the largest 32-bit value, yet only sections that exist are read. Var0, Var2 and
// Var2147483646 give three entries in index order, including the one without a Value, so
// variables[1] is the Var2 entry.
TEST(TemplateTags, AHugeVariableCountIsBelievedOnlyAsFarAsSectionsExist)
{
    test::TempFolder folder;
    test::WriteFile(folder / "p.penmoorProj", "[VarHeader]\r\nCount=2147483647\r\n[Var0]\r\nName=Hero\r\nValue=Anna\r\n"
                                              "[Var2]\r\nName=Ship\r\nValue=Osprey\r\n[Var2147483646]\r\nName=Far\r\n");
    const auto variables = ReadTemplateVariables(TBigIniFile(folder / "p.penmoorProj"));
    ASSERT_EQ(variables.size(), 3u);  // returns at once instead of reading two billion sections
    EXPECT_EQ(variables[1].value, "Osprey");
}

// The second write keeps the first two slots as Hero and Town. The shorter count it stores is what
// bounds the later read.
TEST(TemplateTags, WrittenVariablesReadBackAndAShorterListHidesTheRest)
{
    test::TempFolder folder;
    const auto file = folder / "p.penmoorProj";
    {
        TBigIniFile ini(file);
        WriteTemplateVariables(ini, {{"Hero", "Anna Lee"}, {"Ship", "Osprey"}, {"Town", "Gull Point"}});
        ini.UpdateFile();
    }
    {
        TBigIniFile ini(file);
        WriteTemplateVariables(ini, {{"Hero", "Anna Lee"}, {"Town", "Gull Point"}});
        ini.UpdateFile();
    }
    const auto variables = ReadTemplateVariables(TBigIniFile(file));
    ASSERT_EQ(variables.size(), 2u);
    EXPECT_EQ(variables[1].name, "Town");
    EXPECT_EQ(variables[1].value, "Gull Point");
    EXPECT_TRUE(TBigIniFile(file).SectionExists("Var2")) << "the old third entry stays, unread";
}

// Each Vi expands to two copies of Vi+1, and V39 expands to two copies of "$V40$", which names no
// variable and stays as it is. Expanding V0 would therefore give 2^40 copies, and Apply has to
// throw TagOutputTooLarge before getting there.
TEST(TemplateTags, VariablesThatDoubleEachOtherStopWithAMessage)
{
    std::vector<TemplateVariable> chain;
    for (int i = 0; i < 40; ++i)
        chain.push_back({"V" + std::to_string(i), "$V" + std::to_string(i + 1) + "$$V" + std::to_string(i + 1) + "$"});
    const TemplateTags tags(chain, {}, {}, Header(), 0);
    try {
        tags.Apply("$V0$");
        FAIL() << "the text grew without end";
    } catch (const TagOutputTooLarge& error) {
        EXPECT_NE(std::string(error.what()).find("larger than 1 MB"), std::string::npos) << error.what();
    }
    // Growth that fits stays whole: 2^17 tags of a few bytes each.
    EXPECT_EQ(tags.Apply("$V23$").size(), 5u << 17);
    EXPECT_EQ(TagOutputLimit(1000), 1000u + (1u << 20)) << "small texts may grow by 1 MB";
    EXPECT_EQ(TagOutputLimit(10u << 20), (10u << 20) + (64u << 20)) << "large ones by 64 MB";
}

}  // namespace
}  // namespace penmoor
