/*
 * Tests ComputeChapterReport and ComputePartReport, which read the Scene and Chapter sections of
 * an ini for the children of a tree node and return display rows plus totals and averages. It also
 * tests text::GroupThousands, which formats counts with comma groups. The Scene helper writes a
 * Scene's word count, four ratings and timer days, hours and minutes under the key spellings the
 * reports read; seconds are not written.
 */
#include "core/outline/NodeReports.h"
#include "core/outline/OutlineTree.h"
#include "core/storage/TBigIniFile.h"
#include "core/text/IntegerText.h"

#include <gtest/gtest.h>

#include <string>

namespace penmoor {
namespace {

using Handle = OutlineTree::Handle;

void Scene(TBigIniFile& ini, int id, int words, int days, int hours, int minutes, std::array<int, 4> ratings = {})
{
    const std::string details = "Scene" + std::to_string(id) + "Details";
    ini.WriteInteger(details, "WordCOunt", words);
    const char* const keys[] = {"RatingOne", "RatingTwo", "RatingThree", "RatingFour"};
    for (int r = 0; r < 4; ++r)
        ini.WriteInteger(details, keys[r], ratings[static_cast<std::size_t>(r)]);
    const std::string timer = "Scene" + std::to_string(id) + "Timer";
    ini.WriteString(timer, "DAys", std::to_string(days));
    ini.WriteString(timer, "Hours", std::to_string(hours));
    ini.WriteString(timer, "Minutes", std::to_string(minutes));
}

TEST(NodeReports, ChapterRowsTotalsAndAverages)
{
    OutlineTree tree;
    const Handle part = tree.Add(OutlineTree::kNone, "P", 0, 4);
    const Handle chapter = tree.Add(part, "C", 1, 5);
    tree.Add(chapter, "Storm", 3, 6);
    tree.Add(chapter, "Calm", 3, 7);
    tree.Add(chapter, "After", 3, 8);
    TBigIniFile ini("");
    Scene(ini, 6, 1000, 0, 0, 10, {3, 0, 0, 10});
    Scene(ini, 7, 2000, 0, 0, 0, {4, 0, 0, 10});
    Scene(ini, 8, 0, 0, 0, 5);
    ini.WriteNumberedList("Scene6SceneNotes", {"tide", "wind"});

    // Rows are numbered "1) ", "2) "... in child order, word counts are grouped, and scene notes
    // are joined with CRLF.
    const ChapterReport report = ComputeChapterReport(tree, chapter, ini);
    ASSERT_EQ(report.rows.size(), 3u);
    EXPECT_EQ(report.rows[0].caption, "1) Storm");
    EXPECT_EQ(report.rows[0].nodeId, 6);
    EXPECT_EQ(report.rows[0].iconIndex, 3);
    EXPECT_EQ(report.rows[0].wordCount, "1,000");
    EXPECT_EQ(report.rows[0].notes, "tide\r\nwind");
    EXPECT_EQ(report.rows[2].caption, "3) After");
    // Scene 6 wrote 1000 words in 10 minutes, which gives 100 per minute. Scene 7 has 0 minutes,
    // and its rate is 0 rather than a division by zero.
    EXPECT_EQ(report.wpm[0].value, 100);
    EXPECT_EQ(report.wpm[1].value, 0);
    // Integer means over all three scenes: (3+4+0)/3 = 2 and (10+10+0)/3 = 6.
    EXPECT_EQ(report.meanRatings, (std::array<std::int32_t, 4>{2, 0, 0, 6}));
    // Total 3000 over 3 scenes gives an average size of 1000. The mean rate is (100+0+0)/3 = 33,
    // and the mean time is (10+0+5)/3 = 5 minutes.
    EXPECT_EQ((std::array{report.total, report.scenes, report.averageSize, report.averageWpm, report.averageMinutes}),
              (std::array{3000, 3, 1000, 33, 5}));
}

TEST(NodeReports, AverageTimesAndAnEmptyChapter)
{
    OutlineTree tree;
    const Handle part = tree.Add(OutlineTree::kNone, "P", 0, 4);
    const Handle empty = tree.Add(part, "Empty", 1, 5);
    const Handle one = tree.Add(part, "One", 1, 6);
    tree.Add(one, "Long", 3, 7);
    TBigIniFile ini("");
    // A chapter with no scenes reports zero everywhere, with no division by zero.
    const ChapterReport none = ComputeChapterReport(tree, empty, ini);
    EXPECT_EQ((std::array{none.total, none.scenes, none.averageSize, none.averageWpm, none.averageMinutes}),
              (std::array{0, 0, 0, 0, 0}));
    Scene(ini, 7, 10, 0, 2, 5);
    // 2 hours and 5 minutes counts as 125 minutes. The next call overwrites the same scene with 10
    // hours, which counts as 600.
    EXPECT_EQ(ComputeChapterReport(tree, one, ini).averageMinutes, 125);
    Scene(ini, 7, 10, 0, 10, 0);
    EXPECT_EQ(ComputeChapterReport(tree, one, ini).averageMinutes, 600);
}

TEST(NodeReports, PartRowsCountEveryChapterButOnlyChaptersWithScenesGetCells)
{
    OutlineTree tree;
    const Handle part = tree.Add(OutlineTree::kNone, "P", 0, 4);
    const Handle first = tree.Add(part, "First", 1, 5);
    tree.Add(first, "a", 3, 6);
    tree.Add(first, "b", 3, 7);
    tree.Add(part, "Second", 1, 8);
    TBigIniFile ini("");
    Scene(ini, 6, 1000, 0, 0, 0, {3, 1, 1, 1});
    Scene(ini, 7, 500, 0, 0, 0, {4, 1, 1, 1});
    ini.WriteNumberedList("Chapter5Notes", {"x", "y"});
    ini.WriteBool("Chapter8", "Warn_Horror", true);
    ini.WriteBool("Chapter5", "Warn_Horror", true);

    // The chapter "Second" has no scenes; it still gets a row but no cells, and it is left out of
    // chapterLengths.
    const PartReport report = ComputePartReport(tree, part, ini);
    ASSERT_EQ(report.rows.size(), 2u);
    EXPECT_EQ(report.rows[0].caption, "1) First");
    EXPECT_EQ(report.rows[0].iconIndex, 1);
    EXPECT_TRUE(report.rows[0].hasCells);
    EXPECT_EQ(report.rows[0].wordCount, "1,500");
    EXPECT_EQ(report.rows[0].notes, "x\r\ny");
    EXPECT_EQ(report.rows[1].nodeId, 8);
    EXPECT_FALSE(report.rows[1].hasCells);
    ASSERT_EQ(report.chapterLengths.size(), 1u);
    EXPECT_EQ(report.chapterLengths[0].label, 1);
    // Ratings are averaged over Scenes, so (3+4)/2 gives 3, truncated.
    EXPECT_EQ(report.meanRatings, (std::array<std::int32_t, 4>{3, 1, 1, 1}));
    // Both chapters set Warn_Horror, the third warning; the chapter without scenes counts too,
    // which gives 2.
    EXPECT_EQ(report.warnings, (std::array<std::int32_t, 5>{0, 0, 2, 0, 0}));
    // The average size divides by every chapter, empty ones included: 1500/2 = 750.
    EXPECT_EQ((std::array{report.total, report.chapters, report.averageSize}), (std::array{1500, 2, 750}));
}

TEST(GroupThousands, GroupsOfThreeFromTheRight)
{
    // Groups are counted from the right, and a minus sign stays in front of the first group.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-1234, "-1,234"}, {100000, "100,000"}};
    for (const auto& [value, grouped] : cases)
        EXPECT_EQ(text::GroupThousands(value), grouped);
}

}  // namespace
}  // namespace penmoor
