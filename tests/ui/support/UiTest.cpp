#include "support/UiTest.h"

#include <fstream>
#include <iterator>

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

std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace penmoor::test
