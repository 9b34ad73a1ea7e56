#pragma once
// Texts of the publishing commands' messages.

#include "core/publish/ManuscriptExport.h"

#include <string_view>

namespace penmoor::ui::publish_text {

// What the window says when the selected node is not of the export's level.
constexpr std::string_view WrongLevel(ExportUnit unit)
{
    return unit == ExportUnit::Scene ? "Can't export at the current level with this function"
                                     : "Cannot export that level via this function";
}

}  // namespace penmoor::ui::publish_text
