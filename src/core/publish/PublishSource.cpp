/*
 * Derives an export's Scenes and Export folders and its template tags from the project and
 * settings files, and checks that the Export folder exists.
 */
#include "core/publish/PublishSource.h"

#include "core/storage/IoError.h"
#include "core/storage/ProjectFiles.h"

#include <system_error>

namespace penmoor {

std::filesystem::path PublishSource::ScenesFolder() const
{
    return penmoor::ScenesFolder(projectFile);
}

std::filesystem::path PublishSource::ExportFolder() const
{
    return penmoor::ExportFolder(projectFile);
}

TemplateTags PublishSource::LoadTags() const
{
    return TemplateTags::Load(projectFile, settingsFile, header, wordTotal);
}

void RequireExportFolder(const std::filesystem::path& exportFolder)
{
    std::error_code error;
    // With the error_code overload a failed status check returns false instead of throwing, so any
    // failure becomes this IoError.
    if (!std::filesystem::is_directory(exportFolder, error))
        throw IoError(exportFolder, "The project has no Export folder");
}

}  // namespace penmoor
