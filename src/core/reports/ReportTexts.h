#pragma once
// The words and figures of the Part and Chapter reports as the pages and penmoor-cli show them:
// the header strips' sections and the rows' cells.

#include "core/outline/NodeReports.h"

#include <cstdint>
#include <string>
#include <vector>

namespace penmoor {

// "Total: 1,234", "Count: 3", "AVG Size: 411".
std::vector<std::string> HeaderTexts(const PartReport& report);
// The same, then "AVG WPM: 20" and "AVG Time: HH:MM" (hours and minutes of the average minutes,
// each at least two digits).
std::vector<std::string> HeaderTexts(const ChapterReport& report);

}  // namespace penmoor
