#pragma once
// What a Part's page stores: section "Part" + ID with PartName, and the numbered list
// "Part" + ID + "Notes".

#include "core/storage/TBigIniFile.h"

#include <cstdint>
#include <string>

namespace penmoor {

struct PartNodeData {
    std::string PartName;  // the node's name when the page was stored; the page shows the node's text
    StringList Notes;

    static PartNodeData Read(const TBigIniFile& ini, std::int32_t nodeId);
    void Write(TBigIniFile& ini, std::int32_t nodeId) const;

    bool operator==(const PartNodeData&) const = default;
};

}  // namespace penmoor
