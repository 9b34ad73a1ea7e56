/*
 * Turns the Part and Chapter reports into the bar charts their pages show. Per-node figures become
 * bars that alternate navy and red; the fixed sets (mean ratings, warnings) become bars with a
 * label and colour of their own. Each chart carries its selector name and object name.
 */
#include "core/reports/ReportCharts.h"

#include <array>
#include <string_view>

namespace penmoor {
namespace {

using namespace chart_colour;

constexpr std::array<std::string_view, 4> kRatingLabels = {"01", "02", "03", "04"};
constexpr std::array<std::uint32_t, 4> kRatingColours = {kBlue, kGreen, kPurple, kRed};
constexpr std::array<std::string_view, 5> kWarningLabels = {"Sex", "Violence", "Horror", "Disturbing Scenes", "Action"};
constexpr std::array<std::uint32_t, 5> kWarningColours = {kBlue, kGreen, kPurple, kRed, kYellow};

// Per-node bars alternate navy and red by their place in the chart, counted from 0.
std::vector<ChartBar> AlternatingBars(const std::vector<ReportBar>& figures)
{
    std::vector<ChartBar> bars;
    bars.reserve(figures.size());
    for (std::size_t i = 0; i < figures.size(); ++i)
        bars.push_back({std::to_string(figures[i].label), figures[i].value, i % 2 == 0 ? kNavy : kRed});
    return bars;
}

// N ties labels, values and colours to one length at compile time, so bar i always takes the i-th
// entry of each.
template <std::size_t N>
std::vector<ChartBar> FixedBars(const std::array<std::string_view, N>& labels,
                                const std::array<std::int32_t, N>& values, const std::array<std::uint32_t, N>& colours)
{
    std::vector<ChartBar> bars;
    for (std::size_t i = 0; i < N; ++i)
        bars.push_back({std::string(labels[i]), values[i], colours[i]});
    return bars;
}

}  // namespace

// The Mean Rating Chart reads report.meanRatings as four values and the Warnings Chart reads
// report.warnings as five, matching their label and colour arrays.
std::vector<ReportChart> PartCharts(const PartReport& report)
{
    return {
        {"Chapter Lengths", "sysPartBar", AlternatingBars(report.chapterLengths)},
        {"Mean Rating Chart", "sysPartMean", FixedBars(kRatingLabels, report.meanRatings, kRatingColours)},
        {"Warnings Chart", "sysPartWarnings", FixedBars(kWarningLabels, report.warnings, kWarningColours)},
    };
}

std::vector<ReportChart> ChapterCharts(const ChapterReport& report)
{
    return {
        {"Scene Lengths", "sysChapBar", AlternatingBars(report.sceneLengths)},
        {"WPM Readings", "sysChapWPM", AlternatingBars(report.wpm)},
        {"Time Spent (Min)", "sysTimeBar", AlternatingBars(report.minutes)},
        {"Mean Ratings", "sysChapMean", FixedBars(kRatingLabels, report.meanRatings, kRatingColours)},
    };
}

}  // namespace penmoor
