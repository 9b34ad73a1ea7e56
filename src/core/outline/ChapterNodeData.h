#pragma once
// What a Chapter's page stores: section "Chapter" + ID with ChapterName and the five warning tags,
// and the numbered list "Chapter" + ID + "Notes".

#include "core/storage/TBigIniFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace penmoor {

struct ChapterNodeData {
    // The warning keys in the order they are written.
    static constexpr std::array<std::string_view, 5> kWarningKeys = {"Warn_Sex", "Warn_Violence", "Warn_Horror",
                                                                     "Warn_Disturbing", "Warn_Action"};

    std::string ChapterName;         // the node's name when the page was stored; the page shows the node's text
    std::array<bool, 5> Warnings{};  // by kWarningKeys
    StringList Notes;

    static ChapterNodeData Read(const TBigIniFile& ini, std::int32_t nodeId);
    void Write(TBigIniFile& ini, std::int32_t nodeId) const;

    bool operator==(const ChapterNodeData&) const = default;
};

}  // namespace penmoor
