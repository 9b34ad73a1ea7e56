/*
 * Builds a dialog with a day-by-day bar chart of words written, two labels for the target streak
 * and for the pace to a deadline, and a tree of month and week totals. Everything is computed once
 * in the constructor from the given history, targets and today. BuildChart and BuildTotals return
 * widgets that the constructor stacks in one column, with the chart taking the spare height.
 * StreakText and PaceText read the labels' texts back.
 */
#include "ui/reports/WritingHistoryWindow.h"

#include "ui/app/UiText.h"
#include "ui/reports/ChartPalette.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QPen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <map>

namespace penmoor::ui {
namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

QString Grouped(std::int64_t number)
{
    // A fixed English locale groups thousands the same way on every system: 12345 gives "12,345".
    return QLocale(QLocale::English).toString(static_cast<qlonglong>(number));
}

QString DayLabel(year_month_day day)
{
    // Month and day, zero-padded and without the year: the fifth of March gives "03-05".
    return QStringLiteral("%1-%2")
        .arg(static_cast<unsigned>(day.month()), 2, 10, QLatin1Char('0'))
        .arg(static_cast<unsigned>(day.day()), 2, 10, QLatin1Char('0'));
}

}  // namespace

WritingHistoryWindow::WritingHistoryWindow(const WritingHistory& history, const WritingTargets& targets,
                                           std::int32_t projectTotal, year_month_day today, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWritingHistory"));
    setWindowTitle(QStringLiteral("Writing History"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(BuildChart(history, targets.daily, sys_days{today}), 1);

    lblStreak = new QLabel(this);
    lblStreak->setObjectName(QStringLiteral("lblStreak"));
    // The streak is only counted against a positive daily target. A streak of 1 takes the singular
    // "day".
    if (targets.daily > 0) {
        const int streak = history.CurrentStreak(today, targets.daily);
        lblStreak->setText(QStringLiteral("Current streak: %1 %2 on target (%3 words a day)")
                               .arg(streak)
                               .arg(streak == 1 ? QStringLiteral("day") : QStringLiteral("days"))
                               .arg(Grouped(targets.daily)));
    } else {
        lblStreak->setText(QStringLiteral("No daily target set (Project > Writing Targets)."));
    }
    lblPace = new QLabel(this);
    lblPace->setObjectName(QStringLiteral("lblPace"));
    // When WordsPerDayToDeadline gives no figure but a project target and a deadline are both set,
    // the label reports the deadline as passed. Without both, it asks for them.
    if (const auto perDay = WordsPerDayToDeadline(targets, projectTotal, today)) {
        lblPace->setText(QStringLiteral("Words still needed per day: %1 (%2 of %3 words written, deadline %4)")
                             .arg(Grouped(*perDay), Grouped(projectTotal), Grouped(targets.project),
                                  ToQString(IsoDateText(*targets.deadline))));
    } else if (targets.project > 0 && targets.deadline) {
        lblPace->setText(
            QStringLiteral("The deadline %1 has passed; %2 of %3 words written.")
                .arg(ToQString(IsoDateText(*targets.deadline)), Grouped(projectTotal), Grouped(targets.project)));
    } else {
        lblPace->setText(QStringLiteral("Set a project target and a deadline to see the words needed per day."));
    }
    column->addWidget(lblStreak);
    column->addWidget(lblPace);
    column->addWidget(BuildTotals(history));
    resize(900, 640);
}

QString WritingHistoryWindow::StreakText() const
{
    return lblStreak->text();
}

QString WritingHistoryWindow::PaceText() const
{
    return lblPace->text();
}

QWidget* WritingHistoryWindow::BuildChart(const WritingHistory& history, std::int32_t dailyTarget, sys_days today)
{
    // One bar per calendar day of the last kDaysShown, days without writing at 0. A day's words
    // may be negative (cut more than written); the axis then goes below 0.
    std::map<sys_days, std::int64_t> words;
    // Keyed by day, so the days come out in date order. A second entry for the same date replaces
    // the first.
    for (const WritingDay& day : history.Days())
        words[sys_days{day.date}] = day.Words();
    // The chart starts kDaysShown - 1 days before today, or later at the earliest recorded day:
    // with writing only since ten days ago there are 11 bars. The min keeps the start no later
    // than today.
    sys_days first = today - std::chrono::days{kDaysShown - 1};
    if (!words.empty())
        first = std::max(first, std::min(words.begin()->first, today));

    auto* set = new QBarSet(QStringLiteral("Words written"));
    QStringList labels;
    // At least the daily target and at least 10, so the target line stays inside the axis and an
    // empty history still has a scale.
    std::int64_t highest = std::max<std::int64_t>(dailyTarget, 10);
    std::int64_t lowest = 0;
    for (sys_days day = first; day <= today; day += std::chrono::days{1}) {
        const auto found = words.find(day);
        const std::int64_t value = found == words.end() ? 0 : found->second;
        set->append(static_cast<qreal>(value));
        labels.append(DayLabel(year_month_day{day}));
        highest = std::max(highest, value);
        lowest = std::min(lowest, value);
    }
    set->setColor(QColor(0x4a, 0x7a, 0xb5));
    auto* bars = new QBarSeries();
    bars->append(set);
    bars->setBarWidth(0.8);

    auto* chart = new QChart();
    chart->addSeries(bars);
    auto* axisX = new QBarCategoryAxis();
    axisX->append(labels);
    axisX->setLabelsAngle(-90);
    axisX->setTruncateLabels(false);
    QFont small = axisX->labelsFont();
    small.setPointSizeF(small.pointSizeF() * 0.75);
    axisX->setLabelsFont(small);
    auto* axisY = new QValueAxis();
    // lowest never rises above 0, so the axis starts at 0 unless a day is negative. There is 10%
    // headroom above the highest bar, and the range is then rounded to nice numbers.
    axisY->setRange(static_cast<qreal>(lowest), static_cast<qreal>(highest) * 1.1);
    axisY->applyNiceNumbers();
    axisY->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    bars->attachAxis(axisX);
    bars->attachAxis(axisY);

    if (dailyTarget > 0) {
        auto* target = new QLineSeries();
        target->setName(QStringLiteral("Daily target (%1)").arg(Grouped(dailyTarget)));
        // Category i sits at x = i, so -0.5 to n - 0.5 spans all n bars edge to edge: 11 days give
        // -0.5 to 10.5.
        target->append(-0.5, dailyTarget);
        target->append(static_cast<qreal>(labels.size()) - 0.5, dailyTarget);
        target->setPen(QPen(QColor(0xc0, 0x39, 0x2b), 2, Qt::DashLine));
        chart->addSeries(target);
        // The line spans the category axis by index; a value axis of its own keeps it there.
        auto* lineX = new QValueAxis();
        lineX->setRange(-0.5, static_cast<qreal>(labels.size()) - 0.5);
        // Hidden, so only the category labels show below the bars.
        lineX->setVisible(false);
        chart->addAxis(lineX, Qt::AlignBottom);
        target->attachAxis(lineX);
        target->attachAxis(axisY);
    }
    chart->setTitle(QStringLiteral("Words written per day"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    // Called after every axis is added, so all of them take the palette.
    UseWindowPalette(*chart);
    auto* view = new QChartView(chart, this);
    view->setObjectName(QStringLiteral("chvWritingHistory"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(320);
    return view;
}

QTreeWidget* WritingHistoryWindow::BuildTotals(const WritingHistory& history)
{
    auto* totals = new QTreeWidget(this);
    totals->setObjectName(QStringLiteral("lvPeriodTotals"));
    totals->setHeaderLabels({QStringLiteral("Period"), QStringLiteral("Words")});
    totals->setRootIsDecorated(true);
    totals->setMaximumHeight(180);
    auto* months = new QTreeWidgetItem(totals, {QStringLiteral("Months")});
    const auto perMonth = history.WordsPerMonth();
    // Walked backwards, so the tree lists the months in the reverse of the order WordsPerMonth
    // returns them.
    for (auto it = perMonth.rbegin(); it != perMonth.rend(); ++it) {
        const year_month_day month{it->first};
        new QTreeWidgetItem(months, {QStringLiteral("%1-%2")
                                         .arg(static_cast<int>(month.year()))
                                         .arg(static_cast<unsigned>(month.month()), 2, 10, QLatin1Char('0')),
                                     Grouped(it->second)});
    }
    auto* weeks = new QTreeWidgetItem(totals, {QStringLiteral("Weeks")});
    const auto perWeek = history.WordsPerWeek();
    // Also reversed; each week is labelled by the ISO date of the key it is stored under.
    for (auto it = perWeek.rbegin(); it != perWeek.rend(); ++it)
        new QTreeWidgetItem(weeks, {QStringLiteral("Week of ") + ToQString(IsoDateText(year_month_day{it->first})),
                                    Grouped(it->second)});
    // Both groups are opened, and the first column is widened to 240 pixels to give the period
    // names room.
    months->setExpanded(true);
    weeks->setExpanded(true);
    totals->header()->resizeSection(0, 240);
    return totals;
}

}  // namespace penmoor::ui
