// The charts of the Part and Chapter pages in the main window: the selector switches the chart
// shown, the bars carry the Part's colours, and the figures are those stored for the node.
#include "support/SampleWindow.h"
#include "ui/outline/OutlineView.h"

#include <QBarSet>
#include <QChartView>
#include <QComboBox>
#include <QStackedBarSeries>
#include <QStackedWidget>
#include <QTreeWidget>

#include <memory>

using penmoor::test::Child;
using penmoor::test::SampleWindow;

class TestPartChapterCharts : public QObject {
    Q_OBJECT

    std::unique_ptr<SampleWindow> sample;

    void Select(int nodeId)
    {
        auto* outline = sample->Outline();
        outline->setCurrentItem(
            penmoor::ui::FindOutlineItem(outline, sample->Window().Project().Outline.FindNodeById(nodeId)));
    }
    // Each bar's value and colour, in category order (one bar set per colour, stacked).
    QList<QPair<qreal, QColor>> Bars(const char* chartName) const
    {
        auto* view = Child<QChartView>(sample->Window(), chartName);
        auto* series = view ? qobject_cast<QStackedBarSeries*>(view->chart()->series().value(0)) : nullptr;
        if (!series)
            return {};
        QList<QPair<qreal, QColor>> bars(series->barSets().value(0)->count());
        for (QBarSet* set : series->barSets())
            for (int i = 0; i < set->count(); ++i)
                if (set->at(i) != 0)
                    bars[i] = {set->at(i), set->color()};
        return bars;
    }

  private Q_SLOTS:
    void init() { sample = std::make_unique<SampleWindow>(); }
    void cleanup() { sample.reset(); }

    void partChartsFollowTheSelector()
    {
        Select(4);
        auto* selector = Child<QComboBox>(sample->Window(), "cboPartChartSelector");
        QCOMPARE(selector->count(), 3);
        QCOMPARE(selector->currentIndex(), 0);
        const auto lengths = Bars("sysPartBar");
        QCOMPARE(lengths.size(), 2);
        QCOMPARE(lengths[0].second, QColor(0x00, 0x00, 0x80));
        QCOMPARE(lengths[1].second, QColor(0xFF, 0x00, 0x00));
        QCOMPARE(lengths[0].first + lengths[1].first, 436.0);  // the Part's total

        selector->setCurrentIndex(2);
        QCOMPARE(penmoor::test::ShownPage(sample->Window(), "pcPartCharts"), QStringLiteral("sysPartWarnings"));
        QCOMPARE(Bars("sysPartWarnings").size(), 5);
        // Showing another Part starts again at the first chart.
        Select(11);
        QCOMPARE(selector->currentIndex(), 0);
        QCOMPARE(penmoor::test::ShownPage(sample->Window(), "pcPartCharts"), QStringLiteral("sysPartBar"));
    }

    void chapterChartsHaveFourPagesAndTheMeanRatingColours()
    {
        Select(5);
        auto* selector = Child<QComboBox>(sample->Window(), "cboChapChartSelector");
        QCOMPARE(selector->count(), 4);
        selector->setCurrentIndex(3);
        const auto means = Bars("sysChapMean");
        QCOMPARE(means.size(), 4);
        QCOMPARE(means[0].second, QColor(0x00, 0x00, 0xFF));
        QCOMPARE(means[1].second, QColor(0x00, 0x80, 0x00));
        QCOMPARE(means[2].second, QColor(0x80, 0x00, 0x80));
        QCOMPARE(means[3].second, QColor(0xFF, 0x00, 0x00));
    }
};

PENMOOR_UI_TEST_MAIN(TestPartChapterCharts)
#include "tst_partchapter_charts.moc"
