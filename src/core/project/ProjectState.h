#pragma once
// The open project: everything the main window keeps about it, and the operations that open, save
// and close it. Core never shows anything: operations return outcomes and throw IoError for files
// that cannot be read or written; the window turns them into messages and status texts.
//
// Extension points for later work:
// - Node pages: SaveProject takes a PageStore that writes the selected node's page into the same
//   project-file image before anything else is written, so one atomic write carries it all.
//   Showing a node's page after an open is the window's call (CurrentNodeId/CurrentNodeLevel name
//   the node, SkipNextPageStore says its page must not be stored first).
// - Node data sections (Part/Chapter/Scene + ID + suffix) are named by core/outline/NodeSections.h;
//   they live only in the project file, which every save loads and writes back whole, so they are
//   kept untouched by opening and saving.

#include "core/outline/OutlineTree.h"
#include "core/outline/TreeSections.h"
#include "core/platform/Files.h"
#include "core/platform/LocalDate.h"
#include "core/project/ProjectFileImage.h"
#include "core/stats/WritingTargets.h"
#include "core/storage/ProjectLock.h"
#include "core/storage/RecordList.h"
#include "core/storage/RecordListsIo.h"
#include "core/storage/TBigIniFile.h"
#include "core/storage/TProjectFile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace penmoor {

enum class LoadStatus {
    Opened,
    Locked,     // another editor holds the lock (or the lock does not say who)
    StaleLock,  // the lock's process no longer runs on this host: the author may open anyway
    NotFound,   // no such project file
    Damaged,    // the project file is damaged (LoadOutcome::damage says how): nothing was opened
};

enum class LockPolicy {
    Respect,        // a lock, stale or not, stops the open
    TakeOverStale,  // a stale lock is replaced (the author said to open anyway)
    ReadOnly,       // no lock is looked at or made (inspection by penmoor-cli)
};

// What an open does with a damaged project file.
enum class DamagePolicy {
    Refuse,        // report it (LoadStatus::Damaged) and open nothing
    OpenReadOnly,  // open what can be read; nothing is ever written over the file or its recovery copy
};

// What the once-a-minute recovery copy did.
enum class RecoveryCopyOutcome {
    Written,
    NoProject,       // no project is open
    ProjectDamaged,  // the project opened damaged, or its file is damaged now: the old copy is kept
};
struct LoadOutcome {
    LoadStatus status = LoadStatus::NotFound;
    LockOwner lockOwner;  // Locked, StaleLock: who holds the lock, when it says
    // Opened: what the file held beyond the ordinary.
    RecordReadNote characters;
    RecordReadNote locations;
    RecordReadNote items;
    TreeLoadOutcome outline = TreeLoadOutcome::NoFile;
    TreeLoadOutcome notes = TreeLoadOutcome::NoFile;
    std::string notesError;            // the notes file could not be read: the notes tree is empty
    std::string lockError;             // the lock could not be made (a read-only folder): opened without it
    bool scenesFolderMissing = false;  // no Scenes folder beside the file: scene texts cannot be kept
    // Damaged, or Opened read-only under DamagePolicy::OpenReadOnly: what is wrong with the file,
    // and whether its recovery copy is whole (so it may be offered instead).
    std::string damage;
    bool recoveryCopyWhole = false;
    // The project's folder takes no new files (read-only medium or permissions): nothing can be
    // saved there, so the window says so at once, before the author types.
    bool cannotSave = false;
    // Hidden temporary files that interrupted writes had left, removed by this open.
    int staleTemporariesRemoved = 0;

    bool TooManyRecords() const { return characters.truncated || locations.truncated || items.truncated; }
};

class ProjectState {
  public:
    // Writes the selected node's page into the project-file image a save is about to write.
    using PageStore = std::function<void(TBigIniFile& projectFile)>;

    ProjectState() = default;
    ~ProjectState();
    ProjectState(const ProjectState&) = delete;
    ProjectState& operator=(const ProjectState&) = delete;

    // --- State. An empty ProjectFileName means no project is open.
    std::filesystem::path ProjectFileName;
    // The project file as stored, for showing and storing pages without reading it each time.
    ProjectFileImage StoredFile;
    TProjectFile Header;
    TCharsList Chars;
    TLocRecList Locations;
    TItemsList Items;
    OutlineTree Outline;
    OutlineTree NotesTree;
    StringList Threads;
    std::int32_t LastTotal = 0;  // project total as stored by the last save, read at open
    std::int32_t DayCount = 0;   // project total at the start of the writing day
    std::string LastEdit;        // the writing day, as date text
    WritingTargets Targets;      // read at open, written at every save
    // Words written per day: a day is recorded at every save and in every recovery copy.
    WritingHistory History;
    // The calendar day the history records under; replaceable so tests fix the clock.
    std::function<std::chrono::year_month_day()> Today = platform::LocalToday;
    std::int32_t CurrentNodeId = -1;
    std::int32_t CurrentNodeLevel = -1;
    bool SkipNextPageStore = false;
    std::int32_t CurrentNoteId = -1;
    bool SceneEditing = false;

    bool IsOpen() const noexcept { return !ProjectFileName.empty(); }
    // Opened from a damaged file (DamagePolicy::OpenReadOnly): saving over the file and the
    // recovery copy are refused; the window must not store pages or scene texts either.
    bool IsReadOnly() const noexcept { return readOnly_; }
    bool HoldsLock() const noexcept { return lockHeld_; }

    // "Changed since the last save": anything in the project, not only the scene text.
    bool Changed() const noexcept { return changed_; }
    void MarkChanged() noexcept { changed_ = true; }

    // Closes the open project (its lock is deleted) and opens the given one. today is the date
    // text of the writing day. Throws IoError when the file exists but cannot be read; the state
    // is then blank.
    // A damaged file is reported (LoadStatus::Damaged) unless damaged says to open it read-only.
    LoadOutcome LoadProject(const std::filesystem::path& file, std::string_view today,
                            LockPolicy policy = LockPolicy::Respect, DamagePolicy damaged = DamagePolicy::Refuse);

    // Opens the project from its recovery copy: the damaged project file is kept beside it as
    // file + ".damaged" (numbered when that exists), the copy takes its place, and the project is
    // opened as LoadProject does. Damaged without touching anything when the copy is not whole.
    LoadOutcome LoadRecoveryCopy(const std::filesystem::path& file, std::string_view today,
                                 LockPolicy policy = LockPolicy::Respect);

    // Writes the project to file with the given header: the day counters, header, story bible and
    // outline in one atomic write of the project file, then the notes tree into the notes file.
    // On success the header and file name are the open project's. Throws IoError; if the project
    // file could not be written, the state and the file on disk are as they were.
    void SaveProject(const std::filesystem::path& file, const TProjectFile& header, std::string_view today,
                     const PageStore& storePage = {});

    // Writes the open project to another file (a template) without making it the open project:
    // the file starts as a copy of the project file, so node data, threads and variables come too.
    void SaveCopyAs(const std::filesystem::path& file, std::string_view today, const PageStore& storePage = {});

    // Closes the open project: its lock is deleted and every piece of state is reset.
    void NewBlankProject();

    // Sets the writing targets and writes them straight into the project file (not into a
    // read-only one), so they hold whether or not the project is saved. Throws IoError.
    void StoreTargets(const WritingTargets& targets);
    // The history with today's words so far, as the next save will record it.
    WritingHistory HistoryToday() { return HistoryWith(ProjectWordTotal()); }

    // Sum of the stored word counts of all Scenes. When it cannot be computed (no project, the
    // project file unreadable or gone) the last computed total is returned.
    std::int32_t ProjectWordTotal();
    // The same from a project-file image.
    std::int32_t ProjectWordTotal(const TBigIniFile& projectFile) const;
    std::int32_t LastWordTotal() const noexcept { return lastWordTotal_; }
    // The page of a Scene was just written into the project file with this word count (sceneId -1:
    // a page that holds no count): the counts kept for ProjectWordTotal() follow without reading
    // the file again.
    void SceneWordCountStored(std::int32_t sceneId, std::int32_t words);

    // Copies the open project file to its recovery copy, unless the project opened damaged or its
    // file is damaged now: a damaged file never replaces the copy. Throws IoError.
    RecoveryCopyOutcome WriteRecoveryCopy() const;

    std::filesystem::path NotesFileName() const;
    std::filesystem::path ScenesFolder() const;

  private:
    void Reset();
    void WriteImage(TBigIniFile& ini, const TProjectFile& header, std::int32_t total, std::string_view today,
                    const WritingHistory& history) const;
    // The history with today's total recorded.
    WritingHistory HistoryWith(std::int32_t total) const;
    // The counts kept for ProjectWordTotal() are those of this image, just written.
    void KeepWordCounts(const TBigIniFile& ini);

    bool lockHeld_ = false;
    bool readOnly_ = false;
    bool changed_ = false;
    std::int32_t lastWordTotal_ = 0;
    // Stored word counts by Scene ID, as read from the project file with the given stamp.
    std::optional<platform::FileStamp> wordStamp_;
    std::unordered_map<std::int32_t, std::int32_t> storedWords_;
    // Their sum over the Scenes of the outline at revision keptRevision_.
    std::int64_t keptSum_ = 0;
    std::uint64_t keptRevision_ = 0;
};

}  // namespace penmoor
