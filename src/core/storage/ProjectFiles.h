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

// Creates Scenes, Export and Media in the folder, in this order; folders that exist stay as they
// are. Throws IoError.
void CreateProjectFolders(const std::filesystem::path& projectFolder);

// Copies the project file byte for byte to its recovery copy, replacing the former copy
// atomically. Throws IoError (also when the project file is gone).
void WriteRecoveryCopy(const std::filesystem::path& projectFile);

}  // namespace penmoor
