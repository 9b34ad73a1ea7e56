#pragma once
// "Writing History": the words written on each day as a bar chart with the daily target as a
// line, the current streak of days on target, the words a day still needed to finish the book by
// its deadline, and the totals per week and per month.

#include "core/stats/WritingTargets.h"

#include <QDialog>

#include <chrono>

class QLabel;
class QTreeWidget;

namespace penmoor::ui {

class WritingHistoryWindow : public QDialog {
    Q_OBJECT
  public:
    // The chart shows at most this many days, up to today.
    static constexpr int kDaysShown = 60;

    WritingHistoryWindow(const WritingHistory& history, const WritingTargets& targets, std::int32_t projectTotal,
                         std::chrono::year_month_day today, QWidget* parent = nullptr);

    QString StreakText() const;
    QString PaceText() const;

  private:
    QWidget* BuildChart(const WritingHistory& history, std::int32_t dailyTarget, std::chrono::sys_days today);
    QTreeWidget* BuildTotals(const WritingHistory& history);

    QLabel* lblStreak = nullptr;
    QLabel* lblPace = nullptr;
};

}  // namespace penmoor::ui
