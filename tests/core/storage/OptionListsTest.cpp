/*
 * Tests the option-list helpers over a settings image: disclaimer names with their numbered text
 * sections, categories, and the rewriting of whole lists, plus FolderPart's path splitting. Each
 * fixture test writes raw bytes to its own temporary settings file and saves changes with
 * UpdateFile. It then reads the file back through a fresh TBigIniFile.
 */
#include "core/storage/OptionLists.h"
#include "core/publish/TemplateTags.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace penmoor {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

class OptionListsTest : public ::testing::Test {
  protected:
    TempFolder folder;
    std::filesystem::path file = folder / "penmoor.settings";
};

TEST_F(OptionListsTest, PlusAppendsANewNameAndStoresItsTextAtTheNextPosition)
{
    // Disclaimer names are 1-based keys in [Disclaimers], while their text lives in sections
    // numbered from 0. So the first name, Standard, owns Disc0, and an added second name takes
    // position 1.
    WriteFile(file, "[Disclaimers]\r\nCount=1\r\n1=Standard\r\n[Disc0]\r\nCount=1\r\n1=Mine.\r\n");
    {
        TBigIniFile settings(file);
        StringList names = ReadDisclaimerNames(settings);
        // StoreDisclaimer returns the zero-based position where the text was stored.
        EXPECT_EQ(StoreDisclaimer(settings, names, "Fan work", {"Not mine.", "Honest."}), 1);
        settings.UpdateFile();
    }
    const TBigIniFile back(file);
    EXPECT_EQ(ReadDisclaimerNames(back), (StringList{"Standard", "Fan work"}));
    EXPECT_EQ(ReadDisclaimerText(back, 1), (StringList{"Not mine.", "Honest."}));
    EXPECT_EQ(ReadDisclaimerText(back, 0), (StringList{"Mine."}));
}

TEST_F(OptionListsTest, PlusForAnExistingNameReplacesItsTextWhateverTheCase)
{
    WriteFile(file, "[Disclaimers]\r\nCount=2\r\n1=Standard\r\n2=Fan\r\n[Disc1]\r\nCount=2\r\n1=old\r\n2=old\r\n");
    TBigIniFile settings(file);
    StringList names = ReadDisclaimerNames(settings);
    // FAN matches the stored Fan regardless of case, so no third name is added and Disc1's two old
    // lines give way to the single new one.
    EXPECT_EQ(StoreDisclaimer(settings, names, "FAN", {"new"}), 1);
    EXPECT_EQ(names.size(), 2u);
    EXPECT_EQ(ReadDisclaimerText(settings, 1), (StringList{"new"}));
}

TEST_F(OptionListsTest, APositionBeyondTheListOrBelowZeroHasNoText)
{
    WriteFile(file, "[Disclaimers]\r\nCount=1\r\n1=Standard\r\n");
    const TBigIniFile settings(file);
    EXPECT_TRUE(ReadDisclaimerText(settings, 7).empty());
    EXPECT_TRUE(ReadDisclaimerText(settings, -1).empty());
}

TEST_F(OptionListsTest, ListsAreWrittenWhole)
{
    // Ten thousand entries show that the whole list is read and rewritten. After the second entry
    // is removed, every later entry must shift up by one.
    std::string many = "[Category]\r\nCount=10000\r\n";
    for (int i = 1; i <= 10000; ++i)
        many += std::to_string(i) + "=Category " + std::to_string(i) + "\r\n";
    WriteFile(file, many);
    TBigIniFile settings(file);
    StringList categories = ReadCategories(settings);
    ASSERT_EQ(categories.size(), 10000u);
    categories.erase(categories.begin() + 1);
    WriteOptionLists(settings, categories, {"Standard"});
    settings.UpdateFile();
    const TBigIniFile back(file);
    EXPECT_EQ(ReadCategories(back).size(), 9999u);
    EXPECT_EQ(ReadCategories(back)[1], "Category 3") << "the later categories move up one";
    EXPECT_EQ(ReadDisclaimerNames(back), StringList{"Standard"});
}

TEST(FolderPartTest, KeepsThePathUpToTheLastSeparator)
{
    EXPECT_EQ(FolderPart("/opt/calibre/ebook-convert"), "/opt/calibre/");
    EXPECT_EQ(FolderPart("C:\\Program Files\\Calibre2\\ebook-convert.exe"), "C:\\Program Files\\Calibre2\\");
    // Both slash kinds count as separators, and a path that already ends in one is kept whole. A
    // name with no separator gives an empty folder part.
    EXPECT_EQ(FolderPart("/opt/calibre/"), "/opt/calibre/");
    EXPECT_EQ(FolderPart("ebook-convert"), "");
    EXPECT_EQ(FolderPart(""), "");
}

}  // namespace
}  // namespace penmoor
