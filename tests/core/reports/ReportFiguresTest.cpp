/*
 * Checks the header texts and bar charts built from chapter and part reports. HeaderTexts prints
 * totals with thousands separators and the average time as hours:minutes; chapters get five texts
 * and parts get three. PartCharts and ChapterCharts return their charts in a fixed order, and each
 * bar carries a label, a value and a colour chosen by its place in the chart.
 */
#include "core/outline/NodeReports.h"
#include "core/reports/ReportCharts.h"
#include "core/reports/ReportTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace penmoor {
namespace {

using namespace chart_colour;

TEST(ReportTexts, ChapterHeaderShowsAverageTimeAsHoursAndMinutes)
{
    struct Case {
        std::int32_t averageMinutes;
        std::string shown;
    };
    // 125 minutes shows as 02:05, and 6001 minutes as 100:01, so the hours field widens past two
    // digits instead of wrapping. at(4) is the fifth text, the average time.
    for (const Case& c : {Case{5, "AVG Time: 00:05"}, Case{125, "AVG Time: 02:05"}, Case{600, "AVG Time: 10:00"},
                          Case{0, "AVG Time: 00:00"}, Case{100 * 60 + 1, "AVG Time: 100:01"}}) {
        ChapterReport report;
        report.averageMinutes = c.averageMinutes;
        EXPECT_EQ(HeaderTexts(report).at(4), c.shown) << c.averageMinutes;
    }
}

TEST(ReportTexts, HeaderSectionsGroupThousands)
{
    ChapterReport chapter;
    chapter.total = 3000;
    chapter.scenes = 3;
    chapter.averageSize = 1000;
    chapter.averageWpm = 33;
    chapter.averageMinutes = 5;
    EXPECT_EQ(HeaderTexts(chapter), (std::vector<std::string>{"Total: 3,000", "Count: 3", "AVG Size: 1,000",
                                                              "AVG WPM: 33", "AVG Time: 00:05"}));
    // A part header has no WPM or time texts, so it holds only three entries.
    PartReport part;
    part.total = 1500;
    part.chapters = 2;
    part.averageSize = 750;
    EXPECT_EQ(HeaderTexts(part), (std::vector<std::string>{"Total: 1,500", "Count: 2", "AVG Size: 750"}));
}

TEST(ReportCharts, PartChartsCarryTheirLabelsAndColours)
{
    PartReport report;
    // Each pair holds a chapter number and its length. The number becomes the label, so a chapter
    // missing from the list, like 2 here, leaves no bar and the colours keep alternating by
    // position.
    report.chapterLengths = {{1, 1500}, {3, 20}, {4, 7}};
    // The four mean-rating bars take fixed colours by position, and the first bar is labelled
    // "01".
    report.meanRatings = {3, 0, 1, 2};
    // The five warning counts map in order onto the fixed labels and colours checked below.
    report.warnings = {1, 0, 2, 0, 1};
    const auto charts = PartCharts(report);
    ASSERT_EQ(charts.size(), 3u);
    EXPECT_EQ(charts[0].name, "Chapter Lengths");
    // Alternating by place in the chart, not by the label: a Chapter without Scenes has no bar.
    ASSERT_EQ(charts[0].bars.size(), 3u);
    EXPECT_EQ(charts[0].bars[1].label, "3");
    EXPECT_EQ((std::vector{charts[0].bars[0].rgb, charts[0].bars[1].rgb, charts[0].bars[2].rgb}),
              (std::vector{kNavy, kRed, kNavy}));
    EXPECT_EQ(charts[1].name, "Mean Rating Chart");
    EXPECT_EQ(charts[1].bars[0].label, "01");
    EXPECT_EQ(charts[1].bars[3].value, 2);
    EXPECT_EQ((std::vector{charts[1].bars[0].rgb, charts[1].bars[1].rgb, charts[1].bars[2].rgb, charts[1].bars[3].rgb}),
              (std::vector{kBlue, kGreen, kPurple, kRed}));
    EXPECT_EQ(charts[2].name, "Warnings Chart");
    std::vector<std::string> labels;
    std::vector<std::uint32_t> colours;
    for (const ChartBar& bar : charts[2].bars) {
        labels.push_back(bar.label);
        colours.push_back(bar.rgb);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Sex", "Violence", "Horror", "Disturbing Scenes", "Action"}));
    EXPECT_EQ(colours, (std::vector{kBlue, kGreen, kPurple, kRed, kYellow}));
    EXPECT_EQ(charts[2].bars[2].value, 2);
}

// Zero values still get bars here, so the third minutes bar is scene 3's 5. The mean ratings chart
// has four bars even though this test sets no ratings.
TEST(ReportCharts, ChapterChartsInSelectorOrder)
{
    ChapterReport report;
    report.sceneLengths = {{1, 1000}, {2, 2000}, {3, 0}};
    report.wpm = {{1, 100}, {2, 0}, {3, 0}};
    report.minutes = {{1, 10}, {2, 0}, {3, 5}};
    const auto charts = ChapterCharts(report);
    ASSERT_EQ(charts.size(), 4u);
    EXPECT_EQ((std::vector{charts[0].name, charts[1].name, charts[2].name, charts[3].name}),
              (std::vector<std::string>{"Scene Lengths", "WPM Readings", "Time Spent (Min)", "Mean Ratings"}));
    EXPECT_EQ(charts[0].bars[1].value, 2000);
    EXPECT_EQ(charts[0].bars[1].rgb, kRed);
    EXPECT_EQ(charts[1].bars[0].value, 100);
    EXPECT_EQ(charts[2].bars[2].value, 5);
    EXPECT_EQ(charts[3].bars.size(), 4u);
}

}  // namespace
}  // namespace penmoor
