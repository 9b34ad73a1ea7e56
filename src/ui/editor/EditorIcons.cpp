/*
 * Draws every editor tool-bar icon with QPainter on a 20 by 20 logical canvas through Draw, which
 * renders it once at 1x and once at 2x. Letter, Lines and ColorBar are shared pieces: Make picks a
 * drawing by Kind, and TextColor and BackColor add a colour bar under their glyph. Ink reads the
 * button text colour from the application palette when the icon is drawn. An icon made earlier
 * keeps the colour it had then.
 */
#include "ui/editor/EditorIcons.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

#include <functional>

namespace penmoor::ui::EditorIcons {
namespace {

constexpr int kSize = 20;

// Read at draw time, so only icons drawn after a palette change pick up the new colour.
QColor Ink()
{
    return QApplication::palette().color(QPalette::ButtonText);
}

// An icon drawn on a 20 x 20 canvas, at 1x and 2x.
QIcon Draw(const std::function<void(QPainter&)>& paint)
{
    // Both pixmaps have the same logical size because of the device pixel ratio, so the paint
    // function uses one set of 20 by 20 coordinates for both.
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        QPixmap pixmap(QSize(kSize, kSize) * ratio);
        // At ratio 2 the pixmap holds 40 by 40 pixels but paints as 20 by 20.
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        paint(painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void Letter(QPainter& painter, const QString& letter, bool bold, bool italic, bool underline, QRectF box)
{
    // Liberation Serif when it is installed; otherwise the serif style hint lets Qt choose another
    // serif font.
    QFont font(QStringLiteral("Liberation Serif"));
    font.setStyleHint(QFont::Serif);
    // Pixel size, not point size, so the letter fills the same part of the canvas whatever the
    // screen's DPI.
    font.setPixelSize(15);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    painter.setFont(font);
    painter.setPen(Ink());
    painter.drawText(box, Qt::AlignCenter, letter);
}

// Four lines of text set with the given alignment.
void Lines(QPainter& painter, Qt::Alignment alignment)
{
    painter.setPen(QPen(Ink(), 1.6, Qt::SolidLine, Qt::RoundCap));
    // Ragged widths so the alignment shows: centred, a line of 10 starts at 3 + (14 - 10) / 2 = 5;
    // right-aligned, it starts at 17 - 10 = 7.
    const qreal widths[] = {14, 10, 14, 8};
    for (int i = 0; i < 4; ++i) {
        // Justified lines all take the full width of 14.
        const qreal width = alignment == Qt::AlignJustify ? 14 : widths[i];
        qreal left = 3;
        if (alignment == Qt::AlignHCenter)
            left = 3 + (14 - width) / 2;
        else if (alignment == Qt::AlignRight)
            left = 17 - width;
        // The four lines sit at y 4.5, 8.3, 12.1 and 15.9.
        const qreal y = 4.5 + i * 3.8;
        painter.drawLine(QPointF(left, y), QPointF(left + width, y));
    }
}

void ColorBar(QPainter& painter, const std::optional<QColor>& color)
{
    // The bar spans y 15.5 to 19, along the bottom of the 20-pixel canvas under the glyph.
    const QRectF bar(2, 15.5, 16, 3.5);
    if (color) {
        painter.fillRect(bar, *color);
        // A faint outline keeps pale colours such as white visible against the button.
        painter.setPen(QPen(QColor(0, 0, 0, 70), 0.8));
        painter.drawRect(bar);
    } else {
        // No colour is shown as an empty dotted frame.
        painter.setPen(QPen(Ink(), 0.8, Qt::DotLine));
        painter.drawRect(bar);
    }
}

}  // namespace

QIcon Make(Kind kind)
{
    switch (kind) {
    case Kind::Bold:
        return Draw(
            [](QPainter& p) { Letter(p, QStringLiteral("B"), true, false, false, QRectF(0, 0, kSize, kSize)); });
    case Kind::Italic:
        return Draw(
            [](QPainter& p) { Letter(p, QStringLiteral("I"), false, true, false, QRectF(0, 0, kSize, kSize)); });
    case Kind::Underline:
        return Draw(
            [](QPainter& p) { Letter(p, QStringLiteral("U"), false, false, true, QRectF(0, -1, kSize, kSize)); });
    case Kind::AlignLeft:
        return Draw([](QPainter& p) { Lines(p, Qt::AlignLeft); });
    case Kind::AlignCenter:
        return Draw([](QPainter& p) { Lines(p, Qt::AlignHCenter); });
    case Kind::AlignRight:
        return Draw([](QPainter& p) { Lines(p, Qt::AlignRight); });
    case Kind::Justify:
        return Draw([](QPainter& p) { Lines(p, Qt::AlignJustify); });
    case Kind::Bullets:
        return Draw([](QPainter& p) {
            for (int i = 0; i < 3; ++i) {
                // Three bullets at y 4.5, 10 and 15.5.
                const qreal y = 4.5 + i * 5.5;
                p.setPen(Qt::NoPen);
                p.setBrush(Ink());
                p.drawEllipse(QPointF(4, y), 1.8, 1.8);
                p.setPen(QPen(Ink(), 1.6, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(8, y), QPointF(17, y));
            }
        });
    case Kind::Properties:
        return Draw([](QPainter& p) {
            p.setPen(QPen(Ink(), 1.3));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(2.5, 3.5, 15, 13), 1.5, 1.5);
            // The translucent band across the lower part of the frame shows as a filled panel.
            p.fillRect(QRectF(2.5, 11, 15, 5.5), QColor(74, 121, 186, 150));
            p.drawLine(QPointF(2.5, 11), QPointF(17.5, 11));
        });
    case Kind::StartEdit:
        return Draw([](QPainter& p) {
            p.setPen(QPen(Ink(), 1.3));
            p.drawRect(QRectF(3, 2.5, 10, 14));
            p.setPen(QPen(QColor(46, 125, 50), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // A green arrow pointing out of the page to the upper right.
            p.drawLine(QPointF(9, 12), QPointF(17, 4));
            p.drawPolyline(QPolygonF({QPointF(12, 4), QPointF(17, 4), QPointF(17, 9)}));
        });
    case Kind::StopEdit:
        return Draw([](QPainter& p) {
            p.setPen(QPen(Ink(), 1.3));
            p.drawRect(QRectF(3, 2.5, 10, 14));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(198, 40, 40));
            // A red stop square over the page's lower right corner.
            p.drawRoundedRect(QRectF(10, 10, 8, 8), 1.5, 1.5);
        });
    case Kind::Timer:
        return Draw([](QPainter& p) {
            p.setPen(QPen(Ink(), 1.4));
            p.drawEllipse(QPointF(10, 11), 7, 7);
            p.drawLine(QPointF(10, 11), QPointF(10, 6.5));
            p.drawLine(QPointF(10, 11), QPointF(13, 12.5));
            p.drawLine(QPointF(8, 2.5), QPointF(12, 2.5));
        });
    case Kind::Zoom:
        return Draw([](QPainter& p) {
            p.setPen(QPen(Ink(), 1.6, Qt::SolidLine, Qt::RoundCap));
            p.drawEllipse(QPointF(8.5, 8.5), 5.5, 5.5);
            p.setPen(QPen(Ink(), 2.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(12.7, 12.7), QPointF(17.5, 17.5));
        });
    case Kind::EditStyles:
        return Draw([](QPainter& p) {
            // The "A" is squeezed into the upper left so the green plus fits beside it.
            Letter(p, QStringLiteral("A"), true, false, false, QRectF(-3, -2, 16, 18));
            p.setPen(QPen(QColor(46, 125, 50), 2.0, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(15, 11), QPointF(15, 19));
            p.drawLine(QPointF(11, 15), QPointF(19, 15));
        });
    }
    // Reached only for a value outside the enum; an empty icon is returned.
    return {};
}

QIcon TextColor(const std::optional<QColor>& color)
{
    return Draw([&](QPainter& p) {
        // The letter uses only the top 17 pixels so it stays above the colour bar.
        Letter(p, QStringLiteral("A"), true, false, false, QRectF(0, -2, kSize, 17));
        ColorBar(p, color);
    });
}

QIcon BackColor(const std::optional<QColor>& color)
{
    return Draw([&](QPainter& p) {
        // A highlighter pen.
        QPainterPath pen;
        // A slanted quadrilateral for the pen's body, with a short stroke from its lower end for
        // the tip.
        pen.moveTo(6, 12);
        pen.lineTo(12, 3);
        pen.lineTo(16, 6);
        pen.lineTo(10, 14.5);
        pen.closeSubpath();
        p.setPen(QPen(Ink(), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(pen);
        p.drawLine(QPointF(6, 12), QPointF(4.5, 14.5));
        ColorBar(p, color);
    });
}

QIcon Swatch(const QColor& color, int size)
{
    // A single 1x pixmap, since a flat square needs no 2x copy.
    QPixmap pixmap(size, size);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0, 0, 0, 90));
    // size - 1 keeps the outline inside the pixmap: at 14 it runs from 0 to 13.
    painter.drawRect(0, 0, size - 1, size - 1);
    return QIcon(pixmap);
}

}  // namespace penmoor::ui::EditorIcons
