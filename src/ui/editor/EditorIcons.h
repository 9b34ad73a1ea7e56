#pragma once
// The icons of the editor's tool bars, drawn rather than loaded, so that they follow the
// palette and stay sharp at any scale.

#include <QColor>
#include <QIcon>

#include <optional>

namespace penmoor::ui::EditorIcons {

enum class Kind {
    Bold,
    Italic,
    Underline,
    AlignLeft,
    AlignCenter,
    AlignRight,
    Justify,
    Bullets,
    Properties,
    StartEdit,
    StopEdit,
    Timer,
    Zoom,
    EditStyles,
};

QIcon Make(Kind kind);

// "A" over a bar of the text colour; nothing is the automatic colour.
QIcon TextColor(const std::optional<QColor>& color);
// A marker over a bar of the background colour; nothing is no background.
QIcon BackColor(const std::optional<QColor>& color);
// A square swatch of the colour for colour lists.
QIcon Swatch(const QColor& color, int size = 16);

}  // namespace penmoor::ui::EditorIcons
