#pragma once
// Texts of the outline commands' input boxes and messages and of the node pages' choices and
// figures. Core reports outcomes; these are the words the window shows for them.

#include "core/outline/ChapterNodeData.h"
#include "core/outline/NodeReports.h"
#include "core/outline/OutlineTree.h"

#include <QStringList>

#include <array>
#include <string_view>
#include <tuple>

namespace penmoor::ui::outline_text {

inline constexpr std::string_view kEnterPartName = "Enter Part Name";
inline constexpr std::string_view kEnterChapterName = "Please Enter Chapter Name";
inline constexpr std::string_view kEnterSceneName = "Please Enter Scene Name";
inline constexpr std::string_view kEnterNewName = "Enter New Name";
inline constexpr std::string_view kSelectPartFirst = "Please First Select a Part";
inline constexpr std::string_view kSelectChapterFirst = "Please First Select a Chapter";
inline constexpr std::string_view kReallyDelete = "Really Delete?";
inline constexpr std::string_view kSameLevel = "Please ensure you select something the same level";
inline constexpr std::string_view kNodeSelectCaption = "Select Node To Move To (Must be same Level)";

// What the window says when a new node needs a node of this kind selected first.
constexpr std::string_view SelectFirst(NodeKind needed)
{
    return needed == NodeKind::Part ? kSelectPartFirst : kSelectChapterFirst;
}

// Item captions of the node pages' choices, by stored index.
inline constexpr std::array<std::string_view, 2> kSceneTypes = {"Action", "Reaction"};
inline constexpr std::array<std::string_view, 2> kImportances = {"Plot", "Sub-Plot"};
inline constexpr std::array<std::string_view, 5> kSceneStatuses = {"Outline", "Draft", "1st Edit", "2nd Edit", "Done"};
// The Chapter page's warning check list, by ChapterNodeData::kWarningKeys.
inline constexpr std::array<std::string_view, 5> kWarningCaptions = {"Sex", "Violence", "Horror", "Disturbing Nature",
                                                                     "Action"};
static_assert(kWarningCaptions.size() == std::tuple_size_v<decltype(ChapterNodeData::Warnings)>);

// The header strips of the Part and Chapter pages: "Total: 1,234", "Count: 3", "AVG Size: 411",
// and for a Chapter also "AVG WPM: 20", "AVG Time: HH:MM".
QStringList HeaderTexts(const PartReport& report);
QStringList HeaderTexts(const ChapterReport& report);

}  // namespace penmoor::ui::outline_text
