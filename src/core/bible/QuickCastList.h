#pragma once
// The cast table the author copies to the clipboard: a title, a rule, a header line, then one line
// per character slot (deleted slots included) with the full name, hair colour and actor, separated
// by tabs and hyphens; every line ends with CR LF. UTF-8, like the records.

#include "core/storage/RecordList.h"

#include <string>

namespace penmoor {

std::string QuickCastList(const TCharsList& characters);

}  // namespace penmoor
