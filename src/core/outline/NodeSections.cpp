#include "core/outline/NodeSections.h"

#include <algorithm>
#include <charconv>
#include <system_error>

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

std::int32_t HighestSceneDocumentId(const std::filesystem::path& scenesFolder)
{
    std::int32_t highest = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(scenesFolder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() < 9 || !name.starts_with("RTF") || !name.ends_with(".rtf"))
            continue;
        const std::string_view digits = std::string_view(name).substr(3, name.size() - 7);
        std::int32_t id = 0;
        const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), id);
        // Only the exact name a node's document has: "RTF000006.rtf" is node 6's.
        if (parsed.ec == std::errc{} && parsed.ptr == digits.data() + digits.size() && id > 0 &&
            PadNodeNumber(id) == digits)
            highest = std::max(highest, id);
    }
    return highest;
}

}  // namespace penmoor
