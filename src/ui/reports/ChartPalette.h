#pragma once
// Charts drawn in the window's colours: the background, titles, legend, axes and grid lines take
// the current palette, so that a chart reads as well in the dark theme as in the light one. Bar
// colours are the chart's own and stay.

class QChart;

namespace penmoor::ui {

void UseWindowPalette(QChart& chart);

}  // namespace penmoor::ui
