/*
 * Switches the whole application between the look it started with and Fusion with a dark palette.
 * Start captures the starting style name and palette on its first call, which ApplyTheme always
 * makes before changing anything, so the saved look is the platform's own. A flag records which
 * look is in place, so asking for the one already shown does nothing.
 */
#include "ui/app/AppTheme.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <optional>

namespace penmoor::ui {
namespace {

// The look the application started with, restored by the Light theme.
struct StartLook {
    QString style;
    QPalette palette;
};

const StartLook& Start()
{
    // A function-local static, set on the first call only; the application object and its style
    // must exist by then.
    static const StartLook look{QApplication::style()->name(), QApplication::palette()};
    return look;
}

// False at start, matching the look the application begins with, so a first request for Light
// changes nothing.
bool dark = false;

QPalette DarkPalette()
{
    const QColor window(0x2b, 0x2d, 0x30);
    const QColor base(0x1e, 0x1f, 0x22);
    const QColor text(0xe6, 0xe6, 0xe6);
    const QColor disabled(0x7f, 0x7f, 0x7f);
    const QColor highlight(0x3d, 0x7a, 0xc6);
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, disabled);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::red);
    palette.setColor(QPalette::Link, QColor(0x6c, 0xb4, 0xff));
    palette.setColor(QPalette::LinkVisited, QColor(0xb4, 0x8c, 0xff));
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Light, window.lighter(150));
    palette.setColor(QPalette::Midlight, window.lighter(125));
    palette.setColor(QPalette::Mid, window.darker(120));
    palette.setColor(QPalette::Dark, window.darker(150));
    palette.setColor(QPalette::Shadow, Qt::black);
    // Disabled text in all three text roles is greyed, and a disabled field's base takes the
    // window colour so it stands out less.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    return palette;
}

bool StartedDark()
{
    // Judged on the palette saved at start, not the current one, so System keeps following the
    // platform after Dark has replaced the palette; lightness runs 0 to 255 and below 128 counts
    // as dark.
    return Start().palette.color(QPalette::Window).lightness() < 128;
}

}  // namespace

void ApplyTheme(const std::string& name)
{
    Start();  // remembered before anything changes it
    // "Light" and any unknown name both give false here.
    const bool wantDark = name == "Dark" || (name == "System" && StartedDark());
    if (wantDark == dark)
        return;
    dark = wantDark;
    if (dark) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(DarkPalette());
    } else {
        QApplication::setStyle(QStyleFactory::create(Start().style));
        QApplication::setPalette(Start().palette);
    }
}

bool DarkThemeShown()
{
    return dark;
}

}  // namespace penmoor::ui
