#pragma once
// What every export reads: the open project's file, header and outline, the settings file (global
// variables, categories) and the settings that change an export's output.

#include "core/outline/OutlineTree.h"
#include "core/publish/TemplateTags.h"
#include "core/storage/TProjectFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>

namespace penmoor {

struct PublishSource {
    std::filesystem::path projectFile;
    const TProjectFile& header;
    const OutlineTree& outline;
    std::filesystem::path settingsFile;  // may be empty: no global variables, no categories
    bool includeWarnTag = true;          // Project/IncludeWarnTag
    std::int32_t wordTotal = 0;          // the project's word total, for $ProjWordCount$

    std::filesystem::path ScenesFolder() const;
    std::filesystem::path ExportFolder() const;
    // The tags as they stand now (variables and categories are read afresh).
    TemplateTags LoadTags() const;
};

// Called once per node of a long export: position among count. The window moves its progress bar
// and lets pending events run.
using PublishProgress = std::function<void(std::size_t position, std::size_t count)>;

// Throws IoError when the project has no Export folder: exports never create it.
void RequireExportFolder(const std::filesystem::path& exportFolder);

}  // namespace penmoor
