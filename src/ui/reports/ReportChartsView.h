#pragma once
// The bar charts of a Part or Chapter page: a selector (a combo box) that switches a stack of
// chart pages, one chart per entry. Charts are drawn when their page is shown, so a page with
// many bars costs only for the chart the author looks at.

#include "core/reports/ReportCharts.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QStackedWidget;

namespace penmoor::ui {

class ReportChartsView : public QWidget {
    Q_OBJECT
  public:
    // selectorName and stackName are the object names of the combo box and the page stack.
    ReportChartsView(const QString& selectorName, const QString& stackName, QWidget* parent = nullptr);

    // Replaces the charts; the selector and the stack go back to their first entry.
    void SetCharts(std::vector<ReportChart> charts);
    const std::vector<ReportChart>& Charts() const { return charts_; }

  public Q_SLOTS:
    // The chosen entry's chart is shown; with no entry chosen nothing changes.
    void SelectorChange(int index);

  private:
    void DrawChart(int index);

    QComboBox* selector_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    std::vector<ReportChart> charts_;
    std::vector<bool> drawn_;
};

}  // namespace penmoor::ui
