/*
 * Reads and writes a Part's page: PartName in the Part's own section and Notes as a numbered list
 * in its Notes section, both named through NodeSectionName. A missing name reads as empty, and
 * Write stores both values as they are.
 */
#include "core/outline/PartNodeData.h"

#include "core/outline/NodeSections.h"

namespace penmoor {

PartNodeData PartNodeData::Read(const TBigIniFile& ini, std::int32_t nodeId)
{
    PartNodeData data;
    data.PartName = ini.ReadString(NodeSectionName(NodeKind::Part, nodeId), "PartName", "");
    ini.ReadNumberedList(NodeSectionName(NodeKind::Part, nodeId, node_suffix::kNotes), data.Notes, "");
    return data;
}

void PartNodeData::Write(TBigIniFile& ini, std::int32_t nodeId) const
{
    ini.WriteString(NodeSectionName(NodeKind::Part, nodeId), "PartName", PartName);
    ini.WriteNumberedList(NodeSectionName(NodeKind::Part, nodeId, node_suffix::kNotes), Notes);
}

}  // namespace penmoor
