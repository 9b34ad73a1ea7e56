/*
 * Finds the settings file by choosing the settings home from the environment and this program's
 * folder.
 */
#include "cli/CliSettings.h"

#include "core/platform/Process.h"
#include "core/storage/SettingsHome.h"

namespace penmoor::cli {

std::filesystem::path SettingsFile()
{
    return SettingsFileIn(ChooseSettingsHome(SettingsHomeInputsFromEnvironment(platform::ProgramFolder())));
}

}  // namespace penmoor::cli
