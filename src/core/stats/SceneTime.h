#pragma once
// The time spent on a scene: days, hours, minutes and seconds, kept in the scene's Timer section as
// four decimal texts and advanced one second at a time while the scene timer runs.

#include <cstdint>
#include <string>
#include <string_view>

namespace penmoor {

struct SceneTime {
    std::int64_t days = 0;
    std::int32_t hours = 0;    // 0 to 23
    std::int32_t minutes = 0;  // 0 to 59
    std::int32_t seconds = 0;  // 0 to 59

    // One second more: 59 seconds roll into a minute, 60 minutes into an hour, 24 hours into a day.
    void Tick() noexcept;
    std::int64_t TotalMinutes() const noexcept;
    // days-hours:minutes:seconds, each with two digits at least: "00-00:01:00", "123-04:05:06".
    std::string Text() const;

    bool operator==(const SceneTime&) const = default;
};

struct SceneTimeRead {
    SceneTime time;
    bool hadBadValue = false;  // a field was not a whole number in range and reads as 0
};

// The four stored texts (an empty text is 0). A field that is not a whole number, or out of its
// range, reads as 0 and is reported once, so a hand-edited file cannot stop the timer.
SceneTimeRead ReadSceneTime(std::string_view days, std::string_view hours, std::string_view minutes,
                            std::string_view seconds);

}  // namespace penmoor
