#pragma once
// Tells a whole project file from a damaged one (cut short, overwritten, not a project file at
// all), so that a damaged file is never opened as if it were a small project, and never copied
// over the good recovery copy.

#include "core/outline/TreeSections.h"
#include "core/storage/RecordListsIo.h"
#include "core/storage/TBigIniFile.h"

#include <filesystem>
#include <optional>
#include <string>

namespace penmoor {

// What is wrong with the image, in a sentence for the author; nothing when it is whole. A whole
// file has its Header and TreeHeader sections, and every tree entry and character, location and
// item record that their counts announce.
std::optional<std::string> FindProjectFileDamage(const TBigIniFile& ini);

// What that verdict rests on. Opening a project takes the tallies from its own reading of the
// outline and the lists (TreeSections.h, RecordListsIo.h) rather than walking the image twice.
struct ProjectFileTallies {
    bool hasHeader = false;
    bool hasOutline = false;
    TreeEntryTally tree;
    RecordTally characters;
    RecordTally locations;
    RecordTally items;
};
std::optional<std::string> DamageOf(const ProjectFileTallies& tallies);

// The file holds a project at all: a regular file that reads as INI with a project header or an
// outline. A scene document or a picture dropped on the window is no project, damaged or whole.
bool LooksLikeProjectFile(const std::filesystem::path& file);

// The recovery copy of the project file exists, can be read and is whole.
bool RecoveryCopyIsWhole(const std::filesystem::path& projectFile);

}  // namespace penmoor
