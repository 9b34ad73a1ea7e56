#pragma once
// The author's speed on the shown scene, and the project's running word totals: the figures of
// the scene header and of the status bar.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace penmoor {

struct WritingSpeed {
    std::int64_t wordsPerMinute = 0;
    std::int64_t keystrokesPerHour = 0;  // estimated: 300 keystrokes an hour for each word a minute
};

// Words in the editor over the minutes on the scene timer, rounded down; nothing while either is
// 0, so the last figures stay shown.
std::optional<WritingSpeed> SpeedOf(std::int64_t words, std::int64_t minutes) noexcept;

// The writing day's counter: when `today` is not the day of the count, the day starts afresh at
// the current total. Returns whether it rolled over.
bool RollWritingDay(std::int32_t total, std::string_view today, std::int32_t& totalAtStartOfDay,
                    std::string& dayOfCount);

// "WC: " + total + "/" + words today + "/" + words since the last save, digits grouped by
// thousands: "WC: 1,234,567/4,567/34,567".
std::string WordTotalsText(std::int32_t total, std::int32_t totalAtStartOfDay, std::int32_t totalAtLastSave);

}  // namespace penmoor
