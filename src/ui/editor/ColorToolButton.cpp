/*
 * A tool button whose instant popup holds a no-colour action, a grid of the 24 standard swatches
 * and a "More Colours..." entry that opens QColorDialog. Every route in the menu ends in Choose,
 * which redraws the icon through the injected icon maker and emits ColorChosen. SetColor alone
 * only redraws, so code can show a colour without looking like the author's choice.
 */
#include "ui/editor/ColorToolButton.h"

#include "ui/editor/EditorIcons.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QMenu>
#include <QWidgetAction>

namespace penmoor::ui {

const QList<QColor>& ColorToolButton::StandardColors()
{
    static const QList<QColor> colors = {
        QColor(0x00, 0x00, 0x00), QColor(0x44, 0x44, 0x44), QColor(0x80, 0x80, 0x80), QColor(0xc0, 0xc0, 0xc0),
        QColor(0xff, 0xff, 0xff), QColor(0x80, 0x00, 0x00), QColor(0xff, 0x00, 0x00), QColor(0xff, 0x80, 0x00),
        QColor(0xff, 0xff, 0x00), QColor(0x80, 0x80, 0x00), QColor(0x00, 0x80, 0x00), QColor(0x00, 0xff, 0x00),
        QColor(0x00, 0x80, 0x80), QColor(0x00, 0xff, 0xff), QColor(0x00, 0x00, 0x80), QColor(0x00, 0x00, 0xff),
        QColor(0x80, 0x00, 0x80), QColor(0xff, 0x00, 0xff), QColor(0x99, 0x66, 0x33), QColor(0xff, 0xcc, 0x99),
        QColor(0xcc, 0xff, 0xcc), QColor(0xcc, 0xff, 0xff), QColor(0x99, 0xcc, 0xff), QColor(0xff, 0xcc, 0xff),
    };
    return colors;
}

ColorToolButton::ColorToolButton(const QString& noColorCaption, IconMaker iconMaker, QWidget* parent)
    : QToolButton(parent), iconMaker_(std::move(iconMaker))
{
    setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(this);
    QAction* none = menu->addAction(noColorCaption);
    none->setObjectName(QStringLiteral("noColor"));
    // nullopt is the no-colour choice, passed on as is in ColorChosen.
    connect(none, &QAction::triggered, this, [this] { Choose(std::nullopt); });

    auto* grid = new QWidget(menu);
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(3);
    const QList<QColor>& colors = StandardColors();
    for (int i = 0; i < colors.size(); ++i) {
        auto* swatch = new QToolButton(grid);
        swatch->setAutoRaise(true);
        swatch->setIcon(EditorIcons::Swatch(colors[i], 14));
        swatch->setIconSize(QSize(14, 14));
        swatch->setToolTip(colors[i].name());
        const QColor color = colors[i];
        // The swatch sits in a widget action, so its click does not close the menu; it is closed
        // by hand before the choice is made.
        connect(swatch, &QToolButton::clicked, this, [this, menu, color] {
            menu->close();
            Choose(color);
        });
        // Eight swatches per row: colour 10 goes to row 1, column 2, and the 24 colours fill three
        // rows.
        layout->addWidget(swatch, i / 8, i % 8);
    }
    auto* gridAction = new QWidgetAction(menu);
    gridAction->setDefaultWidget(grid);
    menu->addAction(gridAction);

    QAction* more = menu->addAction(tr("More Colours..."));
    connect(more, &QAction::triggered, this, [this] {
        // The dialog opens on the current colour, or black for no colour; a cancelled dialog gives
        // an invalid colour and nothing changes.
        const QColor chosen = QColorDialog::getColor(color_.value_or(Qt::black), this, tr("Colour"));
        if (chosen.isValid())
            Choose(chosen);
    });
    setMenu(menu);
    // color_ is already nullopt here, but the icon is still null, so this call draws the first
    // icon.
    SetColor(std::nullopt);
}

void ColorToolButton::SetColor(const std::optional<QColor>& color)
{
    // Skips the redraw only when the colour is the same and an icon already exists, so the first
    // call always draws.
    if (color == color_ && !icon().isNull())
        return;
    color_ = color;
    setIcon(iconMaker_(color_));
}

void ColorToolButton::Choose(const std::optional<QColor>& color)
{
    SetColor(color);
    Q_EMIT ColorChosen(color);
}

}  // namespace penmoor::ui
