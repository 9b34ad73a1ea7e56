/*
 * Runs spell on a copy of the sample project with a private home, and skips the test when the
 * en_US Hunspell dictionary is missing. Each output line gives a count, the unknown word and the
 * scenes it appears in. Names from the bible are not reported, and adding a word to the home's
 * PersonalWords.txt hides it. An unknown --language fails with 1; a --language with no value is a
 * usage error (2).
 */
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

using penmoor::test::CliRun;
using penmoor::test::RunCli;
namespace fs = std::filesystem;

TEST(CliSpell, ListsUnknownWordsWithTheirScenesLeavingOutBibleAndPersonalWords)
{
    if (!fs::exists("/usr/share/hunspell/en_US.aff"))
        GTEST_SKIP() << "no American English dictionary";
    std::random_device random;
    const auto folder = fs::temp_directory_path() / ("penmoor-cli-" + std::to_string(random()));
    fs::create_directories(folder / "home");
    fs::copy(PENMOOR_SAMPLES, folder / "book", fs::copy_options::recursive);
    // fs::remove returns false without an error when there is no lock file to remove.
    fs::remove(folder / "book" / "GullPoint.penmoorProj.lock");
    const std::string project = (folder / "book" / "GullPoint.penmoorProj").string();
    const std::string home = "PENMOOR_HOME=" + (folder / "home").string();

    const CliRun run = RunCli({"spell", project}, {home});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("2 harbour 6,7\n"), std::string::npos) << run.out;  // a British spelling
    EXPECT_EQ(run.out.find("Maren"), std::string::npos) << "names from the bible are known";

    // PersonalWords.txt in the private home holds one word per line.
    std::ofstream(folder / "home" / "PersonalWords.txt") << "harbour\n";
    EXPECT_EQ(RunCli({"spell", project}, {home}).out.find("harbour "), std::string::npos);

    EXPECT_EQ(RunCli({"spell", project, "--language", "xx_XX"}, {home}).exitCode, 1);
    EXPECT_EQ(RunCli({"spell", project, "--language"}).exitCode, 2);
    fs::remove_all(folder);
}

}  // namespace
