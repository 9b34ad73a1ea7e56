/*
 * Reads and writes a Chapter's stored page: the main section with ChapterName and the warning
 * flags, and the separate notes list. Missing values read as an empty name, false flags and no
 * notes. Both directions use the same keys, with Warnings[i] paired with kWarningKeys[i].
 */
#include "core/outline/ChapterNodeData.h"

#include "core/outline/NodeSections.h"

namespace penmoor {

ChapterNodeData ChapterNodeData::Read(const TBigIniFile& ini, std::int32_t nodeId)
{
    ChapterNodeData data;
    const std::string section = NodeSectionName(NodeKind::Chapter, nodeId);
    data.ChapterName = ini.ReadString(section, "ChapterName", "");
    // Warnings and kWarningKeys both have five entries, so i stays in range.
    for (std::size_t i = 0; i < kWarningKeys.size(); ++i)
        data.Warnings[i] = ini.ReadBool(section, kWarningKeys[i], false);
    ini.ReadNumberedList(NodeSectionName(NodeKind::Chapter, nodeId, node_suffix::kNotes), data.Notes, "");
    return data;
}

void ChapterNodeData::Write(TBigIniFile& ini, std::int32_t nodeId) const
{
    const std::string section = NodeSectionName(NodeKind::Chapter, nodeId);
    ini.WriteString(section, "ChapterName", ChapterName);
    ini.WriteNumberedList(NodeSectionName(NodeKind::Chapter, nodeId, node_suffix::kNotes), Notes);
    for (std::size_t i = 0; i < kWarningKeys.size(); ++i)
        ini.WriteBool(section, kWarningKeys[i], Warnings[i]);
}

}  // namespace penmoor
