#pragma once
// Shows a hit found outside the scene editor: the tab pages that hold the text box are brought
// to the front and the match is selected in the box. A match is given in bytes of the UTF-8 line
// it was found in: a one-line box (QLineEdit, an editable QComboBox) holds line 0, a memo
// (QPlainTextEdit) one line per paragraph.

#include "core/search/TextPattern.h"

#include <cstddef>

class QWidget;

namespace penmoor::ui {

// False when the box is of another kind or no longer holds the line.
bool SelectMatchIn(QWidget* box, std::size_t line, TextMatch match);

}  // namespace penmoor::ui
