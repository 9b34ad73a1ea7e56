/*
 * Tests how the settings home is chosen. An explicit home comes first, then a program folder that
 * exists and is writable, then an absolute XDG_CONFIG_HOME with penmoor appended, and last
 * .config/penmoor under the home folder. It also covers the settings file's name and creating the
 * home together with missing parents.
 */
#include "core/storage/SettingsHome.h"
#include "core/storage/IoError.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace penmoor {
namespace {

using test::TempFolder;

TEST(SettingsHomeTest, ChoosesInOrderOfPrecedence)
{
    TempFolder program;
    SettingsHomeInputs inputs{"/tmp/explicit", program.Path(), "/xdg", "/home/someone"};
    EXPECT_EQ(ChooseSettingsHome(inputs), "/tmp/explicit");

    inputs.penmoorHome.clear();
    EXPECT_EQ(ChooseSettingsHome(inputs), program.Path()) << "a writable program folder is the home";

    inputs.programFolder = program / "missing";
    EXPECT_EQ(ChooseSettingsHome(inputs), "/xdg/penmoor");

    inputs.xdgConfigHome = "relative/config";
    EXPECT_EQ(ChooseSettingsHome(inputs), "/home/someone/.config/penmoor") << "a relative XDG_CONFIG_HOME is ignored";

    inputs.xdgConfigHome.clear();
    EXPECT_EQ(ChooseSettingsHome(inputs), "/home/someone/.config/penmoor");
}

TEST(SettingsHomeTest, ReadOnlyProgramFolderIsPassedOver)
{
    // Mode 0555 removes write permission only for ordinary users, so under root the folder would
    // still count as writable.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    TempFolder program;
    ::chmod(program.Path().c_str(), 0555);
    const SettingsHomeInputs inputs{"", program.Path(), "/xdg", ""};
    EXPECT_EQ(ChooseSettingsHome(inputs), "/xdg/penmoor");
}

TEST(SettingsHomeTest, SettingsFileLivesInTheHome)
{
    EXPECT_EQ(SettingsFileIn("/some/home"), "/some/home/penmoor.settings");
}

TEST(SettingsHomeTest, CreateMakesMissingParentsAndReportsAFileInTheWay)
{
    TempFolder folder;
    CreateSettingsHome(folder / "a" / "b");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a" / "b"));
    CreateSettingsHome(folder / "a" / "b");  // present already: nothing to do

    test::WriteFile(folder / "file", "x");
    EXPECT_THROW(CreateSettingsHome(folder / "file"), IoError);
    // A path below a regular file also fails, because its parent cannot be made into a folder.
    EXPECT_THROW(CreateSettingsHome(folder / "file" / "below"), IoError);
}

}  // namespace
}  // namespace penmoor
