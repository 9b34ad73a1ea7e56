#pragma once
// Renaming a story bible record everywhere the project names it: the record itself, every
// scene's cast list of its kind, and for a character every scene's viewpoint and the project's
// default viewpoint. Names compare without regard to case, as cast lists do. The scene text is
// not touched here: the window offers that replacement apart, with a preview.

#include "core/storage/TBigIniFile.h"

#include <cstdint>
#include <string_view>

namespace penmoor {

class ProjectState;

enum class BibleKind { Character, Location, Item };

enum class RenameCheck {
    Allowed,
    EmptyName,     // a record's name is never empty (that marks a deleted slot)
    NameTaken,     // another record of the kind has that name
    NoSuchRecord,  // the slot is out of range or deleted
};

struct RenameOutcome {
    std::int32_t castLists = 0;   // scene cast lists that held the old name
    std::int32_t viewpoints = 0;  // scenes whose stored viewpoint was the old name
    bool defaultViewpoint = false;
};

RenameCheck CheckRename(const ProjectState& project, BibleKind kind, std::int32_t slot, std::string_view newName);

// Renames the record in the slot (CheckRename must allow it) in the project's state and the scenes'
// stored lists and viewpoints in the project-file image, which the caller writes.
RenameOutcome RenameEverywhere(ProjectState& project, TBigIniFile& projectFile, BibleKind kind, std::int32_t slot,
                               std::string_view newName);

}  // namespace penmoor
