#include "core/storage/ProjectFiles.h"

#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"

namespace penmoor {
namespace {

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix)
{
    std::filesystem::path result = file;
    result += suffix;
    return result;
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

void CreateProjectFolders(const std::filesystem::path& projectFolder)
{
    for (const char* name : {"Scenes", "Export", "Media"}) {
        const std::filesystem::path folder = projectFolder / name;
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error || !std::filesystem::is_directory(folder))
            throw IoError(folder, "Cannot create folder (" + (error ? error.message() : "a file has that name") + ")");
    }
}

void WriteRecoveryCopy(const std::filesystem::path& projectFile)
{
    const auto bytes = ReadWholeFile(projectFile);
    if (!bytes)
        throw IoError(projectFile, "Cannot copy the project file (it no longer exists)");
    WriteFileAtomically(RecoveryFileName(projectFile), *bytes);
}

}  // namespace penmoor
