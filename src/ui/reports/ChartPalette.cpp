/*
 * Takes a chart's background, title, legend, axis and grid colours from the application palette,
 * and hides the plot area's own background.
 */
#include "ui/reports/ChartPalette.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QChart>
#include <QLegend>
#include <QPalette>

namespace penmoor::ui {

void UseWindowPalette(QChart& chart)
{
    const QPalette palette = QApplication::palette();
    const QColor text = palette.color(QPalette::WindowText);
    QColor grid = palette.color(QPalette::Mid);
    chart.setBackgroundBrush(palette.brush(QPalette::Base));
    chart.setPlotAreaBackgroundVisible(false);
    chart.setTitleBrush(text);
    chart.legend()->setLabelColor(text);
    // Only axes already added are coloured, so call this after adding them.
    for (QAbstractAxis* axis : chart.axes()) {
        axis->setLabelsColor(text);
        axis->setTitleBrush(text);
        axis->setLinePenColor(grid);
        axis->setGridLineColor(grid);
    }
}

}  // namespace penmoor::ui
