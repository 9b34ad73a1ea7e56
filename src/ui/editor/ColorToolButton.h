#pragma once
// A tool-bar button that shows a colour and drops down a palette: the standard colours, the
// "no colour" choice (automatic text colour, or no highlighting) and a colour dialog.

#include <QColor>
#include <QToolButton>

#include <functional>
#include <optional>

namespace penmoor::ui {

class ColorToolButton : public QToolButton {
    Q_OBJECT
  public:
    using IconMaker = std::function<QIcon(const std::optional<QColor>&)>;

    ColorToolButton(const QString& noColorCaption, IconMaker iconMaker, QWidget* parent = nullptr);

    // The colour shown; nothing is "no colour". Setting it emits nothing.
    std::optional<QColor> Color() const { return color_; }
    void SetColor(const std::optional<QColor>& color);

    // The colours the palette offers.
    static const QList<QColor>& StandardColors();

  Q_SIGNALS:
    // The author chose a colour (nothing: no colour).
    void ColorChosen(std::optional<QColor> color);

  private:
    void Choose(const std::optional<QColor>& color);

    IconMaker iconMaker_;
    std::optional<QColor> color_;
};

}  // namespace penmoor::ui
