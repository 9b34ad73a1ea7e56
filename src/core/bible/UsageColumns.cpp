/*
 * Counts, per bible slot, the scenes of the outline that name it, reading each scene's stored
 * lists and details from the project-file image. Each scene's list is matched against a case-blind
 * name index, and a per-slot seenIn array lets a slot count once per scene however often the list
 * spells it. Characters also add the scene's word count, a same-case viewpoint match, and a share
 * of all scenes.
 */
#include "core/bible/UsageColumns.h"

#include "core/outline/NodeSections.h"
#include "core/text/CaseFold.h"

#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace penmoor {
namespace {

std::vector<std::int32_t> SceneIds(const OutlineTree& outline)
{
    std::vector<std::int32_t> scenes;
    outline.ForEachInTreeOrder([&scenes](OutlineTree::Handle, const OutlineTree::Node& node) {
        if (KindOfLevel(node.Level) == NodeKind::Scene)
            scenes.push_back(node.NodeId);
    });
    return scenes;
}

// Slots by name, compared without regard to case (duplicate names are allowed); deleted slots left
// out. Looking a name up allocates nothing.
class SlotsByName {
  public:
    // Keys are views into names, so names must outlive this object, as each caller's local
    // StringList does; names differing only in case share one key, with their slots in ascending
    // order.
    explicit SlotsByName(const StringList& names)
    {
        for (std::size_t slot = 0; slot < names.size(); ++slot)
            if (!names[slot].empty())
                slots_[names[slot]].push_back(static_cast<std::int32_t>(slot));
    }
    const std::vector<std::int32_t>* Find(std::string_view name) const
    {
        // Hash and Equal both ignore case, so "ann" finds the slots of "Ann" and "ANN".
        const auto found = slots_.find(name);
        return found == slots_.end() ? nullptr : &found->second;
    }

  private:
    struct Hash {
        std::size_t operator()(std::string_view name) const noexcept { return text::HashIgnoreCase(name); }
    };
    struct Equal {
        bool operator()(std::string_view a, std::string_view b) const noexcept { return text::EqualsIgnoreCase(a, b); }
    };
    std::unordered_map<std::string_view, std::vector<std::int32_t>, Hash, Equal> slots_;  // views of the names
};

// Calls named(slot) once per scene for every slot whose name the scene's list holds, in any case.
template <class Named>
void ForEachNamedInScene(const TBigIniFile& projectFile, std::int32_t nodeId, std::string_view suffix,
                         const SlotsByName& byName, std::vector<std::int32_t>& seenIn, Named named)
{
    StringList cast;
    projectFile.ReadNumberedList(NodeSectionName(NodeKind::Scene, nodeId, suffix), cast, "");
    // seenIn[slot] holds the last scene that counted the slot. In scene 7 with ["Ann","ann"], slot
    // 2 named Ann goes from -1 to 7 and is counted, and the second entry finds 7 already there and
    // is skipped. Entries matching no name are ignored.
    for (const std::string& entry : cast)
        if (const auto* slots = byName.Find(entry))
            for (const std::int32_t slot : *slots)
                if (std::exchange(seenIn[static_cast<std::size_t>(slot)], nodeId) != nodeId)
                    named(slot);
}

template <class List>
std::vector<std::int32_t> PlacesUsedIn(const TBigIniFile& projectFile, const OutlineTree& outline, const List& list,
                                       std::string_view suffix)
{
    StringList names;
    for (const auto& record : list.Records())
        names.push_back(RecordName(record));
    const SlotsByName byName(names);
    // Deleted slots have empty names and never enter byName, so their count stays 0; seenIn starts
    // at -1 so each slot's first scene counts.
    std::vector<std::int32_t> usedIn(names.size(), 0);
    std::vector<std::int32_t> seenIn(names.size(), -1);
    for (const std::int32_t nodeId : SceneIds(outline))
        ForEachNamedInScene(projectFile, nodeId, suffix, byName, seenIn,
                            [&usedIn](std::int32_t slot) { ++usedIn[static_cast<std::size_t>(slot)]; });
    return usedIn;
}

}  // namespace

std::vector<CharacterUsage> CharacterUsageColumns(const TBigIniFile& projectFile, const OutlineTree& outline,
                                                  const TCharsList& characters)
{
    StringList names;
    for (const TCharRec& character : characters.Records())
        names.push_back(character.ShortName);
    const SlotsByName byName(names);
    // Unlike the cast, viewpoints match only in the same case: a scene whose viewpoint is "ann"
    // adds nothing to a character named "Ann".
    std::unordered_map<std::string_view, std::vector<std::int32_t>> byViewpoint;  // case counts
    for (std::size_t slot = 0; slot < names.size(); ++slot)
        if (!names[slot].empty())
            byViewpoint[names[slot]].push_back(static_cast<std::int32_t>(slot));

    std::vector<CharacterUsage> usage(names.size());
    std::vector<std::int32_t> seenIn(names.size(), -1);
    const std::vector<std::int32_t> scenes = SceneIds(outline);
    for (const std::int32_t nodeId : scenes) {
        const std::string details = NodeSectionName(NodeKind::Scene, nodeId, node_suffix::kDetails);
        // Read once per scene and added to each character the scene names or has as viewpoint; a
        // scene without a WordCount adds 0.
        const std::int64_t words = projectFile.ReadInteger(details, "WordCount", 0);
        ForEachNamedInScene(projectFile, nodeId, node_suffix::kCharsInScene, byName, seenIn, [&](std::int32_t slot) {
            CharacterUsage& row = usage[static_cast<std::size_t>(slot)];
            ++row.usedIn;
            row.usedInWords += words;
        });
        if (const auto found = byViewpoint.find(projectFile.ReadString(details, "Viewpoint", ""));
            found != byViewpoint.end())
            for (const std::int32_t slot : found->second) {
                // Every slot carrying exactly that name gets the scene, so two characters sharing
                // a name both count it.
                CharacterUsage& row = usage[static_cast<std::size_t>(slot)];
                ++row.viewpointScenes;
                row.viewpointWords += words;
            }
    }
    // The share is worked out in single precision and rounded half to even, so 1 scene of 8 shows 12.
    const float sceneCount = static_cast<float>(scenes.size());
    // Rows with no scenes keep 0, which also keeps an outline without scenes from dividing by
    // zero; 3 scenes of 8 give 37.5, shown as 38.
    for (CharacterUsage& row : usage)
        if (row.usedIn >= 1)
            row.usePercent =
                static_cast<std::int32_t>(std::nearbyint(static_cast<float>(row.usedIn) / sceneCount * 100.0f));
    return usage;
}

std::vector<std::int32_t> LocationsUsedIn(const TBigIniFile& projectFile, const OutlineTree& outline,
                                          const TLocRecList& locations)
{
    return PlacesUsedIn(projectFile, outline, locations, node_suffix::kLocationsInScene);
}

std::vector<std::int32_t> ItemsUsedIn(const TBigIniFile& projectFile, const OutlineTree& outline,
                                      const TItemsList& items)
{
    return PlacesUsedIn(projectFile, outline, items, node_suffix::kItemsInScene);
}

}  // namespace penmoor
