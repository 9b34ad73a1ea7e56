/*
 * Builds the names under which a node's data lives: project-file section names from kind word, ID
 * and suffix, and scene document names in the Scenes folder. SceneIdOfDocumentName is the exact
 * inverse of SceneDocumentFileName, and HighestSceneDocumentId applies it to every file in the
 * folder.
 */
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
    // Only one to four digits get zeros, and up to six characters: 42 gives "000042", while 12345
    // stays as it is.
    if (digits.size() < 5)
        digits.insert(0, 6 - digits.size(), '0');
    return digits;
}

std::filesystem::path SceneDocumentName(const std::filesystem::path& scenesFolder, std::int32_t nodeId)
{
    return scenesFolder / SceneDocumentFileName(nodeId);
}

std::string SceneDocumentFileName(std::int32_t nodeId)
{
    return "RTF" + PadNodeNumber(nodeId) + ".rtf";
}

std::optional<std::int32_t> SceneIdOfDocumentName(std::string_view fileName)
{
    if (fileName.size() < 9 || !fileName.starts_with("RTF") || !fileName.ends_with(".rtf"))
        return std::nullopt;
    const std::string_view digits = fileName.substr(3, fileName.size() - 7);
    std::int32_t id = 0;
    const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // The padding check makes the parse exact: "RTF06.rtf" parses as 6, but PadNodeNumber(6) is
    // "000006", so it is refused; zero, negatives and overflow fail too.
    if (parsed.ec != std::errc{} || parsed.ptr != digits.data() + digits.size() || id <= 0 ||
        PadNodeNumber(id) != digits)
        return std::nullopt;
    return id;
}

std::int32_t HighestSceneDocumentId(const std::filesystem::path& scenesFolder)
{
    std::int32_t highest = 0;
    std::error_code error;
    // An error opening or advancing the iterator, such as a missing folder, ends the loop with
    // what was found so far.
    for (std::filesystem::directory_iterator it(scenesFolder, error), end; !error && it != end; it.increment(error))
        if (const auto id = SceneIdOfDocumentName(it->path().filename().string()))
            highest = std::max(highest, *id);
    return highest;
}

}  // namespace penmoor
