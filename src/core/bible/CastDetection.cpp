#include "core/bible/CastDetection.h"

#include "core/editor/SceneDocument.h"
#include "core/outline/NodeSections.h"
#include "core/project/ProjectState.h"
#include "core/rtf/QuickPlainText.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/storage/FileIo.h"
#include "core/text/CaseFold.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <unordered_set>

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

// Each record's name hashed ignoring case, per kind and slot: once a run, not once a list.
using NameHashes = std::array<std::vector<std::size_t>, kCastKinds.size()>;

NameHashes HashNames(const CastBibleRef& bible)
{
    NameHashes hashes;
    const std::array<std::int32_t, kCastKinds.size()> lastSlots{bible.characters.LastIndex(),
                                                                bible.locations.LastIndex(), bible.items.LastIndex()};
    for (const CastKind kind : kCastKinds) {
        std::vector<std::size_t>& ofKind = hashes[static_cast<std::size_t>(kind)];
        for (std::int32_t slot = 0; slot <= lastSlots[static_cast<std::size_t>(kind)]; ++slot)
            ofKind.push_back(text::HashIgnoreCase(NameOf(bible, kind, slot)));
    }
    return hashes;
}

// A list's names and their hashes, kept from one list to the next.
struct ListScratch {
    std::vector<std::string_view> cast;
    std::vector<std::size_t> hashes;
};

// Adds the named records to the stored list, as AddToCast does one by one (no empty name, none
// the list holds in any case); true when it gained a name. Names are compared by hash first: on a
// scene switch every list is checked again and nearly always holds them all. The list is read and
// written as views of the image's text and the bible's names, without a string per name.
bool AddHitsToList(TBigIniFile& projectFile, std::int32_t nodeId, CastKind kind, const CastBibleRef& bible,
                   const NameHashes& nameHashes, const std::vector<std::int32_t>& slots, ListScratch& scratch)
{
    if (slots.empty())
        return false;
    const std::string section = NodeSectionName(NodeKind::Scene, nodeId, ListSuffix(kind));
    std::vector<std::string_view>& cast = scratch.cast;
    std::vector<std::size_t>& hashes = scratch.hashes;
    cast.clear();
    hashes.clear();
    projectFile.ReadNumberedListViews(section, cast, "");
    for (const std::string_view held : cast)
        hashes.push_back(text::HashIgnoreCase(held));
    const std::size_t before = cast.size();
    for (const std::int32_t slot : slots) {
        const std::string& name = NameOf(bible, kind, slot);
        const std::size_t hash = nameHashes[static_cast<std::size_t>(kind)][static_cast<std::size_t>(slot)];
        bool held = name.empty();
        for (std::size_t i = 0; i < cast.size() && !held; ++i)
            held = hashes[i] == hash && text::EqualsIgnoreCase(cast[i], name);
        if (!held) {
            cast.push_back(name);
            hashes.push_back(hash);
        }
    }
    if (cast.size() == before)
        return false;
    projectFile.WriteNumberedListViews(section, cast);
    return true;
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

    // Scenes in tree order. Two nodes with one ID (a damaged file) share their lists and document:
    // they are done once, so no document is read by two threads at a time.
    std::vector<std::int32_t> scenes;
    std::unordered_set<std::int32_t> seen;
    outline.ForEachInTreeOrder([&](OutlineTree::Handle, const OutlineTree::Node& node) {
        if (KindOfLevel(node.Level) == NodeKind::Scene && seen.insert(node.NodeId).second)
            scenes.push_back(node.NodeId);
    });

    // Each scene's hits: kept ones for documents unchanged since they were found, a fresh search
    // for the rest. A scene searched for the first time is not looked at first: its read says
    // whether it has a document and gives the stamp of the bytes searched.
    // Documents are opened by name in the Scenes folder, opened once.
    const platform::OpenFolder folder(scenesFolder);
    std::vector<const CastHits*> hitsOf(scenes.size(), &noHits_);
    std::vector<Search> searches;
    for (std::size_t index = 0; index < scenes.size(); ++index) {
        const std::int32_t nodeId = scenes[index];
        std::string document = SceneDocumentFileName(nodeId);
        if (const auto kept = kept_.find(nodeId); kept != kept_.end()) {
            const std::optional<platform::FileStamp> stamp = folder.StampOf(document);
            if (stamp && *stamp == kept->second.stamp) {
                hitsOf[index] = &kept->second.hits;
                continue;
            }
        }
        searches.push_back({index, std::move(document), {}, {}, {}});
    }
    SearchDocuments(searches, folder);

    CastDetectionOutcome outcome;
    outcome.scenes = static_cast<std::int32_t>(scenes.size());
    outcome.searched = static_cast<std::int32_t>(searches.size());
    std::vector<bool> unreadable(scenes.size(), false);
    for (Search& search : searches) {
        const std::int32_t nodeId = scenes[search.scene];
        kept_.erase(nodeId);
        if (search.error) {
            outcome.unreadable.push_back({nodeId, scenesFolder / search.document, *search.error});
            unreadable[search.scene] = true;
            --outcome.searched;
        } else if (search.stamp) {
            SceneHits& entry = kept_[nodeId];
            entry = {*search.stamp, std::move(search.hits)};
            hitsOf[search.scene] = &entry.hits;
        } else {
            --outcome.searched;  // a scene whose text was never written names nobody
        }
    }

    const NameHashes nameHashes = HashNames(bible);
    ListScratch scratch;
    for (std::size_t index = 0; index < scenes.size(); ++index) {
        if (progress)
            progress(static_cast<std::int32_t>(index), outcome.scenes);
        if (unreadable[index])
            continue;
        for (const CastKind kind : kinds)
            if (AddHitsToList(projectFile, scenes[index], kind, bible, nameHashes, (*hitsOf[index])[kind], scratch))
                ++outcome.listsChanged;
    }
    return outcome;
}

void CastDetector::SearchDocuments(std::vector<Search>& searches, const platform::OpenFolder& scenes) const
{
    // Each worker's buffers serve all its documents.
    struct Buffers {
        std::string bytes;
        std::string text;
    };
    const auto searchOne = [this, &scenes](Search& search, Buffers& buffers) {
        std::string& bytes = buffers.bytes;
        try {
            // Most documents are simple RTF whose text is found without building the document;
            // the others (and plain text, and damaged files, which are kept aside) are read whole.
            // A read that fails is made again by path, which says why.
            if (scenes.ReadFileInto(search.document, kDocumentReadLimit, bytes, search.stamp))
                search.stamp = ReadWholeFileInto(scenes.Path() / search.document, bytes, kDocumentReadLimit);
            if (!search.stamp)
                return;
            if (LooksLikeRtf(bytes) && QuickPlainTextInto(bytes, buffers.text)) {
                search.hits = matcher_->Find(buffers.text);
                return;
            }
            const std::optional<SceneDocument> scene = LoadSceneDocument(scenes.Path() / search.document);
            if (scene)
                search.hits = matcher_->Find(scene->document);
        } catch (const std::exception& error) {
            search.error = error.what();
        }
    };
    // Reading and searching documents are independent of each other: a very large run shares them
    // among the processor's cores. One core does a book of a thousand scenes in a few tens of
    // milliseconds; threads would cost more processor time there (starting them, handing documents
    // over, each core fetching the matcher's tables) than the wait they save is worth.
    constexpr std::size_t kPerWorker = 2000;
    const std::size_t workers =
        std::min<std::size_t>({std::max(1u, std::thread::hardware_concurrency()), 4, searches.size() / kPerWorker});
    if (workers < 2) {
        Buffers buffers;
        for (Search& search : searches)
            searchOne(search, buffers);
        return;
    }
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        Buffers buffers;
        for (std::size_t i = next++; i < searches.size(); i = next++)
            searchOne(searches[i], buffers);
    };
    std::vector<std::jthread> helpers;
    for (std::size_t w = 1; w < workers; ++w)
        helpers.emplace_back(work);
    work();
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

}  // namespace penmoor
