#include "core/bible/CastDetection.h"

#include "core/bible/CastList.h"
#include "core/editor/SceneDocument.h"
#include "core/outline/NodeSections.h"
#include "core/project/ProjectState.h"

#include <exception>

namespace penmoor {
namespace {

std::string_view ListSuffix(CastKind kind)
{
    switch (kind) {
    case CastKind::Character:
        return node_suffix::kCharsInScene;
    case CastKind::Location:
        return node_suffix::kLocationsInScene;
    case CastKind::Item:
        return node_suffix::kItemsInScene;
    }
    return {};
}

const std::string& NameOf(const CastBibleRef& bible, CastKind kind, std::int32_t slot)
{
    switch (kind) {
    case CastKind::Character:
        return RecordName(bible.characters[slot]);
    case CastKind::Location:
        return RecordName(bible.locations[slot]);
    case CastKind::Item:
        break;
    }
    return RecordName(bible.items[slot]);
}

// Adds the named records to the stored list; true when it gained a name.
bool AddHitsToList(TBigIniFile& projectFile, std::int32_t nodeId, CastKind kind, const CastBibleRef& bible,
                   const std::vector<std::int32_t>& slots)
{
    if (slots.empty())
        return false;
    const std::string section = NodeSectionName(NodeKind::Scene, nodeId, ListSuffix(kind));
    StringList cast;
    projectFile.ReadNumberedList(section, cast, "");
    bool added = false;
    for (const std::int32_t slot : slots)
        added = AddToCast(cast, NameOf(bible, kind, slot)) || added;
    if (added)
        projectFile.WriteNumberedList(section, cast);
    return added;
}

}  // namespace

CastDetectionOutcome CastDetector::Run(TBigIniFile& projectFile, const OutlineTree& outline,
                                       const std::filesystem::path& scenesFolder, const CastBibleRef& bible,
                                       std::span<const CastKind> kinds, const Progress& progress)
{
    CastNeedleSet needles = CollectNeedles(bible.characters, bible.locations, bible.items);
    if (scenesFolder != scenesFolder_ || !matcher_ || !(matcher_->Needles() == needles)) {
        kept_.clear();
        matcher_.emplace(std::move(needles));
        scenesFolder_ = scenesFolder;
    }

    std::vector<std::int32_t> scenes;
    outline.ForEachInTreeOrder([&scenes](OutlineTree::Handle, const OutlineTree::Node& node) {
        if (KindOfLevel(node.Level) == NodeKind::Scene)
            scenes.push_back(node.NodeId);
    });

    CastDetectionOutcome outcome;
    outcome.scenes = static_cast<std::int32_t>(scenes.size());
    for (std::int32_t index = 0; index < outcome.scenes; ++index) {
        if (progress)
            progress(index, outcome.scenes);
        const std::int32_t nodeId = scenes[static_cast<std::size_t>(index)];
        const std::filesystem::path document = SceneDocumentName(scenesFolder, nodeId);
        const CastHits* hits = nullptr;
        try {
            bool searched = false;
            hits = &HitsOf(nodeId, document, searched);
            outcome.searched += searched ? 1 : 0;
        } catch (const std::exception& error) {
            outcome.unreadable.push_back({nodeId, document, error.what()});
            continue;
        }
        for (const CastKind kind : kinds)
            if (AddHitsToList(projectFile, nodeId, kind, bible, (*hits)[kind]))
                ++outcome.listsChanged;
    }
    return outcome;
}

CastDetectionOutcome CastDetector::Run(TBigIniFile& projectFile, const ProjectState& project,
                                       std::span<const CastKind> kinds, const Progress& progress)
{
    if (!project.IsOpen())
        return {};
    return Run(projectFile, project.Outline, project.ScenesFolder(), {project.Chars, project.Locations, project.Items},
               kinds, progress);
}

void CastDetector::Forget()
{
    kept_.clear();
    matcher_.reset();
    scenesFolder_.clear();
}

const CastHits& CastDetector::HitsOf(std::int32_t nodeId, const std::filesystem::path& document, bool& searched)
{
    // The stamp is taken before the read: a document replaced in between is read again next time.
    const std::optional<platform::FileStamp> stamp = platform::StampOf(document);
    if (stamp) {
        if (const auto kept = kept_.find(nodeId); kept != kept_.end() && kept->second.stamp == *stamp)
            return kept->second.hits;
    } else {
        kept_.erase(nodeId);
        std::error_code error;
        if (!std::filesystem::exists(document, error) && !error)
            return noHits_;  // a scene whose text was never written names nobody
    }
    searched = true;
    const std::optional<SceneDocument> scene = LoadSceneDocument(document);
    CastHits hits = scene ? matcher_->Find(scene->document.PlainText()) : CastHits{};
    if (!stamp) {
        unstamped_ = std::move(hits);
        return unstamped_;
    }
    SceneHits& entry = kept_[nodeId];
    entry = {*stamp, std::move(hits)};
    return entry.hits;
}

}  // namespace penmoor
