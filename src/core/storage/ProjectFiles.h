#pragma once
// The files and folders that belong to a project file: its lock file, recovery copy, notes file
// and the Scenes, Export and Media folders beside it.

#include <filesystem>

namespace penmoor {

inline constexpr const char* kProjectExtension = ".penmoorProj";
inline constexpr const char* kTemplateExtension = ".PenmoorTem";

std::filesystem::path LockFileName(const std::filesystem::path& projectFile);      // + ".lock"
std::filesystem::path RecoveryFileName(const std::filesystem::path& projectFile);  // + ".bak"
// The project file with its extension replaced by ".penmoorNotes".
std::filesystem::path NotesFileName(const std::filesystem::path& projectFile);

std::filesystem::path ProjectFolder(const std::filesystem::path& projectFile);
std::filesystem::path ScenesFolder(const std::filesystem::path& projectFile);
std::filesystem::path ExportFolder(const std::filesystem::path& projectFile);
std::filesystem::path MediaFolder(const std::filesystem::path& projectFile);

// Removes the hidden temporary files that interrupted atomic writes left of the project file, its
// notes file and recovery copy, and of the scene documents in its Scenes folder. Only files of
// exactly that shape are touched (never links, folders or other programs' files); a file that
// cannot be removed stays. Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& projectFile);

// Creates Scenes, Export and Media in the folder, in this order; folders that exist stay as they
// are. Throws IoError.
void CreateProjectFolders(const std::filesystem::path& projectFolder);

}  // namespace penmoor
