/*
 * Runs epubcheck under Java for tests, each run under a ScopedProgramHome. Its constructor points
 * HOME and the three XDG folder variables at folders inside its TempFolder, and its destructor
 * sets them back or unsets them. Java is probed once per process with -version. Epubcheck returns
 * the report file's contents, or nothing when the jar or a working Java is missing.
 */
#include "support/OutsidePrograms.h"

#include "core/platform/ExternalProgram.h"
#include "core/publish/EbookConversion.h"

#include <cstdlib>

namespace penmoor::test {
namespace {

constexpr const char* kEpubcheckJar = "/usr/share/java/epubcheck.jar";

std::optional<std::string> Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// Java, when it is installed and runs.
std::optional<std::filesystem::path> WorkingJava()
{
    // A function-local static, so java -version runs at most once per process; a failed probe is
    // kept too, and later calls return nothing without trying again.
    static const std::optional<std::filesystem::path> java = []() -> std::optional<std::filesystem::path> {
        const auto found = FindProgramOnPath("java");
        if (!found)
            return std::nullopt;
        const ScopedProgramHome home;
        if (platform::RunProgram(*found, {"-version"}, home.Path() / "version.txt") != 0)
            return std::nullopt;
        return found;
    }();
    return java;
}

}  // namespace

ScopedProgramHome::ScopedProgramHome()
{
    const std::pair<const char*, const char*> folders[] = {
        {"HOME", "home"}, {"XDG_CONFIG_HOME", "config"}, {"XDG_CACHE_HOME", "cache"}, {"XDG_DATA_HOME", "data"}};
    for (const auto& [name, folder] : folders) {
        // The old value, or nothing when it was unset, is saved before it is overwritten, so the
        // destructor can restore or unset each variable.
        saved_.emplace_back(name, Environment(name));
        std::filesystem::create_directory(folder_ / folder);
        ::setenv(name, (folder_ / folder).c_str(), 1);
    }
}

ScopedProgramHome::~ScopedProgramHome()
{
    for (const auto& [name, value] : saved_) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
}

bool EpubcheckInstalled()
{
    return std::filesystem::exists(kEpubcheckJar) && WorkingJava();
}

std::optional<std::string> Epubcheck(const std::filesystem::path& epub)
{
    if (!EpubcheckInstalled())
        return std::nullopt;
    const auto java = WorkingJava();
    const ScopedProgramHome home;
    const auto report = home.Path() / "epubcheck.txt";
    // Java's user.home property is pointed at the scoped home too; the result of RunProgram is not
    // checked, and the report file is read either way.
    platform::RunProgram(
        *java, {"-Duser.home=" + (home.Path() / "home").string(), "-jar", kEpubcheckJar, epub.string()}, report);
    return ReadFile(report);
}

}  // namespace penmoor::test
