#pragma once
// A location, and an item: the two simpler records of the story bible share one shape.
// Field names are the project file's keys.

#include "core/storage/TBigIniFile.h"

#include <string>

namespace penmoor {

struct tLocRec {
    std::string Name;  // empty marks a deleted slot
    std::string Tags;
    std::string Alt;  // alternative names, separated by ";"
    StringList Notes;
    StringList Media;  // picture file paths

    bool operator==(const tLocRec&) const = default;
};

// Same fields as a location; a type of its own so that the two lists cannot be mixed up.
struct tItemsRec : tLocRec {
    bool operator==(const tItemsRec&) const = default;
};

}  // namespace penmoor
