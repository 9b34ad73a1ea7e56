/*
 * Runs the stats command-line verb on a project file written into a fresh temporary folder and
 * checks its standard output and exit codes. The four runs cover a file with targets and history,
 * a file with neither, a file that does not exist, and no file argument at all.
 */
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

using penmoor::test::CliRun;
using penmoor::test::RunCli;

TEST(CliStats, PrintsTargetsThenWordsPerDay)
{
    std::random_device random;
    const auto folder = std::filesystem::temp_directory_path() / ("penmoor-cli-" + std::to_string(random()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "Book.penmoorProj";
    {
        std::ofstream out(file, std::ios::binary);
        out << "[Header]\r\nTitle=B\r\n[PenmoorTargets]\r\nDailyTarget=800\r\nProjectTarget=90000\r\n"
               "Deadline=2027-03-31\r\n[PenmoorHistory]\r\n2026-12-12=100,900\r\n2026-12-11=0,100\r\n";
    }
    const CliRun run = RunCli({"stats", file.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The history lines are printed in ascending date order, though the file lists 2026-12-12
    // first. Each day's count is the second number less the first: 900 - 100 = 800 and 100 - 0 =
    // 100.
    EXPECT_EQ(run.out, "daily-target 800\nproject-target 90000 2027-03-31\n2026-12-11 100\n2026-12-12 800\n");

    std::ofstream(file, std::ios::binary | std::ios::trunc) << "[Header]\r\nTitle=B\r\n";
    // Without a targets section both targets print as 0, no deadline follows, and no history lines
    // are printed.
    EXPECT_EQ(RunCli({"stats", file.string()}).out, "daily-target 0\nproject-target 0\n");
    // A missing file gives exit code 1, while a missing argument gives exit code 2.
    EXPECT_EQ(RunCli({"stats", (folder / "none.penmoorProj").string()}).exitCode, 1);
    EXPECT_EQ(RunCli({"stats"}).exitCode, 2);
    std::filesystem::remove_all(folder);
}

}  // namespace
