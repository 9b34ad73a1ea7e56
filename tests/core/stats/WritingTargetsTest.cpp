/*
 * Checks that the daily target, project target and optional deadline are stored in their own ini
 * section and read back with hand-edited values dropped. It also checks that WritingHistory keeps
 * one entry per day with start and end totals and never records before its latest day. From those
 * entries it derives the current streak, per-week and per-month sums, and the daily pace needed to
 * reach the project target by the deadline.
 */
#include "core/stats/WritingTargets.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace penmoor {
namespace {

using namespace std::chrono;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

constexpr year_month_day Day(int d, unsigned m = 12, int y = 2026)
{
    return year{y} / month{m} / day{static_cast<unsigned>(d)};
}

TEST(WritingTargets, StoredInASectionOfTheirOwnAndReadBackSafely)
{
    TempFolder folder;
    const auto file = folder / "Book.penmoorProj";
    WriteFile(file, "[Header]\r\nTitle=T\r\n");
    {
        TBigIniFile ini(file);
        WriteWritingTargets(ini, {1000, 90000, Day(31, 3, 2027)});
        ini.UpdateFile();
    }
    // Targets go under their own section after the existing one, with CRLF line endings and the
    // deadline written as year-month-day.
    EXPECT_NE(ReadFile(file).find("[PenmoorTargets]\r\nDailyTarget=1000\r\nProjectTarget=90000\r\nDeadline=2027-03-31"),
              std::string::npos)
        << ReadFile(file);
    EXPECT_EQ(ReadWritingTargets(TBigIniFile(file)), (WritingTargets{1000, 90000, Day(31, 3, 2027)}));

    // A negative target, a non-number and an impossible date each read as unset, so the whole
    // struct equals its default.
    WriteFile(file, "[PenmoorTargets]\r\nDailyTarget=-5\r\nProjectTarget=x\r\nDeadline=2027-02-30\r\n");
    EXPECT_EQ(ReadWritingTargets(TBigIniFile(file)), WritingTargets{}) << "hand-edited values read as unset";
}

TEST(WritingHistory, RecordsEachDayAndNeverRewritesAnEarlierOne)
{
    WritingHistory history;
    history.Record(Day(10), 100, 400);
    history.Record(Day(10), 100, 650);  // a later save the same day
    history.Record(Day(12), 650, 700);
    history.Record(Day(11), 700, 900);  // the clock went back a day
    // A later record on the same day keeps that day's start and moves its end, so day 10 has 650 -
    // 100 = 550 words. A record dated before the latest day goes onto the latest one, taking day
    // 12's end to 900 and its words to 900 - 650 = 250.
    ASSERT_EQ(history.Days().size(), 2u);
    EXPECT_EQ(history.Days()[0].date, Day(10));
    EXPECT_EQ(history.Days()[0].Words(), 550);
    EXPECT_EQ(history.Days()[1].date, Day(12));
    EXPECT_EQ(history.Days()[1].Words(), 250) << "written onto the latest day";

    TempFolder folder;
    const auto file = folder / "Book.penmoorProj";
    {
        TBigIniFile ini(file);
        history.Write(ini);
        ini.UpdateFile();
    }
    const WritingHistory read = WritingHistory::Read(TBigIniFile(file));
    ASSERT_EQ(read.Days().size(), 2u);
    EXPECT_EQ(read.Days()[1].endTotal, 900);

    WriteFile(file, "[PenmoorHistory]\r\n2026-12-09=5,x\r\nnonsense\r\n2026-13-01=1,2\r\n2026-12-08=0,20\r\n"
                    "2026-12-07=0,10\r\n2026-12-08=0,30\r\n");
    // Only the line for the 7th and the two lines for the 8th parse; they come back sorted with
    // the 7th first.
    const WritingHistory damaged = WritingHistory::Read(TBigIniFile(file));
    ASSERT_EQ(damaged.Days().size(), 2u) << "bad lines are skipped; days come in date order";
    EXPECT_EQ(damaged.Days()[0].Words(), 10);
    EXPECT_EQ(damaged.Days()[1].Words(), 30) << "a date written twice: the later line holds";
}

TEST(WritingHistory, StreakWeeksMonthsAndThePaceToTheDeadline)
{
    WritingHistory history;
    history.Record(Day(27, 11), 0, 600);  // Friday, on target
    history.Record(Day(9), 600, 1100);    // Wednesday
    history.Record(Day(10), 1100, 1700);  // Thursday
    history.Record(Day(11), 1700, 2200);  // Friday
    history.Record(Day(12), 2200, 2400);  // Saturday, not yet on target
    // With a target of 500, the 9th to the 11th meet it and the 12th, being today, does not break
    // the run, giving 3. With 200 the 12th counts too, giving 4; the November day is not adjacent,
    // so it never joins. A target of 0 gives no streak.
    EXPECT_EQ(history.CurrentStreak(Day(12), 500), 3) << "today may still come";
    EXPECT_EQ(history.CurrentStreak(Day(13), 500), 0) << "yesterday missed the target";
    EXPECT_EQ(history.CurrentStreak(Day(12), 200), 4);
    EXPECT_EQ(history.CurrentStreak(Day(12), 0), 0);

    // Weeks are keyed by their Monday and months by their first day; the four December days sum to
    // 500 + 600 + 500 + 200 = 1800.
    const auto weeks = history.WordsPerWeek();
    ASSERT_EQ(weeks.size(), 2u);
    EXPECT_EQ(weeks.at(sys_days(Day(7))), 1800);  // Monday 7 December
    EXPECT_EQ(weeks.at(sys_days(Day(23, 11))), 600);
    const auto months = history.WordsPerMonth();
    EXPECT_EQ(months.at(sys_days(Day(1))), 1800);
    EXPECT_EQ(months.at(sys_days(Day(1, 11))), 600);

    const WritingTargets targets{500, 10'000, Day(21)};
    EXPECT_EQ(WordsPerDayToDeadline(targets, 2400, Day(12)), 760);  // 7,600 over 10 days, rounded up
    // A total already past the project target needs 0 more words per day.
    EXPECT_EQ(WordsPerDayToDeadline(targets, 12'000, Day(12)), 0);
    EXPECT_FALSE(WordsPerDayToDeadline(targets, 2400, Day(22))) << "the deadline has passed";
    EXPECT_FALSE(WordsPerDayToDeadline({500, 10'000, std::nullopt}, 2400, Day(12)));
}

}  // namespace
}  // namespace penmoor
