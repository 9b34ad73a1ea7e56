#pragma once
// The bar charts of the Part and Chapter pages: each chart's name (the entry of its selector) and
// its bars with their labels, values and colours, in the order the selectors list them.

#include "core/outline/NodeReports.h"

#include <cstdint>
#include <string>
#include <vector>

namespace penmoor {

struct ChartBar {
    std::string label;
    std::int32_t value = 0;
    std::uint32_t rgb = 0;  // 0xRRGGBB
};

struct ReportChart {
    std::string name;        // "Scene Lengths", ...
    std::string objectName;  // sysChapBar, ...
    std::vector<ChartBar> bars;
};

namespace chart_colour {
inline constexpr std::uint32_t kNavy = 0x000080;
inline constexpr std::uint32_t kRed = 0xFF0000;
inline constexpr std::uint32_t kBlue = 0x0000FF;
inline constexpr std::uint32_t kGreen = 0x008000;
inline constexpr std::uint32_t kPurple = 0x800080;
inline constexpr std::uint32_t kYellow = 0xFFFF00;
}  // namespace chart_colour

// Chapter Lengths, Mean Rating Chart, Warnings Chart.
std::vector<ReportChart> PartCharts(const PartReport& report);
// Scene Lengths, WPM Readings, Time Spent (Min), Mean Ratings.
std::vector<ReportChart> ChapterCharts(const ChapterReport& report);

}  // namespace penmoor
