/*
 * Reads and writes the writing targets and the daily history in two sections of the project file,
 * and works out figures from them. ParseIsoDate and IsoDateText turn dates to and from their
 * stored text. WritingHistory::Read loads the history oldest first, with one entry per date.
 * Record then extends it as totals change, Write stores it back, and CurrentStreak, WordsPerWeek
 * and WordsPerMonth read it. WordsPerDayToDeadline combines the targets with the current total.
 */
#include "core/stats/WritingTargets.h"

#include "core/text/IntegerText.h"

#include <algorithm>
#include <charconv>

namespace penmoor {
namespace {

constexpr std::string_view kTargets = "PenmoorTargets";
constexpr std::string_view kHistory = "PenmoorHistory";

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

std::optional<int> Digits(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text and not be negative; from_chars accepts a leading "-"
    // for int, so that case is refused here by hand.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || text.front() == '-')
        return std::nullopt;
    return value;
}

std::string Padded(unsigned value, std::size_t width)
{
    std::string text = std::to_string(value);
    // Pads with zeros on the left up to width and keeps a longer number whole: Padded(3, 2) gives
    // "03".
    return std::string(width > text.size() ? width - text.size() : 0, '0') + text;
}

std::int32_t NonNegative(std::int32_t value)
{
    // A negative stored target reads as 0, which means unset.
    return std::max(value, std::int32_t{0});
}

// "start,end" as two 32-bit integers.
std::optional<std::pair<std::int32_t, std::int32_t>> Totals(std::string_view value)
{
    // Splits at the first comma: "41200,42350" gives 41200 and 42350; a value with no comma is
    // refused.
    const std::size_t comma = value.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const auto start = text::ParseInteger(value.substr(0, comma));
    const auto end = text::ParseInteger(value.substr(comma + 1));
    if (!start || !end)
        return std::nullopt;
    return std::pair{*start, *end};
}

}  // namespace

std::optional<year_month_day> ParseIsoDate(std::string_view text)
{
    // Only the exact shape "YYYY-MM-DD" is taken; the four-digit year field caps the year at 9999,
    // and the check below refuses year 0.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto y = Digits(text.substr(0, 4));
    const auto m = Digits(text.substr(5, 2));
    const auto d = Digits(text.substr(8, 2));
    if (!y || !m || !d || *y < 1)
        return std::nullopt;
    const year_month_day date{std::chrono::year{*y}, std::chrono::month{static_cast<unsigned>(*m)},
                              std::chrono::day{static_cast<unsigned>(*d)}};
    // ok() refuses days the month does not have, such as 2026-02-30, and months outside 1 to 12.
    if (!date.ok())
        return std::nullopt;
    return date;
}

std::string IsoDateText(year_month_day date)
{
    // For example, 2027-3-31 becomes "2027-03-31".
    return Padded(static_cast<unsigned>(static_cast<int>(date.year())), 4) + "-" +
           Padded(static_cast<unsigned>(date.month()), 2) + "-" + Padded(static_cast<unsigned>(date.day()), 2);
}

WritingTargets ReadWritingTargets(const TBigIniFile& projectFile)
{
    WritingTargets targets;
    targets.daily = NonNegative(projectFile.ReadInteger(kTargets, "DailyTarget", 0));
    targets.project = NonNegative(projectFile.ReadInteger(kTargets, "ProjectTarget", 0));
    // A deadline that is missing, empty or not a valid date reads as none.
    targets.deadline = ParseIsoDate(projectFile.ReadString(kTargets, "Deadline", ""));
    return targets;
}

void WriteWritingTargets(TBigIniFile& projectFile, const WritingTargets& targets)
{
    // When all three are unset the section is removed, so a project without targets gains no
    // section.
    if (targets == WritingTargets{}) {
        projectFile.EraseSection(kTargets);
        return;
    }
    projectFile.WriteInteger(kTargets, "DailyTarget", targets.daily);
    projectFile.WriteInteger(kTargets, "ProjectTarget", targets.project);
    // With targets but no deadline the key is written empty, and ReadWritingTargets reads that
    // back as none.
    projectFile.WriteString(kTargets, "Deadline", targets.deadline ? IsoDateText(*targets.deadline) : "");
}

WritingHistory WritingHistory::Read(const TBigIniFile& projectFile)
{
    WritingHistory history;
    StringList lines;
    projectFile.ReadSectionValues(kHistory, lines);
    for (const std::string& line : lines) {
        // Each line is "date=start,end"; the split is at the first "=".
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const auto date = ParseIsoDate(std::string_view(line).substr(0, equals));
        const auto totals = Totals(std::string_view(line).substr(equals + 1));
        if (date && totals)
            history.days_.push_back({*date, totals->first, totals->second});
    }
    // stable_sort keeps lines with the same date in their file order, so the loop below, which
    // keeps the last of each run of equal dates, keeps the later line.
    std::stable_sort(history.days_.begin(), history.days_.end(),
                     [](const WritingDay& a, const WritingDay& b) { return a.date < b.date; });
    // A date written twice by hand: the later line holds.
    std::vector<WritingDay> unique;
    for (const WritingDay& day : history.days_) {
        if (!unique.empty() && unique.back().date == day.date)
            unique.back() = day;
        else
            unique.push_back(day);
    }
    history.days_ = std::move(unique);
    return history;
}

void WritingHistory::Write(TBigIniFile& projectFile) const
{
    for (const WritingDay& day : days_)
        projectFile.WriteString(kHistory, IsoDateText(day.date),
                                std::to_string(day.startTotal) + "," + std::to_string(day.endTotal));
}

void WritingHistory::Record(year_month_day today, std::int32_t startTotal, std::int32_t total)
{
    // When today is on or before the latest stored date, only the latest day's end total moves;
    // its start total stays as it was.
    if (!days_.empty() && today <= days_.back().date) {
        days_.back().endTotal = total;
        return;
    }
    days_.push_back({today, startTotal, total});
}

int WritingHistory::CurrentStreak(year_month_day today, std::int32_t dailyTarget) const
{
    if (dailyTarget <= 0)
        return 0;
    sys_days expected = sys_days(today);
    auto day = days_.rbegin();
    // Example with a target of 1000: 12-11 has 1200 words, 12-12 has 1500, and today, 12-13, has
    // 300. Today is skipped, expected becomes 12-12, and the loop counts 2. If today had 1100
    // words it would count 3.
    if (day != days_.rend() && sys_days(day->date) == expected && day->Words() < dailyTarget)
        ++day;  // today is not over yet: the streak may still end yesterday
    // If the newest entry left is not today, the streak has to end yesterday; if that entry is
    // older still, the loop matches nothing and gives 0.
    if (day != days_.rend() && sys_days(day->date) != expected)
        expected -= days(1);
    int streak = 0;
    // A missing date or a day under target ends the count.
    for (; day != days_.rend() && sys_days(day->date) == expected && day->Words() >= dailyTarget; ++day) {
        ++streak;
        expected -= days(1);
    }
    return streak;
}

std::map<sys_days, std::int64_t> WritingHistory::WordsPerWeek() const
{
    std::map<sys_days, std::int64_t> weeks;
    for (const WritingDay& day : days_) {
        const sys_days date(day.date);
        const std::chrono::weekday weekday(date);
        // Subtracting weekdays works modulo 7, so a Sunday goes back 6 days to its Monday and a
        // Monday goes back 0.
        const sys_days monday = date - (weekday - std::chrono::Monday);
        // A day's words are negative when text was cut that day, and such days lower the sum.
        weeks[monday] += day.Words();
    }
    return weeks;
}

std::map<sys_days, std::int64_t> WritingHistory::WordsPerMonth() const
{
    std::map<sys_days, std::int64_t> months;
    for (const WritingDay& day : days_)
        months[sys_days(day.date.year() / day.date.month() / 1)] += day.Words();
    return months;
}

std::optional<std::int64_t> WordsPerDayToDeadline(const WritingTargets& targets, std::int32_t total,
                                                  year_month_day today)
{
    // A deadline of today still counts, as one day left.
    if (targets.project <= 0 || !targets.deadline || sys_days(*targets.deadline) < sys_days(today))
        return std::nullopt;
    const std::int64_t left = std::int64_t{targets.project} - total;
    if (left <= 0)
        return 0;
    const std::int64_t daysLeft = (sys_days(*targets.deadline) - sys_days(today)).count() + 1;
    // Rounded up: 47,651 words over 10 days (today plus the 9 days up to the deadline) gives 4,766
    // a day.
    return (left + daysLeft - 1) / daysLeft;
}

}  // namespace penmoor
