#pragma once
// Whether a folder already belongs to another book. Two project files in one folder would share
// its Scenes folder: scene documents are named by node ID, so the second book's new scenes would
// open and overwrite the first book's documents. New projects, projects made from a template and
// Save As therefore only go into a folder that holds no other book.

#include <filesystem>
#include <optional>
#include <string>

namespace penmoor {

// Why the folder cannot take the project file `target` (a full path whose folder is checked), or
// nothing when it can. The folder is taken when it holds another project file, or a Scenes folder
// with scene documents that do not belong to `target` itself (saving a project again in its own
// folder is fine: pass the open project's file as `current`).
std::optional<std::string> FolderTakenReason(const std::filesystem::path& target,
                                             const std::filesystem::path& current = {});

}  // namespace penmoor
