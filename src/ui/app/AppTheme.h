#pragma once
// The window's colours: Light (the platform's own look), Dark (Fusion with a dark palette), or
// System (dark when the platform's palette is dark). Applied to the whole application at once.

#include <string>

namespace penmoor::ui {

// Applies the theme the settings name; an unknown name is Light.
void ApplyTheme(const std::string& name);
// Whether the dark palette is in use now.
bool DarkThemeShown();

}  // namespace penmoor::ui
