/*
 * Keeps a cast list in the order names were added, with no empty names and no two that differ only
 * in case: AddToCast checks with CastHolds, and WholeCast runs each bible name through AddToCast.
 */
#include "core/bible/CastList.h"

#include "core/text/CaseFold.h"

#include <algorithm>

namespace penmoor {

bool CastHolds(const StringList& cast, std::string_view name)
{
    return std::ranges::any_of(cast, [name](const std::string& held) { return text::EqualsIgnoreCase(held, name); });
}

bool AddToCast(StringList& cast, std::string_view name)
{
    // Names that differ only in case keep the first spelling: "Anna" then "ANNA" leaves only
    // "Anna".
    if (name.empty() || CastHolds(cast, name))
        return false;
    cast.emplace_back(name);
    return true;
}

StringList WholeCast(const StringList& bibleNames)
{
    StringList cast;
    // Empty names of deleted slots and repeats are skipped by AddToCast, so the order of first
    // appearances is kept.
    for (const std::string& name : bibleNames)
        AddToCast(cast, name);
    return cast;
}

}  // namespace penmoor
