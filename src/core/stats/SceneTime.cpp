/*
 * Keeps a scene's elapsed time in separate day, hour, minute and second fields. Tick advances it
 * with carries, and Text shows it. ReadSceneTime turns the four stored texts back into a
 * SceneTime, checking each field on its own against its range.
 */
#include "core/stats/SceneTime.h"

#include <charconv>
#include <limits>
#include <optional>

namespace penmoor {
namespace {

std::string TwoDigits(std::int64_t value)
{
    // Only 0 to 9 get a leading zero; 123 stays "123".
    return (value >= 0 && value < 10 ? "0" : "") + std::to_string(value);
}

// The field's value when it is a whole number from 0 to `limit`; an empty field is 0.
std::optional<std::int64_t> Field(std::string_view text, std::int64_t limit)
{
    if (text.empty())
        return 0;
    std::int64_t value = 0;
    // from_chars takes no leading "+" or blank and must use up the whole text, so " 5", "+5" and
    // "5s" all fail; "-1" parses, but the check below refuses it for being under 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > limit)
        return std::nullopt;
    return value;
}

}  // namespace

void SceneTime::Tick() noexcept
{
    // Carries run in a chain: 23:59:59 becomes 00:00:00 of the next day.
    if (++seconds < 60)
        return;
    seconds = 0;
    if (++minutes < 60)
        return;
    minutes = 0;
    if (++hours < 24)
        return;
    hours = 0;
    ++days;
}

std::int64_t SceneTime::TotalMinutes() const noexcept
{
    // Seconds are left out: 1 day, 2 hours, 3 minutes and 59 seconds give (24+2)*60+3 = 1563.
    return (days * 24 + hours) * 60 + minutes;
}

std::string SceneTime::Text() const
{
    return TwoDigits(days) + "-" + TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

SceneTimeRead ReadSceneTime(std::string_view days, std::string_view hours, std::string_view minutes,
                            std::string_view seconds)
{
    SceneTimeRead read;
    // A limit on days keeps the minutes of TotalMinutes well inside 64 bits.
    constexpr std::int64_t kDayLimit = std::numeric_limits<std::int32_t>::max();
    const auto take = [&read](std::string_view text, std::int64_t limit) {
        const std::optional<std::int64_t> value = Field(text, limit);
        // Each bad field reads as 0 on its own, while the other fields keep their values.
        read.hadBadValue |= !value;
        return value.value_or(0);
    };
    read.time.days = take(days, kDayLimit);
    read.time.hours = static_cast<std::int32_t>(take(hours, 23));
    read.time.minutes = static_cast<std::int32_t>(take(minutes, 59));
    read.time.seconds = static_cast<std::int32_t>(take(seconds, 59));
    return read;
}

}  // namespace penmoor
