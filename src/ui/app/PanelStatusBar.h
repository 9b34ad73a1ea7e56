#pragma once
// A status bar of text panels with fixed widths, laid out left to right; the last panel takes
// what room is left. When the window is narrower than the panels, a panel set to give way shrinks
// first (down to a floor) so the last one keeps its width; past that the rightmost are cut off
// rather than forcing the window wider. A text longer than its panel is shown shortened with
// "…" (at the end unless the panel is set otherwise) and whole in the panel's tool tip;
// PanelText is always the whole text.

#include <QStatusBar>

#include <vector>

class QLabel;

namespace penmoor::ui {

class PanelStatusBar : public QStatusBar {
    Q_OBJECT
  public:
    PanelStatusBar(const std::vector<int>& widths, QWidget* parent = nullptr);

    int PanelCount() const { return static_cast<int>(panels_.size()); }
    QLabel* Panel(int index) const { return panels_.at(static_cast<std::size_t>(index)); }
    QString PanelText(int index) const;
    void SetPanelText(int index, const QString& text);
    void SetPanelAlignment(int index, Qt::Alignment alignment);
    // Where a text too long for the panel is shortened; paths keep both ends with Qt::ElideMiddle.
    void SetPanelElideMode(int index, Qt::TextElideMode mode);
    // The panel whose room is taken first when the bar is too narrow for every panel.
    void SetPanelGivesWay(int index);
    // Places a widget of the given width right after the panel; the panels after it move over
    // while it is visible.
    void AttachWidget(int afterPanel, QWidget* widget, int width);

  private:
    class PanelRow;
    friend class PanelRow;
    void ShowPanelText(std::size_t index);

    PanelRow* row_ = nullptr;
    std::vector<QLabel*> panels_;
    std::vector<QString> texts_;
    std::vector<Qt::TextElideMode> elideModes_;
};

}  // namespace penmoor::ui
