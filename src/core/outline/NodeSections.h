#pragma once
// Names of a node's data in the project file and on disk. Sections are the kind word, the node ID
// in decimal and a suffix: Part12Notes, Chapter12, Scene12Details. A scene's text is the document
// "RTF" + PadNodeNumber(id) + ".rtf" in the project's Scenes folder.
// The records that read and write each section are PartNodeData, ChapterNodeData and
// SceneNodeData.

#include "core/outline/OutlineTree.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace penmoor {

std::string NodeSectionName(NodeKind kind, std::int32_t nodeId, std::string_view suffix = {});

// Suffixes of the node data sections. A Part or Chapter has its own section (no suffix) and Notes;
// a Scene has only suffixed sections.
namespace node_suffix {
inline constexpr std::string_view kNotes = "Notes";
inline constexpr std::string_view kDetails = "Details";
inline constexpr std::string_view kThreads = "Threads";
inline constexpr std::string_view kDescription = "Description";
inline constexpr std::string_view kCharsInScene = "CharsInScene";
inline constexpr std::string_view kLocationsInScene = "LocationsInScene";
inline constexpr std::string_view kItemsInScene = "ItemsInScene";
inline constexpr std::string_view kSceneNotes = "SceneNotes";
inline constexpr std::string_view kGoals = "Goals";
inline constexpr std::string_view kTimer = "Timer";
}  // namespace node_suffix

// Decimal text; below five digits, zeros in front up to six characters (4 → 000004,
// 10000 → 10000).
std::string PadNodeNumber(std::int32_t nodeId);

std::filesystem::path SceneDocumentName(const std::filesystem::path& scenesFolder, std::int32_t nodeId);
// The file name alone ("RTF000006.rtf" for 6).
std::string SceneDocumentFileName(std::int32_t nodeId);
// The node whose document has exactly this file name ("RTF000006.rtf": 6); nothing for any other name.
std::optional<std::int32_t> SceneIdOfDocumentName(std::string_view fileName);

// The largest node ID that has a scene document in the folder; 0 when none has (or no folder).
std::int32_t HighestSceneDocumentId(const std::filesystem::path& scenesFolder);

}  // namespace penmoor
