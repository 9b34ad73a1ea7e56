/*
 * A status bar whose single PanelRow child places every panel by hand. The bar keeps each panel's
 * whole text and elide mode; PanelRow's Relayout sets the panels' and attached widgets' geometry
 * left to right and calls back ShowPanelText for each panel so the text shown fits its new width.
 * Relayout runs when the row is resized, when an attached widget is shown or hidden, and after a
 * giving-way or attachment change.
 */
#include "ui/app/PanelStatusBar.h"

#include <QLabel>
#include <QResizeEvent>

#include <optional>

namespace penmoor::ui {

// Places the panels by their widths; a layout would make their sum the window's minimum width.
class PanelStatusBar::PanelRow : public QWidget {
  public:
    PanelRow(std::vector<int> widths, PanelStatusBar* bar) : QWidget(bar), bar_(bar), widths_(std::move(widths))
    {
        for (std::size_t i = 0; i < widths_.size(); ++i) {
            auto* panel = new QLabel(this);
            panel->setObjectName(QStringLiteral("sbarPanel%1").arg(i));
            panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
            panel->setContentsMargins(4, 0, 4, 0);
            panel->setTextFormat(Qt::PlainText);
            labels.push_back(panel);
        }
    }

    std::vector<QLabel*> labels;
    // An attached widget takes width pixels after panel afterPanel, and only while it is visible.
    struct Attached {
        std::size_t afterPanel;
        QWidget* widget;
        int width;
    };
    std::vector<Attached> attached;
    std::optional<std::size_t> givesWay;

    void Relayout()
    {
        // With widths 200, 150, 300 and a 500 px row, shortfall is 150; if panel 1 gives way it
        // becomes max(min(150, 100), 0) = 100, and the last panel keeps 300 px from x = 300, its
        // last 100 px cut off.
        const int shortfall = std::max(0, WantedWidth() - this->width());
        int x = 0;
        for (std::size_t i = 0; i < widths_.size(); ++i) {
            const bool last = i + 1 == widths_.size();
            // The last panel takes the rest of the row but never less than its own width.
            int width = last ? std::max(widths_[i], this->width() - x) : widths_[i];
            // Compares against the optional, so this holds only when a panel was set and is this
            // one; the last panel never shrinks.
            if (i == givesWay && !last)
                width = std::max(std::min(width, kNarrowestGivingWay), width - shortfall);
            labels[i]->setGeometry(x, 0, width, height());
            x += width;
            // Called after the geometry is set so the elision uses the new width.
            bar_->ShowPanelText(i);
            for (const Attached& extra : attached) {
                if (extra.afterPanel != i || extra.widget->isHidden())
                    continue;
                // Inset 2 px at each side and 3 px top and bottom inside its slot.
                extra.widget->setGeometry(x + 2, 3, extra.width - 4, height() - 6);
                x += extra.width;
            }
        }
    }

    // The panels' widths and the visible attached widgets'.
    int WantedWidth() const
    {
        int total = 0;
        for (int width : widths_)
            total += width;
        for (const Attached& extra : attached)
            if (!extra.widget->isHidden())
                total += extra.width;
        return total;
    }

    // The hint asks for every width, while the minimum width of 0 lets the window be narrower than
    // the panels.
    QSize sizeHint() const override { return {WantedWidth(), minimumSizeHint().height()}; }

    QSize minimumSizeHint() const override
    {
        int height = fontMetrics().height() + 6;
        return {0, height};
    }

  protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        Relayout();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter is installed on attached widgets, whose showing or hiding changes WantedWidth
        // and the positions after them.
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            Relayout();
        return QWidget::eventFilter(watched, event);
    }

  private:
    static constexpr int kNarrowestGivingWay = 100;
    PanelStatusBar* bar_;
    std::vector<int> widths_;
};

PanelStatusBar::PanelStatusBar(const std::vector<int>& widths, QWidget* parent) : QStatusBar(parent)
{
    // The row is a child of the bar; panels_ copies its label pointers, with empty texts and right
    // elision to start.
    auto* row = new PanelRow(widths, this);
    row_ = row;
    panels_ = row->labels;
    texts_.resize(panels_.size());
    elideModes_.resize(panels_.size(), Qt::ElideRight);
    // Stretch 1 lets the row fill the bar's width.
    addWidget(row, 1);
}

QString PanelStatusBar::PanelText(int index) const
{
    // at throws for an index out of range; ShowPanelText indexes unchecked.
    return texts_.at(static_cast<std::size_t>(index));
}

void PanelStatusBar::SetPanelText(int index, const QString& text)
{
    texts_.at(static_cast<std::size_t>(index)) = text;
    ShowPanelText(static_cast<std::size_t>(index));
}

void PanelStatusBar::ShowPanelText(std::size_t index)
{
    QLabel* panel = panels_[index];
    const QString& text = texts_[index];
    const int room = panel->contentsRect().width();
    // contentsRect leaves out the frame and the 4 px side margins, so the elided text fits inside
    // them.
    const QString shown = panel->fontMetrics().elidedText(text, elideModes_[index], room);
    panel->setText(shown);
    // Empty when the whole text fits, otherwise the whole text.
    panel->setToolTip(shown == text ? QString() : text);
}

void PanelStatusBar::SetPanelElideMode(int index, Qt::TextElideMode mode)
{
    elideModes_.at(static_cast<std::size_t>(index)) = mode;
    ShowPanelText(static_cast<std::size_t>(index));
}

void PanelStatusBar::SetPanelGivesWay(int index)
{
    // A single index is kept, so a later call replaces the earlier panel.
    row_->givesWay = static_cast<std::size_t>(index);
    row_->Relayout();
}

void PanelStatusBar::AttachWidget(int afterPanel, QWidget* widget, int width)
{
    // Reparented to the row, which owns it from then on.
    widget->setParent(row_);
    row_->attached.push_back({static_cast<std::size_t>(afterPanel), widget, width});
    widget->installEventFilter(row_);
    row_->Relayout();
}

void PanelStatusBar::SetPanelAlignment(int index, Qt::Alignment alignment)
{
    // AlignVCenter is always added, whatever the caller passes.
    Panel(index)->setAlignment(alignment | Qt::AlignVCenter);
}

}  // namespace penmoor::ui
