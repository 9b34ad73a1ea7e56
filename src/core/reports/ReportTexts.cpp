/*
 * Builds the header strips' texts of the Part and Chapter reports, with totals and average sizes
 * grouped by thousands.
 */
#include "core/reports/ReportTexts.h"

#include "core/text/IntegerText.h"

namespace penmoor {
namespace {

std::string TwoDigits(std::int32_t value)
{
    std::string digits = std::to_string(value);
    // Pads only 0 to 9 with a leading zero; negative values and values of 10 or more stay as they
    // are.
    return value >= 0 && value < 10 ? "0" + digits : digits;
}

}  // namespace

std::vector<std::string> HeaderTexts(const PartReport& report)
{
    return {"Total: " + text::GroupThousands(report.total), "Count: " + std::to_string(report.chapters),
            "AVG Size: " + text::GroupThousands(report.averageSize)};
}

std::vector<std::string> HeaderTexts(const ChapterReport& report)
{
    // Average minutes 125 gives 125 / 60 = 2 and 125 % 60 = 5, so "AVG Time: 02:05".
    return {"Total: " + text::GroupThousands(report.total), "Count: " + std::to_string(report.scenes),
            "AVG Size: " + text::GroupThousands(report.averageSize), "AVG WPM: " + std::to_string(report.averageWpm),
            "AVG Time: " + TwoDigits(report.averageMinutes / 60) + ":" + TwoDigits(report.averageMinutes % 60)};
}

}  // namespace penmoor
