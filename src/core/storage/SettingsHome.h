#pragma once
// The settings home: the folder that holds the settings file and the Templates and Boilerplates
// folders. Chosen, in this order: the folder named by PENMOOR_HOME; the program's own folder when
// it is writable (a portable or build-tree install); $XDG_CONFIG_HOME/penmoor, by default
// ~/.config/penmoor.

#include <filesystem>
#include <optional>
#include <string>

namespace penmoor {

// What the choice depends on; empty texts count as unset.
struct SettingsHomeInputs {
    std::string penmoorHome;  // PENMOOR_HOME
    std::filesystem::path programFolder;
    std::string xdgConfigHome;  // XDG_CONFIG_HOME
    std::string home;           // HOME
};

// The inputs from the process environment, with the program's folder given by the caller.
SettingsHomeInputs SettingsHomeInputsFromEnvironment(const std::filesystem::path& programFolder);

// Picks the folder. Does not create it.
std::filesystem::path ChooseSettingsHome(const SettingsHomeInputs& inputs);

// The settings file in a settings home.
std::filesystem::path SettingsFileIn(const std::filesystem::path& settingsHome);

// Creates the settings home with its parents when missing; throws IoError when it cannot.
void CreateSettingsHome(const std::filesystem::path& settingsHome);

}  // namespace penmoor
