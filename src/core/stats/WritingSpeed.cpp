/*
 * Works out the writing speed from words and timer minutes, restarts the day's count when the date
 * text changes, and builds the word totals line.
 */
#include "core/stats/WritingSpeed.h"

#include "core/text/IntegerText.h"

namespace penmoor {

std::optional<WritingSpeed> SpeedOf(std::int64_t words, std::int64_t minutes) noexcept
{
    if (words <= 0 || minutes <= 0)
        return std::nullopt;
    // Integer division: 250 words in 60 minutes gives 4 words a minute and 1,200 keystrokes an
    // hour.
    const std::int64_t wpm = words / minutes;
    return WritingSpeed{wpm, wpm * 300};
}

bool RollWritingDay(std::int32_t total, std::string_view today, std::int32_t& totalAtStartOfDay,
                    std::string& dayOfCount)
{
    // Days are compared as exact text, so any difference in the text starts a new day.
    if (today == dayOfCount)
        return false;
    totalAtStartOfDay = total;
    dayOfCount = std::string(today);
    return true;
}

std::string WordTotalsText(std::int32_t total, std::int32_t totalAtStartOfDay, std::int32_t totalAtLastSave)
{
    // Differences in 64 bits: stored counts are hand-editable and may be anything.
    const std::int64_t t = total;
    // Differences are negative when words were deleted since that point.
    return "WC: " + text::GroupThousands(t) + "/" + text::GroupThousands(t - totalAtStartOfDay) + "/" +
           text::GroupThousands(t - totalAtLastSave);
}

}  // namespace penmoor
