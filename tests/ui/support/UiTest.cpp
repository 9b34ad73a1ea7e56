#include "support/UiTest.h"

namespace penmoor::test {

TemporarySettingsHome::TemporarySettingsHome()
{
    qputenv("PENMOOR_HOME", folder_.path().toUtf8());
}

TemporarySettingsHome::~TemporarySettingsHome()
{
    qunsetenv("PENMOOR_HOME");
}

std::filesystem::path TemporarySettingsHome::SettingsFile() const
{
    return std::filesystem::path(folder_.path().toStdString()) / "penmoor.settings";
}

}  // namespace penmoor::test
