#pragma once
// The settings file of every command: in the settings home the window uses (PENMOOR_HOME, else
// this program's folder when it is writable, else $XDG_CONFIG_HOME/penmoor).

#include <filesystem>

namespace penmoor::cli {

std::filesystem::path SettingsFile();

}  // namespace penmoor::cli
