/*
 * Works out where the settings live. SettingsHomeInputsFromEnvironment gathers the environment and
 * program folder into a struct. ChooseSettingsHome picks a folder from that struct in a fixed
 * order of preference, so callers can also build the inputs by hand. SettingsFileIn names the file
 * in that folder, and CreateSettingsHome makes the folder before anything is written there.
 */
#include "core/storage/SettingsHome.h"

#include "core/platform/Files.h"
#include "core/platform/Process.h"
#include "core/storage/IoError.h"

#include <cstdlib>
#include <system_error>

namespace penmoor {
namespace {

std::string Environment(const char* name)
{
    // getenv gives null for an unset variable; unset and empty both become "", which the chooser
    // treats alike.
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

SettingsHomeInputs SettingsHomeInputsFromEnvironment(const std::filesystem::path& programFolder)
{
    std::string home = Environment("HOME");
    // An empty HOME falls back to the account's home folder as the platform reports it.
    if (home.empty())
        home = platform::AccountHomeFolder().string();
    return {Environment("PENMOOR_HOME"), programFolder, Environment("XDG_CONFIG_HOME"), home};
}

std::filesystem::path ChooseSettingsHome(const SettingsHomeInputs& inputs)
{
    if (!inputs.penmoorHome.empty())
        return inputs.penmoorHome;
    if (platform::IsWritableFolder(inputs.programFolder))
        return inputs.programFolder;
    // A relative XDG_CONFIG_HOME is invalid by the base-directory rules and is ignored.
    if (!inputs.xdgConfigHome.empty() && std::filesystem::path(inputs.xdgConfigHome).is_absolute())
        return std::filesystem::path(inputs.xdgConfigHome) / "penmoor";
    if (!inputs.home.empty())
        return std::filesystem::path(inputs.home) / ".config" / "penmoor";
    // Last resort, when no other input gives a folder; temp_directory_path throws filesystem_error
    // when it cannot find one.
    return std::filesystem::temp_directory_path() / "penmoor";
}

std::filesystem::path SettingsFileIn(const std::filesystem::path& settingsHome)
{
    return settingsHome / "penmoor.settings";
}

void CreateSettingsHome(const std::filesystem::path& settingsHome)
{
    std::error_code error;
    std::filesystem::create_directories(settingsHome, error);
    if (error)
        throw IoError(settingsHome, "Cannot create folder (" + error.message() + ")");
    // An existing path that is not a folder is caught here rather than failing later when the
    // settings file is written.
    if (!std::filesystem::is_directory(settingsHome, error))
        throw IoError(settingsHome, "Cannot create folder (a file of that name exists)");
}

}  // namespace penmoor
