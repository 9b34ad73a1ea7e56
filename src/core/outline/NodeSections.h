#pragma once
// Names of a node's data in the project file and on disk. Sections are the kind word, the node ID
// in decimal and a suffix: Part12Notes, Chapter12, Scene12Details. A scene's text is the document
// "RTF" + PadNodeNumber(id) + ".rtf" in the project's Scenes folder.
//
// Extension point: the node pages (showing a node's data and storing it back) read and write the
// sections named here; that work lives with the node pages, not in this file.

#include "core/outline/OutlineTree.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace penmoor {

std::string NodeSectionName(NodeKind kind, std::int32_t nodeId, std::string_view suffix = {});

// Decimal text; below five digits, zeros in front up to six characters (4 → 000004,
// 10000 → 10000).
std::string PadNodeNumber(std::int32_t nodeId);

std::filesystem::path SceneDocumentName(const std::filesystem::path& scenesFolder, std::int32_t nodeId);

}  // namespace penmoor
