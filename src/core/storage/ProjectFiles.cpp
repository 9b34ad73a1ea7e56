/*
 * Derives the paths that belong to a project from its file's path. It removes the hidden
 * temporaries that interrupted atomic writes left beside those files, and it creates the project's
 * folders. Folder paths go through ProjectFolder, so a relative project path is first made
 * absolute against the current directory.
 */
#include "core/storage/ProjectFiles.h"

#include "core/platform/Files.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace penmoor {
namespace {

// Appends to the whole name instead of replacing the extension: Book.penmoorProj gives
// Book.penmoorProj.lock.
std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix)
{
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// "RTF" + digits + ".rtf": the name of a scene document.
bool IsSceneDocumentName(std::string_view name)
{
    constexpr std::string_view kPrefix = "RTF", kSuffix = ".rtf";
    // The size test demands at least one digit: RTF12.rtf passes, while RTF.rtf and lower-case
    // rtf12.rtf do not.
    if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) || !name.ends_with(kSuffix))
        return false;
    const std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

template <class IsOurs> int RemoveTemporariesIn(const std::filesystem::path& folder, IsOurs isOurs)
{
    int removed = 0;
    std::error_code error;
    // A folder that is missing or cannot be listed removes nothing; a listing error stops the
    // walk.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const auto target = platform::TemporaryTargetOf(name);
        std::error_code ignored;
        // Only names that TemporaryTargetOf maps to a target, and only targets that isOurs
        // accepts, are touched. is_regular_file follows links, so links are kept out by the
        // separate is_symlink test; a removal that fails is not counted.
        if (!target || !isOurs(*target) || !it->is_regular_file(ignored) || it->is_symlink(ignored))
            continue;
        if (std::filesystem::remove(it->path(), ignored))
            ++removed;
    }
    return removed;
}

}  // namespace

std::filesystem::path LockFileName(const std::filesystem::path& projectFile)
{
    return WithSuffix(projectFile, ".lock");
}

std::filesystem::path RecoveryFileName(const std::filesystem::path& projectFile)
{
    return WithSuffix(projectFile, ".bak");
}

std::filesystem::path NotesFileName(const std::filesystem::path& projectFile)
{
    // Book.penmoorProj gives Book.penmoorNotes in the same folder.
    return std::filesystem::path(projectFile).replace_extension(".penmoorNotes");
}

std::filesystem::path ProjectFolder(const std::filesystem::path& projectFile)
{
    return std::filesystem::absolute(projectFile).parent_path();
}

std::filesystem::path ScenesFolder(const std::filesystem::path& projectFile)
{
    return ProjectFolder(projectFile) / "Scenes";
}

std::filesystem::path ExportFolder(const std::filesystem::path& projectFile)
{
    return ProjectFolder(projectFile) / "Export";
}

std::filesystem::path MediaFolder(const std::filesystem::path& projectFile)
{
    return ProjectFolder(projectFile) / "Media";
}

int RemoveStaleTemporaries(const std::filesystem::path& projectFile)
{
    // A temporary in the project folder is ours only when it stands for one of these three exact
    // file names; in Scenes it is ours when its target is any name shaped like a scene document.
    const std::string ours[] = {projectFile.filename().string(), NotesFileName(projectFile).filename().string(),
                                RecoveryFileName(projectFile).filename().string()};
    int removed = RemoveTemporariesIn(ProjectFolder(projectFile), [&ours](const std::string& target) {
        return std::find(std::begin(ours), std::end(ours), target) != std::end(ours);
    });
    removed += RemoveTemporariesIn(ScenesFolder(projectFile), IsSceneDocumentName);
    return removed;
}

void CreateProjectFolders(const std::filesystem::path& projectFolder)
{
    for (const char* name : {"Scenes", "Export", "Media"}) {
        const std::filesystem::path folder = projectFolder / name;
        std::error_code error;
        // create_directories leaves an existing folder alone. When a plain file has the name,
        // is_directory is false even if no error came back, hence the second test; the first
        // failure throws, so the folders after it are not created.
        std::filesystem::create_directories(folder, error);
        if (error || !std::filesystem::is_directory(folder))
            throw IoError(folder, "Cannot create folder (" + (error ? error.message() : "a file has that name") + ")");
    }
}

}  // namespace penmoor
