/*
 * Writes a small project file by hand, with no scene documents, and checks the exact output of
 * report for a chapter and a part. The output has summary lines, one tab-separated row per child
 * and a set of chart lines. It then checks that a node of the wrong level, an unknown node or a
 * missing file each fail with 1, and that the unsupported scene level gives 2.
 */
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

using penmoor::test::CliRun;
using penmoor::test::RunCli;

// Part 4 holds Chapter 5 (three Scenes of 1000, 2000 and 0 words written in 10, 0 and 5 minutes)
// and the empty Chapter 9.
constexpr const char* kProject =
    "[Header]\r\nTitle=B\r\n[CharacterHeader]\r\nCount=-1\r\n[Locations]\r\nCount=-1\r\n[Items]\r\nCount=-1\r\n"
    "[TreeHeader]\r\nCount=6\r\n"
    "[TreeEntry0]\r\nText=One\r\nLevel=0\r\nStateIndex=4\r\n"
    "[TreeEntry1]\r\nText=Storm\r\nLevel=1\r\nStateIndex=5\r\nOwner=4\r\n"
    "[TreeEntry2]\r\nText=Night\r\nLevel=2\r\nStateIndex=6\r\nOwner=5\r\n"
    "[TreeEntry3]\r\nText=Dawn\r\nLevel=2\r\nStateIndex=7\r\nOwner=5\r\n"
    "[TreeEntry4]\r\nText=Noon\r\nLevel=2\r\nStateIndex=8\r\nOwner=5\r\n"
    "[TreeEntry5]\r\nText=Empty\r\nLevel=1\r\nStateIndex=9\r\nOwner=4\r\n"
    "[Scene6Details]\r\nWordCOunt=1000\r\nRatingOne=3\r\n[Scene6Timer]\r\nMinutes=10\r\n"
    "[Scene7Details]\r\nWordCOunt=2000\r\nRatingOne=4\r\n"
    "[Scene8Details]\r\nWordCOunt=0\r\nRatingOne=2\r\n[Scene8Timer]\r\nMinutes=5\r\n"
    "[Scene6SceneNotes]\r\nCount=2\r\n1=tide\r\n2=wind\r\n"
    "[Chapter5]\r\nWarn_Horror=1\r\n[Chapter5Notes]\r\nCount=1\r\n1=dark\r\n";

// Only an empty Scenes folder is made, so every figure comes from the Details, Timer and Notes
// sections of the project file.
TEST(CliReport, PrintsHeaderRowsAndCharts)
{
    std::random_device random;
    const auto folder = std::filesystem::temp_directory_path() / ("penmoor-cli-" + std::to_string(random()));
    std::filesystem::create_directories(folder / "Scenes");
    const auto file = folder / "Book.penmoorProj";
    std::ofstream(file, std::ios::binary) << kProject;

    const CliRun chapter = RunCli({"report", "chapter", "5", file.string()});
    EXPECT_EQ(chapter.exitCode, 0) << chapter.err;
    // The sums: words are 1000+2000+0 = 3,000 over 3 scenes, and each scene's WPM is words over
    // timer minutes. Scene 6 gives 1000/10 = 100, scene 7 has no timer and gives 0, and scene 8
    // gives 0/5 = 0. AVG WPM is 100/3, cut to 33, and AVG Time is (10+0+5)/3 = 5 minutes. Rating
    // one is (3+4+2)/3 = 3 and the unset ratings are 0. Notes are joined with " | ".
    EXPECT_EQ(chapter.out, "Total: 3,000\nCount: 3\nAVG Size: 1,000\nAVG WPM: 33\nAVG Time: 00:05\n"
                           "1) Night\t1,000\ttide | wind\n2) Dawn\t2,000\t\n3) Noon\t0\t\n"
                           "chart Scene Lengths\t1=1000\t2=2000\t3=0\n"
                           "chart WPM Readings\t1=100\t2=0\t3=0\n"
                           "chart Time Spent (Min)\t1=10\t2=0\t3=5\n"
                           "chart Mean Ratings\t01=3\t02=0\t03=0\t04=0\n");

    const CliRun part = RunCli({"report", "part", "4", file.string()});
    EXPECT_EQ(part.exitCode, 0) << part.err;
    // Storm totals 3,000 and Empty has none, so the average over 2 chapters is 1,500. Empty's word
    // field is blank, and Empty does not appear in the length chart. Horror=1 comes from
    // Chapter5's Warn_Horror.
    EXPECT_EQ(part.out, "Total: 3,000\nCount: 2\nAVG Size: 1,500\n"
                        "1) Storm\t3,000\tdark\n2) Empty\t\t\n"
                        "chart Chapter Lengths\t1=3000\n"
                        "chart Mean Rating Chart\t01=3\t02=0\t03=0\t04=0\n"
                        "chart Warnings Chart\tSex=0\tViolence=0\tHorror=1\tDisturbing Scenes=0\tAction=0\n");

    EXPECT_EQ(RunCli({"report", "part", "5", file.string()}).exitCode, 1);  // a Chapter, not a Part
    EXPECT_EQ(RunCli({"report", "chapter", "77", file.string()}).exitCode, 1);
    EXPECT_EQ(RunCli({"report", "scene", "6", file.string()}).exitCode, 2);
    EXPECT_EQ(RunCli({"report", "part", "4", (folder / "none.penmoorProj").string()}).exitCode, 1);
    std::filesystem::remove_all(folder);
}

}  // namespace
