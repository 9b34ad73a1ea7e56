#pragma once
// The rules of a scene's cast lists (characters, locations, items) as the scene page edits them:
// names in the order they were added, none twice (compared without regard to case), and never the
// empty name that stands for a deleted record slot in the story bible's name lists.

#include "core/storage/TBigIniFile.h"

#include <string_view>

namespace penmoor {

// True when the cast holds the name, compared without regard to case.
bool CastHolds(const StringList& cast, std::string_view name);

// Adds the name at the end unless it is empty or the cast holds it already; returns whether it
// was added.
bool AddToCast(StringList& cast, std::string_view name);

// The cast that holds every name of the bible's list, in its order: deleted slots and repeats
// left out.
StringList WholeCast(const StringList& bibleNames);

}  // namespace penmoor
