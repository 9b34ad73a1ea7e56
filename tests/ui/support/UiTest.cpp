/*
 * Helpers that keep ui tests off the user's real folders. The settings home points PENMOOR_HOME at
 * its own temporary folder while it lives, the XDG folders are redirected once per program, and
 * the sample project is copied fresh into a test's folder. ReadBytes reads files whole for
 * byte-exact comparisons.
 */
#include "support/UiTest.h"

#include "core/storage/ProjectFiles.h"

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

void KeepOutOfTheHomeFolder()
{
    // Static, so the folder stays in place until the program exits, as long as anything may read
    // the XDG variables.
    static const QTemporaryDir folder;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        qputenv(name, (folder.path() + QLatin1Char('/') + QString::fromLatin1(name)).toUtf8());
}

std::filesystem::path CopySampleProject(const QTemporaryDir& folder)
{
    const std::filesystem::path copy = folder.path().toStdString();
    // The recursive copy brings the whole samples tree, including the Scenes folder beside the
    // project file.
    std::filesystem::copy(PENMOOR_SAMPLES, copy, std::filesystem::copy_options::recursive);
    const std::filesystem::path project = copy / "GullPoint.penmoorProj";
    std::filesystem::remove(LockFileName(project));
    return project;
}

std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace penmoor::test
