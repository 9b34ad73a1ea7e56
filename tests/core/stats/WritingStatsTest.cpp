/*
 * Checks SceneTime, a day, hour, minute and second counter whose Tick carries into the next field
 * and whose Text pads each field to two digits. It also checks how ReadSceneTime treats
 * hand-edited fields, and the speed and word-total helpers.
 */
#include "core/stats/SceneTime.h"
#include "core/stats/WritingSpeed.h"

#include <gtest/gtest.h>

namespace penmoor {
namespace {

TEST(SceneTime, TicksRollOverAndShowTwoDigits)
{
    struct Case {
        SceneTime before;
        const char* after;
    };
    const Case cases[] = {
        {{0, 0, 0, 59}, "00-00:01:00"},      {{0, 0, 59, 59}, "00-01:00:00"}, {{0, 23, 59, 59}, "01-00:00:00"},
        {{122, 23, 59, 59}, "123-00:00:00"}, {{3, 4, 5, 6}, "03-04:05:07"},
    };
    for (const Case& c : cases) {
        SceneTime time = c.before;
        time.Tick();
        EXPECT_EQ(time.Text(), c.after);
    }
    // TotalMinutes drops the seconds: 1 day, 2 hours and 3 minutes give 26 * 60 + 3 = 1563.
    EXPECT_EQ((SceneTime{1, 2, 3, 4}.TotalMinutes()), (24 + 2) * 60 + 3);
}

TEST(SceneTime, HandEditedFieldsReadAsZeroAndAreReportedOnce)
{
    const SceneTimeRead good = ReadSceneTime("2", "", "30", "9");
    EXPECT_FALSE(good.hadBadValue);
    EXPECT_EQ(good.time, (SceneTime{2, 0, 30, 9}));

    // One bad field zeroes the whole time, not just that field.
    const SceneTimeRead bad = ReadSceneTime("1.5", "24", "x", "75");
    EXPECT_TRUE(bad.hadBadValue);
    EXPECT_EQ(bad.time, SceneTime{});
    SceneTime ticking = bad.time;
    ticking.Tick();
    EXPECT_EQ(ticking.Text(), "00-00:00:01") << "a bad field cannot keep the timer from rolling over";
    EXPECT_TRUE(ReadSceneTime("-1", "0", "0", "0").hadBadValue);
    EXPECT_TRUE(ReadSceneTime("99999999999999999999", "0", "0", "0").hadBadValue);
}

TEST(WritingSpeed, WordsOverMinutesRoundedDown)
{
    // 1234 words in 10 minutes is 123.4, rounded down to 123.
    const auto speed = SpeedOf(1234, 10);
    ASSERT_TRUE(speed);
    EXPECT_EQ(speed->wordsPerMinute, 123);
    EXPECT_EQ(speed->keystrokesPerHour, 36900);
    EXPECT_FALSE(SpeedOf(1234, 0)) << "no minute yet: the last figures stay";
    EXPECT_FALSE(SpeedOf(0, 10));
}

TEST(WordTotals, TheDayRollsOverAndTheLineGroupsThousands)
{
    std::int32_t startOfDay = 1'230'000;
    std::string day = "12/12/2026";
    EXPECT_FALSE(RollWritingDay(1'234'567, "12/12/2026", startOfDay, day));
    EXPECT_EQ(WordTotalsText(1'234'567, startOfDay, 1'200'000), "WC: 1,234,567/4,567/34,567");

    // On the same day RollWritingDay returns false and changes nothing. On a new day it returns
    // true, stores the day and moves startOfDay to the current total, so the middle figure drops
    // from 4,567 to 0.
    EXPECT_TRUE(RollWritingDay(1'234'567, "13/12/2026", startOfDay, day));
    EXPECT_EQ(day, "13/12/2026");
    EXPECT_EQ(WordTotalsText(1'234'567, startOfDay, 1'200'000), "WC: 1,234,567/0/34,567");
    // The middle figure, 10 minus the lowest 32-bit value, is printed in full without wrapping.
    EXPECT_EQ(WordTotalsText(10, 20, -2'147'483'647 - 1), "WC: 10/-10/2,147,483,658");
}

}  // namespace
}  // namespace penmoor
