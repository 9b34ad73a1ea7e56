#include "core/outline/NodeSections.h"

namespace penmoor {

std::string NodeSectionName(NodeKind kind, std::int32_t nodeId, std::string_view suffix)
{
    std::string name(KindWord(kind));
    name += std::to_string(nodeId);
    name += suffix;
    return name;
}

std::string PadNodeNumber(std::int32_t nodeId)
{
    std::string digits = std::to_string(nodeId);
    if (digits.size() < 5)
        digits.insert(0, 6 - digits.size(), '0');
    return digits;
}

std::filesystem::path SceneDocumentName(const std::filesystem::path& scenesFolder, std::int32_t nodeId)
{
    return scenesFolder / ("RTF" + PadNodeNumber(nodeId) + ".rtf");
}

}  // namespace penmoor
