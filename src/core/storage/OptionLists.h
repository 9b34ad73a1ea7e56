#pragma once
// The disclaimer library and the category list that the settings file holds for every project:
// Disclaimers names the disclaimers, "Disc" + position holds the lines of the one at that
// position, Category names the categories. Projects store categories by position.

#include "core/storage/TBigIniFile.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace penmoor {

// The category names are read by ReadCategories (core/publish/TemplateTags.h).
StringList ReadDisclaimerNames(const TBigIniFile& settings);

// The lines of the disclaimer at a position; nothing for a position below 0.
StringList ReadDisclaimerText(const TBigIniFile& settings, std::int32_t position);

// Position of a name in the list, compared without regard to case; -1 when absent.
std::int32_t FindName(const StringList& names, std::string_view name);

// Stores a disclaimer's text under its name: a name not yet in the list is appended, the whole
// list is written and the text goes to the name's position. Returns that position.
std::int32_t StoreDisclaimer(TBigIniFile& settings, StringList& names, const std::string& name,
                             const StringList& lines);

// Writes both lists, as the options dialog does when it closes with OK.
void WriteOptionLists(TBigIniFile& settings, const StringList& categories, const StringList& disclaimers);

// The folder part of a path: everything up to and including its last separator ('/' or '\');
// empty when there is none.
std::string FolderPart(std::string_view path);

}  // namespace penmoor
