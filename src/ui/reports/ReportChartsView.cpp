/*
 * Shows report charts as pages of a stack switched by a combo box, and builds each chart only the
 * first time its page is shown. SetCharts keeps charts_, one QChartView page per chart and one
 * drawn_ flag per chart, all at matching indexes. Picking an entry calls SelectorChange, which has
 * DrawChart fill that page and then shows it. DrawChart builds the bars through BarsOf and the
 * value axis through SetWholeNumberRange.
 */
#include "ui/reports/ReportChartsView.h"

#include "ui/app/UiText.h"
#include "ui/reports/ChartPalette.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedBarSeries>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <map>

namespace penmoor::ui {
namespace {

// Beyond this many bars the category labels would overlap: the bars keep their tool tips.
constexpr std::size_t kMostLabelledBars = 40;

// One bar set per colour, stacked: each category holds one bar in its own colour at full width.
QStackedBarSeries* BarsOf(const ReportChart& chart)
{
    // Colours are kept in order of first appearance. Bars coloured A, B, A give two sets: A holds
    // v0, 0, v2 and B holds 0, v1, 0, so stacking leaves one visible bar on each category.
    std::vector<std::uint32_t> colours;
    for (const ChartBar& bar : chart.bars)
        if (std::find(colours.begin(), colours.end(), bar.rgb) == colours.end())
            colours.push_back(bar.rgb);
    auto* series = new QStackedBarSeries;
    series->setBarWidth(0.7);
    for (const std::uint32_t colour : colours) {
        auto* set = new QBarSet(QString());
        set->setColor(QColor::fromRgb(static_cast<QRgb>(colour)));
        set->setBorderColor(QColor::fromRgb(static_cast<QRgb>(colour)).darker(130));
        QList<qreal> values;
        values.reserve(static_cast<qsizetype>(chart.bars.size()));
        for (const ChartBar& bar : chart.bars)
            values.append(bar.rgb == colour ? bar.value : 0);
        set->append(values);
        series->append(set);
    }
    return series;
}

// A value axis of whole numbers from 0 to a round top above the highest bar, with at most about
// six ticks, each at a step of 1, 2 or 5 times a power of ten.
void SetWholeNumberRange(QValueAxis* axis, const ReportChart& chart)
{
    std::int64_t highest = 0;
    for (const ChartBar& bar : chart.bars)
        highest = std::max<std::int64_t>(highest, bar.value);
    std::int64_t step = 1;
    // Tries steps 1, 2, 5, 10, 20, 50 and so on until highest / step is at most 5. For highest 37,
    // steps 1, 2 and 5 leave 37, 18 and 7, which are too many; step 10 leaves 3.
    for (std::int64_t power = 1; highest / step > 5; power *= 10) {
        for (const std::int64_t factor : {1, 2, 5}) {
            step = factor * power;
            if (highest / step <= 5)
                break;
        }
    }
    // The next multiple of step above highest, so the top bar never reaches the top. 37 with step
    // 10 gives 40 and 5 ticks, and 40 gives 50. With no bars, or all at 0, top is 1.
    const std::int64_t top = (highest / step + 1) * step;
    axis->setRange(0, static_cast<qreal>(top));
    axis->setTickCount(static_cast<int>(top / step) + 1);
    axis->setLabelFormat(QStringLiteral("%d"));
}

}  // namespace

ReportChartsView::ReportChartsView(const QString& selectorName, const QString& stackName, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(stackName + QStringLiteral("View"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Chart:"), this));
    selector_ = new QComboBox(this);
    selector_->setObjectName(selectorName);
    selector_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    row->addWidget(selector_);
    row->addStretch(1);
    column->addLayout(row);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(stackName);
    column->addWidget(pages_, 1);
    connect(selector_, &QComboBox::currentIndexChanged, this, &ReportChartsView::SelectorChange);
}

void ReportChartsView::SetCharts(std::vector<ReportChart> charts)
{
    // Names are compared position by position with the old charts. The count check runs first, so
    // std::equal never reads past charts_, whose size matches the page count.
    const bool sameCharts = static_cast<int>(charts.size()) == pages_->count() &&
                            std::equal(charts.begin(), charts.end(), charts_.begin(),
                                       [](const ReportChart& a, const ReportChart& b) { return a.name == b.name; });
    charts_ = std::move(charts);
    // Reset even when the pages are kept, so a kept page is drawn again from the new data when it
    // is shown.
    drawn_.assign(charts_.size(), false);
    if (!sameCharts) {
        // Blocked so that clearing and refilling the combo box never reaches SelectorChange while
        // the pages are half rebuilt.
        const QSignalBlocker blocker(selector_);
        selector_->clear();
        while (pages_->count() > 0) {
            QWidget* page = pages_->widget(0);
            pages_->removeWidget(page);
            delete page;
        }
        for (const ReportChart& chart : charts_) {
            selector_->addItem(ToQString(chart.name));
            auto* view = new QChartView(new QChart, pages_);
            view->setObjectName(ToQString(chart.objectName));
            view->setRenderHint(QPainter::Antialiasing);
            view->chart()->legend()->hide();
            view->chart()->setTitle(ToQString(chart.name));
            pages_->addWidget(view);
        }
    }
    {
        const QSignalBlocker blocker(selector_);
        // Set without the signal, because the first chart is drawn directly below. With no charts,
        // DrawChart returns at its bounds check.
        selector_->setCurrentIndex(charts_.empty() ? -1 : 0);
    }
    pages_->setCurrentIndex(0);
    DrawChart(0);
}

void ReportChartsView::SelectorChange(int index)
{
    if (index < 0 || index >= pages_->count())
        return;
    // Drawn before the switch, so the page appears with its chart.
    DrawChart(index);
    pages_->setCurrentIndex(index);
}

void ReportChartsView::DrawChart(int index)
{
    // Each chart is built once, until SetCharts resets drawn_.
    if (index < 0 || index >= static_cast<int>(charts_.size()) || drawn_[static_cast<std::size_t>(index)])
        return;
    drawn_[static_cast<std::size_t>(index)] = true;
    const ReportChart& shown = charts_[static_cast<std::size_t>(index)];
    // Every page added by SetCharts is a QChartView.
    auto* view = static_cast<QChartView*>(pages_->widget(index));
    QChart* chart = view->chart();
    // A kept page may still hold the previous data's series and axes. removeAllSeries deletes the
    // series, but removed axes have to be deleted here.
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }

    QStackedBarSeries* series = BarsOf(shown);
    chart->addSeries(series);
    QStringList labels;
    labels.reserve(static_cast<qsizetype>(shown.bars.size()));
    for (const ChartBar& bar : shown.bars)
        labels.append(ToQString(bar.label));
    auto* categories = new QBarCategoryAxis;
    categories->append(labels);
    // Above 40 bars, neither category labels nor value labels are drawn.
    categories->setLabelsVisible(shown.bars.size() <= kMostLabelledBars);
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    auto* values = new QValueAxis;
    SetWholeNumberRange(values, shown);
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    series->setLabelsVisible(shown.bars.size() <= kMostLabelledBars);
    series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    UseWindowPalette(*chart);
}

}  // namespace penmoor::ui
