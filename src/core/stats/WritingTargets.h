#pragma once
// The author's writing targets and the history of words written per day, kept in the project file
// in sections of this program's own (older installations leave them alone), so they travel with
// the book, are written at every save and are part of its recovery copy.
//
//   [PenmoorTargets]  DailyTarget=1000  ProjectTarget=90000  Deadline=2027-03-31
//   [PenmoorHistory]  2026-12-13=41200,42350   (the project total at the day's start and at its last save)

#include "core/storage/TBigIniFile.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace penmoor {

struct WritingTargets {
    std::int32_t daily = 0;    // words a day; 0 when unset
    std::int32_t project = 0;  // words in the book; 0 when unset
    std::optional<std::chrono::year_month_day> deadline;

    bool operator==(const WritingTargets&) const = default;
};

WritingTargets ReadWritingTargets(const TBigIniFile& projectFile);
void WriteWritingTargets(TBigIniFile& projectFile, const WritingTargets& targets);

// "2026-12-13" for a valid date in the years 1 to 9999, nothing otherwise.
std::optional<std::chrono::year_month_day> ParseIsoDate(std::string_view text);
std::string IsoDateText(std::chrono::year_month_day date);

struct WritingDay {
    std::chrono::year_month_day date;
    std::int32_t startTotal = 0;
    std::int32_t endTotal = 0;

    std::int64_t Words() const noexcept { return std::int64_t{endTotal} - startTotal; }
};

class WritingHistory {
  public:
    // Lines that are not a date with two whole numbers are skipped.
    static WritingHistory Read(const TBigIniFile& projectFile);
    void Write(TBigIniFile& projectFile) const;

    // Notes the project total of the day whose count started at `startTotal`. A clock that went
    // back records onto the latest day, so no earlier day is ever rewritten.
    void Record(std::chrono::year_month_day today, std::int32_t startTotal, std::int32_t total);

    const std::vector<WritingDay>& Days() const noexcept { return days_; }  // oldest first

    // Days on target in a row, ending today (or yesterday, while today is not there yet).
    int CurrentStreak(std::chrono::year_month_day today, std::int32_t dailyTarget) const;
    // Words per week (keyed by the week's Monday) and per month (keyed by its first day).
    std::map<std::chrono::sys_days, std::int64_t> WordsPerWeek() const;
    std::map<std::chrono::sys_days, std::int64_t> WordsPerMonth() const;

  private:
    std::vector<WritingDay> days_;
};

// Words a day still needed to reach the project target by the deadline, today included; nothing
// without both targets or once the deadline has passed, 0 once the target is reached.
std::optional<std::int64_t> WordsPerDayToDeadline(const WritingTargets& targets, std::int32_t total,
                                                  std::chrono::year_month_day today);

}  // namespace penmoor
