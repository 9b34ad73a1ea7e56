#include "core/project/ProjectState.h"

#include "core/outline/NodeSections.h"
#include "core/project/ProjectFileCheck.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"
#include "core/storage/ProjectFiles.h"
#include "core/storage/SectionFields.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace penmoor {
namespace {

constexpr std::string_view kCounts = "Counts";

std::int32_t StoredWordCount(const TBigIniFile& ini, std::int32_t sceneId)
{
    return ini.ReadInteger(NodeSectionName(NodeKind::Scene, sceneId, node_suffix::kDetails), "WordCount", 0);
}

std::int32_t Saturated(std::int64_t total)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Every node with a grandparent counts: in a sound outline, exactly the Scenes.
template <class WordsOf> std::int64_t SumSceneWords(const OutlineTree& outline, WordsOf wordsOf)
{
    std::int64_t total = 0;
    outline.ForEachInTreeOrder([&](OutlineTree::Handle, const OutlineTree::Node& node) {
        if (node.Level >= 2)
            total += wordsOf(node.NodeId);
    });
    return total;
}

// The IDs SumSceneWords counts, in the same order.
std::vector<std::int32_t> SceneIdsCounted(const OutlineTree& outline)
{
    std::vector<std::int32_t> ids;
    SumSceneWords(outline, [&ids](std::int32_t id) {
        ids.push_back(id);
        return 0;
    });
    return ids;
}

// A new node never takes the ID of a scene document on disk (left by a deleted Chapter, or by an
// outline lost to damage): it would show that text, and deleting it would delete the document.
void ReserveSceneDocumentIds(OutlineTree& outline, const std::filesystem::path& scenesFolder)
{
    const std::int32_t highest = HighestSceneDocumentId(scenesFolder);
    outline.ReserveIdsBelow(highest == std::numeric_limits<std::int32_t>::max() ? highest : highest + 1);
}

}  // namespace

ProjectState::~ProjectState()
{
    if (lockHeld_)
        ReleaseLock(ProjectFileName);
}

void ProjectState::Reset()
{
    Chars.Clear();
    Locations.Clear();
    Items.Clear();
    SceneEditing = false;
    Outline.Clear();
    NotesTree.Clear();
    CurrentNoteId = -1;
    if (lockHeld_)
        ReleaseLock(ProjectFileName);
    lockHeld_ = false;
    readOnly_ = false;
    ProjectFileName.clear();
    Header = TProjectFile{};
    Threads.clear();
    LastTotal = 0;
    DayCount = 0;
    LastEdit.clear();
    Targets = WritingTargets{};
    History = WritingHistory{};
    StoredFile.Forget();
    CurrentNodeId = -1;
    CurrentNodeLevel = -1;
    SkipNextPageStore = false;
    changed_ = false;
    wordStamp_.reset();
    storedWords_.clear();
}

void ProjectState::NewBlankProject()
{
    Reset();
}

LoadOutcome ProjectState::LoadProject(const std::filesystem::path& file, std::string_view today, LockPolicy policy,
                                      DamagePolicy damaged)
{
    NewBlankProject();
    LoadOutcome outcome;
    if (policy != LockPolicy::ReadOnly) {
        const LockInspection lock = InspectLock(file);
        outcome.lockOwner = lock.owner;
        if (lock.state == LockState::Held || (lock.state == LockState::Stale && policy == LockPolicy::Respect)) {
            outcome.status = lock.state == LockState::Held ? LoadStatus::Locked : LoadStatus::StaleLock;
            return outcome;
        }
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        outcome.status = LoadStatus::NotFound;
        return outcome;
    }

    try {
        const TBigIniFile ini(file);
        // Whether the file is whole follows from reading it: the outline and the lists tally what
        // their counts announce against what the file holds as they go.
        ProjectFileTallies tallies;
        tallies.hasHeader = ini.SectionExists("Header");
        tallies.hasOutline = ini.SectionExists("TreeHeader");
        Header = ReadProjectHeader(ini, file);
        outcome.outline = LoadTreeSections(Outline, ini, tallies.tree);
        outcome.characters = ReadCharacters(ini, Chars);
        outcome.locations = ReadLocations(ini, Locations);
        outcome.items = ReadItems(ini, Items);
        tallies.characters = TallyOf(outcome.characters);
        tallies.locations = TallyOf(outcome.locations);
        tallies.items = TallyOf(outcome.items);
        if (auto damage = DamageOf(tallies)) {
            outcome.damage = std::move(*damage);
            outcome.recoveryCopyWhole = RecoveryCopyIsWhole(file);
            if (damaged == DamagePolicy::Refuse) {
                Reset();
                LoadOutcome refused;
                refused.status = LoadStatus::Damaged;
                refused.lockOwner = std::move(outcome.lockOwner);
                refused.damage = std::move(outcome.damage);
                refused.recoveryCopyWhole = outcome.recoveryCopyWhole;
                return refused;
            }
        }
        ReserveSceneDocumentIds(Outline, penmoor::ScenesFolder(file));
        try {
            outcome.notes = LoadTreeSections(NotesTree, penmoor::NotesFileName(file));
        } catch (const IoError& notesError) {
            NotesTree.Clear();
            outcome.notesError = notesError.what();
        }
        if (const OutlineTree::Handle first = Outline.First(); first != OutlineTree::kNone) {
            CurrentNodeId = Outline.At(first).NodeId;
            CurrentNodeLevel = Outline.At(first).Level;
            SkipNextPageStore = true;
        }
        ini.ReadNumberedList("Threads", Threads, "");
        Targets = ReadWritingTargets(ini);
        History = WritingHistory::Read(ini);

        const std::int32_t total = ProjectWordTotal(ini);
        lastWordTotal_ = total;
        LastTotal = ini.ReadInteger(kCounts, "LastTotal", total);
        DayCount = ini.ReadInteger(kCounts, "DayCount", total);
        LastEdit = ini.ReadString(kCounts, "LastEdit", today);
        if (LastEdit != today) {  // the first open on a new day starts the day's count afresh
            DayCount = total;
            LastEdit = std::string(today);
        }
    } catch (...) {
        Reset();
        throw;
    }

    if (policy != LockPolicy::ReadOnly) {
        try {
            if (AcquireLock(file, policy == LockPolicy::TakeOverStale) == LockResult::Held) {
                Reset();
                outcome.status = LoadStatus::Locked;
                outcome.lockOwner = InspectLock(file).owner;
                return outcome;
            }
            lockHeld_ = true;
            // Holding the lock, no other instance is writing these files: what is left is stale.
            outcome.staleTemporariesRemoved = RemoveStaleTemporaries(file);
        } catch (const IoError& lockError) {
            outcome.lockError = lockError.what();
        }
    }
    ProjectFileName = file;
    readOnly_ = !outcome.damage.empty();
    outcome.status = LoadStatus::Opened;
    outcome.scenesFolderMissing = !std::filesystem::is_directory(penmoor::ScenesFolder(file), error);
    outcome.cannotSave = !platform::IsWritableFolder(ProjectFolder(file));
    return outcome;
}

LoadOutcome ProjectState::LoadRecoveryCopy(const std::filesystem::path& file, std::string_view today, LockPolicy policy)
{
    NewBlankProject();
    LoadOutcome outcome;
    if (policy != LockPolicy::ReadOnly) {
        const LockInspection lock = InspectLock(file);
        if (lock.state == LockState::Held || (lock.state == LockState::Stale && policy == LockPolicy::Respect)) {
            outcome.lockOwner = lock.owner;
            outcome.status = lock.state == LockState::Held ? LoadStatus::Locked : LoadStatus::StaleLock;
            return outcome;
        }
    }
    if (!RecoveryCopyIsWhole(file)) {
        outcome.status = LoadStatus::Damaged;
        outcome.damage = "The recovery copy of the project is missing or damaged too.";
        return outcome;
    }
    // The damaged file is kept, never overwritten: it may hold what the author wants to rescue.
    if (const auto damagedBytes = ReadWholeFile(file)) {
        std::filesystem::path kept = file;
        kept += ".damaged";
        for (int n = 2; std::filesystem::exists(kept); ++n) {
            kept = file;
            kept += ".damaged" + std::to_string(n);
        }
        WriteFileAtomically(kept, *damagedBytes);
    }
    WriteFileAtomically(file, *ReadWholeFile(RecoveryFileName(file)));
    return LoadProject(file, today, policy);
}

WritingHistory ProjectState::HistoryWith(std::int32_t total) const
{
    WritingHistory history = History;
    history.Record(Today(), DayCount, total);
    return history;
}

void ProjectState::WriteImage(TBigIniFile& ini, const TProjectFile& header, std::int32_t total, std::string_view today,
                              const WritingHistory& history) const
{
    ini.WriteInteger(kCounts, "LastTotal", total);
    ini.WriteInteger(kCounts, "DayCount", DayCount);
    ini.WriteString(kCounts, "LastEdit", today);
    WriteWritingTargets(ini, Targets);
    history.Write(ini);
    WriteProjectHeader(ini, header);
    WriteCharacters(ini, Chars);
    WriteLocations(ini, Locations);
    WriteItems(ini, Items);
    // The outline goes into the same image, so the file never holds a tree from another save.
    SaveTreeSections(Outline, ini);
}

void ProjectState::SaveProject(const std::filesystem::path& file, const TProjectFile& header, std::string_view today,
                               const PageStore& storePage)
{
    std::error_code ignoredError;
    if (readOnly_ && std::filesystem::equivalent(file, ProjectFileName, ignoredError)) {
        throw IoError(file, "The project file is damaged and was opened read-only, so it is not saved over; save "
                            "the project under another name");
    }
    TProjectFile copy = header;
    TBigIniFile ini(file);
    if (storePage)
        storePage(ini);
    const std::int32_t total = ProjectWordTotal(ini);
    WritingHistory history = HistoryWith(total);
    WriteImage(ini, copy, total, today, history);
    ini.UpdateFile();

    ProjectFileName = file;
    readOnly_ = false;  // saved under another name: a whole file of its own
    Header = std::move(copy);
    History = std::move(history);
    lastWordTotal_ = total;
    KeepWordCounts(ini);
    SaveTreeSections(NotesTree, penmoor::NotesFileName(file));
    changed_ = false;
}

void ProjectState::SaveCopyAs(const std::filesystem::path& file, std::string_view today, const PageStore& storePage)
{
    if (IsOpen()) {
        if (const auto bytes = ReadWholeFile(ProjectFileName))
            WriteFileAtomically(file, *bytes);
    }
    TBigIniFile ini(file);
    if (storePage)
        storePage(ini);
    const std::int32_t total = ProjectWordTotal(ini);
    WriteImage(ini, Header, total, today, HistoryWith(total));
    ini.UpdateFile();
    SaveTreeSections(NotesTree, penmoor::NotesFileName(file));
}

std::int32_t ProjectState::ProjectWordTotal(const TBigIniFile& projectFile) const
{
    // The counts of every Scene at once: their Details sections' names in one piece of text, and
    // the sections looked up together.
    const std::vector<std::int32_t> sceneIds = SceneIdsCounted(Outline);
    const std::string_view kind = KindWord(NodeKind::Scene);
    const std::string_view suffix = node_suffix::kDetails;
    std::string text;
    text.reserve(sceneIds.size() * (kind.size() + 11 + suffix.size()));
    std::vector<std::size_t> ends;
    ends.reserve(sceneIds.size());
    for (const std::int32_t id : sceneIds) {
        char digits[16];
        text.append(kind).append(digits, std::to_chars(digits, digits + sizeof digits, id).ptr).append(suffix);
        ends.push_back(text.size());
    }
    std::vector<std::string_view> names;
    names.reserve(sceneIds.size());
    std::size_t begin = 0;
    for (const std::size_t end : ends) {
        names.push_back(std::string_view(text).substr(begin, end - begin));
        begin = end;
    }
    std::vector<std::span<const std::string_view>> lines;
    projectFile.SectionLinesOf(names, lines);
    static const KeyTable wordCount{"WordCOunt"};  // spelled as the scene pages write it
    std::int64_t total = 0;
    for (const auto& section : lines)
        total += SectionFields(wordCount, section).Integer(0, 0);
    return Saturated(total);
}

std::int32_t ProjectState::ProjectWordTotal()
{
    if (!IsOpen())
        return lastWordTotal_;
    const auto stamp = platform::StampOf(ProjectFileName);
    if (!stamp)
        return lastWordTotal_;
    // Neither the file nor the outline changed since the sum was made (or kept current by
    // SceneWordCountStored): it stands, without a walk over the outline.
    if (wordStamp_ == stamp && keptRevision_ == Outline.Revision()) {
        lastWordTotal_ = Saturated(keptSum_);
        return lastWordTotal_;
    }
    bool known = wordStamp_ == stamp;
    if (known) {
        Outline.ForEachInTreeOrder([&](OutlineTree::Handle, const OutlineTree::Node& node) {
            if (node.Level >= 2 && !storedWords_.contains(node.NodeId))
                known = false;
        });
    }
    if (!known) {
        // The file changed since the last count (a page was stored, the project saved): read the
        // counts again, all at once, rather than once per Scene.
        try {
            const TBigIniFile ini(ProjectFileName);
            storedWords_.clear();
            Outline.ForEachInTreeOrder([&](OutlineTree::Handle, const OutlineTree::Node& node) {
                if (node.Level >= 2)
                    storedWords_[node.NodeId] = StoredWordCount(ini, node.NodeId);
            });
            wordStamp_ = stamp;
        } catch (const IoError&) {
            return lastWordTotal_;
        }
    }
    keptSum_ = SumSceneWords(Outline, [&](std::int32_t id) { return storedWords_.at(id); });
    keptRevision_ = Outline.Revision();
    lastWordTotal_ = Saturated(keptSum_);
    return lastWordTotal_;
}

void ProjectState::StoreTargets(const WritingTargets& targets)
{
    Targets = targets;
    if (!IsOpen() || readOnly_)
        return;
    TBigIniFile ini(ProjectFileName);
    WriteWritingTargets(ini, Targets);
    ini.UpdateFile();
}

void ProjectState::KeepWordCounts(const TBigIniFile& ini)
{
    storedWords_.clear();
    keptSum_ = 0;
    Outline.ForEachInTreeOrder([&](OutlineTree::Handle, const OutlineTree::Node& node) {
        if (node.Level >= 2)
            keptSum_ += storedWords_[node.NodeId] = StoredWordCount(ini, node.NodeId);
    });
    keptRevision_ = Outline.Revision();
    wordStamp_ = platform::StampOf(ProjectFileName);
}

void ProjectState::SceneWordCountStored(std::int32_t sceneId, std::int32_t words)
{
    // Only counts that matched the file before this write stay good after it; otherwise the next
    // total reads them all again.
    if (!IsOpen() || !wordStamp_ || (sceneId >= 0 && !storedWords_.contains(sceneId))) {
        wordStamp_.reset();
        return;
    }
    if (sceneId < 0) {  // a Part's or Chapter's page: no count changed
        wordStamp_ = platform::StampOf(ProjectFileName);
        return;
    }
    keptSum_ += std::int64_t{words} - storedWords_[sceneId];
    storedWords_[sceneId] = words;
    wordStamp_ = platform::StampOf(ProjectFileName);
}

RecoveryCopyOutcome ProjectState::WriteRecoveryCopy() const
{
    if (!IsOpen())
        return RecoveryCopyOutcome::NoProject;
    if (readOnly_)
        return RecoveryCopyOutcome::ProjectDamaged;
    auto bytes = ReadWholeFile(ProjectFileName);
    if (!bytes)
        throw IoError(ProjectFileName, "Cannot copy the project file (it no longer exists)");
    // The file may have been damaged on disk since it was opened: the good copy stays then.
    const TBigIniFile image(ProjectFileName, *bytes);
    if (FindProjectFileDamage(image))
        return RecoveryCopyOutcome::ProjectDamaged;
    // The copy carries the day's words so far, so a crash before the next save loses none of them.
    TBigIniFile copy(RecoveryFileName(ProjectFileName), *bytes);
    HistoryWith(lastWordTotal_).Write(copy);
    if (copy.Changed())
        copy.UpdateFile();
    else
        WriteFileAtomically(RecoveryFileName(ProjectFileName), *bytes);
    return RecoveryCopyOutcome::Written;
}

std::filesystem::path ProjectState::NotesFileName() const
{
    return IsOpen() ? penmoor::NotesFileName(ProjectFileName) : std::filesystem::path();
}

std::filesystem::path ProjectState::ScenesFolder() const
{
    return IsOpen() ? penmoor::ScenesFolder(ProjectFileName) : std::filesystem::path();
}

}  // namespace penmoor
