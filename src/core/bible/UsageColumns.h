#pragma once
// The usage columns of the story-bible pages, from the scenes' data as stored in the project file:
// for each character the scenes whose cast names it (in any case) and their words, the scenes
// whose viewpoint it is (same case) and their words, and its share of all scenes; for each
// location and item the scenes whose list names it. Results are by slot; deleted slots get zeros.

#include "core/outline/OutlineTree.h"
#include "core/storage/RecordList.h"
#include "core/storage/TBigIniFile.h"

#include <cstdint>
#include <vector>

namespace penmoor {

struct CharacterUsage {
    std::int32_t usedIn = 0;
    std::int32_t viewpointScenes = 0;
    std::int64_t viewpointWords = 0;
    std::int64_t usedInWords = 0;
    std::int32_t usePercent = 0;  // of all scenes, rounded half to even

    bool operator==(const CharacterUsage&) const = default;
};

std::vector<CharacterUsage> CharacterUsageColumns(const TBigIniFile& projectFile, const OutlineTree& outline,
                                                  const TCharsList& characters);
std::vector<std::int32_t> LocationsUsedIn(const TBigIniFile& projectFile, const OutlineTree& outline,
                                          const TLocRecList& locations);
std::vector<std::int32_t> ItemsUsedIn(const TBigIniFile& projectFile, const OutlineTree& outline,
                                      const TItemsList& items);

}  // namespace penmoor
