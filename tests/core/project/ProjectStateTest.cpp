/*
 * Exercises the whole project life cycle held by ProjectState. It covers creating a project from
 * wizard answers, saving and reopening, lock files that keep a second editor out, and read-only
 * inspection. It also covers removal of leftover temporary files, day and word counters, writing
 * history, recovery copies, templates, files written on Windows, and damaged or cut-short files.
 * Each fixture test works in its own temporary folder. MakeBook saves a four-node outline with two
 * Scenes of 100 and 250 words, so many expectations trace back to a total of 350. Tests close with
 * NewBlankProject, which releases the lock, before another state opens the same file.
 */
#include "core/project/ProjectState.h"
#include "core/outline/NodeSections.h"
#include "core/outline/OutlineTree.h"
#include "core/project/ProjectFileCheck.h"
#include "core/project/ProjectTemplates.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"
#include "core/storage/ProjectFiles.h"
#include "core/storage/SafeFileName.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

namespace penmoor {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// The day string handed to every open and save. Tests pass other strings where a new writing day
// is needed.
constexpr const char* kToday = "12/03/2024";
const std::filesystem::path kFixtures = std::filesystem::path(PENMOOR_TEST_DATA) / "projects";

// A process id that certainly no longer runs: a child that has ended and been reaped.
std::int64_t DeadPid()
{
    // The child calls _exit, which runs no exit handlers of the test framework. The parent reaps
    // it, so the returned pid names neither a live nor a zombie process.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

class ProjectStateTest : public ::testing::Test {
  protected:
    // A new project made as the wizard makes it, then given a small outline and a character.
    void MakeBook()
    {
        WizardAnswers answers;
        answers.title = "Book";
        answers.defaultAuthor = "Default Author";
        // The wizard header creates the project and opens it with its lock before the outline is
        // filled.
        ASSERT_EQ(FinishNewProject(state, file, WizardHeader(answers, file), kToday).status, LoadStatus::Opened);
        const auto part = state.Outline.Add(OutlineTree::kNone, "Part", 0, 4);
        const auto chapter = state.Outline.Add(part, "Chapter", 1, 5);
        state.Outline.Add(chapter, "Scene one", 3, 6);
        state.Outline.Add(chapter, "Scene two", 3, 7);
        TCharRec ann;
        ann.ShortName = "Ann";
        state.Chars.Add(ann);
        state.NotesTree.Add(OutlineTree::kNone, "Research", 0, 2);
        // The save callback writes the two Scenes' word counts in mixed-case keys. They are still
        // read back, for 100 + 250 = 350.
        state.MarkChanged();
        state.SaveProject(file, state.Header, kToday, [](TBigIniFile& ini) {
            ini.WriteInteger("Scene6Details", "WordCOunt", 100);
            ini.WriteInteger("Scene7Details", "WordCOunt", 250);
        });
    }

    TempFolder folder;
    // Built from folder, which is declared above it; members are initialised in declaration order.
    std::filesystem::path file = folder / "Book.penmoorProj";
    ProjectState state;
};

TEST_F(ProjectStateTest, WizardProjectOpensWithItsLockAndBlankContent)
{
    WizardAnswers answers;
    answers.title = "New";
    answers.description = {"line one", "line two"};
    answers.defaultAuthor = "Pat";
    answers.defaultWebsite = "http://pat.example";
    const TProjectFile header = WizardHeader(answers, file);
    // The author was left empty, so the header takes defaultAuthor. Rating names get defaults, and
    // directory fields start empty.
    EXPECT_EQ(header.Author, "Pat") << "an empty author takes the default";
    EXPECT_EQ(header.RateNameThree, "Humour");
    EXPECT_TRUE(header.DirCharacters.empty());

    const LoadOutcome outcome = FinishNewProject(state, file, header, kToday);
    ASSERT_EQ(outcome.status, LoadStatus::Opened);
    // Finishing the project creates the three subfolders, the lock and the notes file next to the
    // project file.
    for (const char* sub : {"Scenes", "Export", "Media"})
        EXPECT_TRUE(std::filesystem::is_directory(folder / sub)) << sub;
    EXPECT_TRUE(std::filesystem::exists(LockFileName(file)));
    EXPECT_TRUE(std::filesystem::exists(NotesFileName(file)));
    EXPECT_EQ(state.ProjectFileName, file);
    EXPECT_EQ(state.Header.Website, "http://pat.example");
    EXPECT_EQ(state.Header.Description, answers.description);
    EXPECT_EQ(state.Header.RateNameThree, "Humour");
    EXPECT_TRUE(state.Outline.Empty());
    // An empty character list reports LastIndex -1, and no node is current yet.
    EXPECT_EQ(state.Chars.LastIndex(), -1);
    EXPECT_EQ(state.CurrentNodeId, -1);

    const TBigIniFile ini(file);
    EXPECT_EQ(ini.SectionNames().front(), "Counts");
    // The character header stores the last index, so an empty list is written as -1. The fallback
    // 9 tells a missing key apart from a stored value.
    EXPECT_EQ(ini.ReadInteger("CharacterHeader", "Count", 9), -1);
    EXPECT_EQ(ini.ReadInteger("TreeHeader", "Count", 9), 0);
    EXPECT_EQ(ini.ReadString("Counts", "LastEdit", ""), kToday);
}

TEST_F(ProjectStateTest, SaveAndOpenRoundTripTheWholeProject)
{
    MakeBook();
    // The save inside MakeBook cleared the changed flag.
    EXPECT_FALSE(state.Changed());
    ProjectState other;
    other.NewBlankProject();
    state.NewBlankProject();
    // Closing the first state removes its lock, so the second state can open the file below
    // without being refused.
    EXPECT_FALSE(std::filesystem::exists(LockFileName(file))) << "closing deletes the lock";

    const LoadOutcome outcome = other.LoadProject(file, kToday);
    ASSERT_EQ(outcome.status, LoadStatus::Opened);
    EXPECT_FALSE(outcome.scenesFolderMissing);
    EXPECT_EQ(other.Outline.Count(), 4u);
    EXPECT_EQ(other.NotesTree.Count(), 1u);
    EXPECT_EQ(other.Chars[0].ShortName, "Ann");
    // After opening, the first outline node, Part 4 at level 0, becomes current.
    EXPECT_EQ(other.CurrentNodeId, 4);
    EXPECT_EQ(other.CurrentNodeLevel, 0);
    EXPECT_TRUE(other.SkipNextPageStore);
    // Both the live total and the stored LastTotal come to 100 + 250.
    EXPECT_EQ(other.ProjectWordTotal(), 350);
    EXPECT_EQ(other.LastTotal, 350);
}

TEST_F(ProjectStateTest, TextOutsideWindows1252SurvivesInProjectAndNotesFiles)
{
    const std::string foreign = "\xC5\x81\xC3\xB3\x64\xC5\xBA \xE2\x80\x94 \xD0\x96\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C";
    MakeBook();
    const std::string plainProject = ReadFile(file);
    const std::string plainNotes = ReadFile(NotesFileName(file));
    // A save whose text all fits Windows-1252 writes neither file with the marker bytes checked
    // here.
    EXPECT_FALSE(plainProject.starts_with("\xEF\xBB\xBF"));
    EXPECT_FALSE(plainNotes.starts_with("\xEF\xBB\xBF"));

    state.Chars[0].ShortName = foreign;
    state.NotesTree.SetText(state.NotesTree.FindNodeById(2), foreign);
    state.MarkChanged();
    state.SaveProject(file, state.Header, kToday);
    // Once any value falls outside Windows-1252, each file begins with the marker bytes followed
    // directly by the first section and stores the text unchanged.
    for (const auto& stored : {file, NotesFileName(file)}) {
        const std::string bytes = ReadFile(stored);
        EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF[")) << stored;
        EXPECT_NE(bytes.find("=" + foreign + "\r\n"), std::string::npos) << stored;
    }
    state.NewBlankProject();
    ProjectState other;
    ASSERT_EQ(other.LoadProject(file, kToday).status, LoadStatus::Opened);
    EXPECT_EQ(other.Chars[0].ShortName, foreign);
    EXPECT_EQ(other.NotesTree.At(other.NotesTree.FindNodeById(2)).Text, foreign);

    other.Chars[0].ShortName = "Ann";
    other.NotesTree.SetText(other.NotesTree.FindNodeById(2), "Research");
    other.MarkChanged();
    other.SaveProject(file, other.Header, kToday);
    // With the text made plain again, the notes file is byte-identical to the earlier one and the
    // project file drops the marker. The encoding is chosen afresh at every save.
    EXPECT_EQ(ReadFile(NotesFileName(file)), plainNotes) << "back to Windows-1252, byte for byte";
    EXPECT_FALSE(ReadFile(file).starts_with("\xEF\xBB\xBF"));
}

TEST_F(ProjectStateTest, LocksRefuseASecondEditorAndStaleOnesMayBeTakenOver)
{
    MakeBook();
    ProjectState second;
    const LoadOutcome refused = second.LoadProject(file, kToday);
    // The lock names this very process, yet a second state is still refused, while the state that
    // holds the lock may reopen below.
    EXPECT_EQ(refused.status, LoadStatus::Locked);
    EXPECT_EQ(refused.lockOwner.pid, ThisProcess().pid);
    EXPECT_FALSE(second.IsOpen());

    EXPECT_EQ(state.LoadProject(file, kToday).status, LoadStatus::Opened) << "reopening in the same window";
    state.NewBlankProject();

    const std::string host = ThisProcess().host;
    // This child exits but is not reaped until the end of the test, so it lingers as a zombie with
    // its pid still allocated.
    const pid_t zombie = ::fork();  // killed, and its parent has not reaped it yet
    if (zombie == 0)
        ::_exit(0);
    // Polls up to 500 times, 1 ms apart, until the process status in /proc shows state Z after the
    // closing parenthesis of the command name.
    for (int tries = 0;
         tries < 500 && ReadFile("/proc/" + std::to_string(zombie) + "/stat").find(") Z") == std::string::npos; ++tries)
        ::usleep(1000);
    struct Case {
        const char* name;
        std::string lock;
        LoadStatus expected;
    };
    // Only a lock naming this host and an ended process, reaped or not, is judged stale. Empty or
    // unreadable content and locks from another host stay Locked.
    const Case cases[] = {
        {"empty lock (older programs)", "", LoadStatus::Locked},
        {"unreadable content", "garbage", LoadStatus::Locked},
        {"another host", "elsewhere.example\r\n" + std::to_string(DeadPid()) + "\r\n", LoadStatus::Locked},
        {"dead process on this host", host + "\r\n" + std::to_string(DeadPid()) + "\r\n", LoadStatus::StaleLock},
        {"ended but not yet reaped", host + "\r\n" + std::to_string(zombie) + "\r\n", LoadStatus::StaleLock},
    };
    for (const Case& c : cases) {
        WriteFile(LockFileName(file), c.lock);
        const LoadOutcome outcome = second.LoadProject(file, kToday);
        EXPECT_EQ(outcome.status, c.expected) << c.name;
        EXPECT_FALSE(second.IsOpen()) << c.name;
        EXPECT_EQ(ReadFile(LockFileName(file)), c.lock) << c.name << ": a refused open leaves the lock alone";
        if (c.expected == LoadStatus::StaleLock) {
            EXPECT_EQ(outcome.lockOwner.host, host);
            // TakeOverStale opens over a stale lock and holds it, and closing then deletes the
            // lock file.
            EXPECT_EQ(second.LoadProject(file, kToday, LockPolicy::TakeOverStale).status, LoadStatus::Opened);
            EXPECT_TRUE(second.HoldsLock());
            second.NewBlankProject();
            EXPECT_FALSE(std::filesystem::exists(LockFileName(file)));
        }
        // Even with TakeOverStale, a Locked case never opens. A stale case, whose lock was removed
        // on close just above, must not come back Locked.
        EXPECT_NE(second.LoadProject(file, kToday, LockPolicy::TakeOverStale).status,
                  c.expected == LoadStatus::Locked ? LoadStatus::Opened : LoadStatus::Locked)
            << c.name;
        second.NewBlankProject();
        // Removing the lock resets the folder for the next case.
        std::filesystem::remove(LockFileName(file));
    }
    ::waitpid(zombie, nullptr, 0);
}

TEST_F(ProjectStateTest, ReadOnlyInspectionNeverTouchesTheFiles)
{
    MakeBook();
    state.NewBlankProject();
    const std::string before = ReadFile(file);
    const auto time = std::filesystem::last_write_time(file);
    // An empty lock file refuses a normal open, as the lock test shows.
    WriteFile(LockFileName(file), "");
    ProjectState peek;
    // ReadOnly opens past that lock with another day string and writes nothing: the contents, the
    // modification time and the lock all stay as they were.
    EXPECT_EQ(peek.LoadProject(file, "another day", LockPolicy::ReadOnly).status, LoadStatus::Opened);
    peek.NewBlankProject();
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(std::filesystem::last_write_time(file), time);
    EXPECT_EQ(ReadFile(LockFileName(file)), "");
}

TEST_F(ProjectStateTest, OpeningRemovesOnlyOurOwnStaleTemporaryFiles)
{
    MakeBook();
    state.NewBlankProject();
    const auto scenes = ScenesFolder(file);
    // Names the open treats as its own: a dot, the project, notes or scene document name,
    // optionally .bak, then a six-character tail of letters and digits.
    const std::filesystem::path ours[] = {folder / ".Book.penmoorProj.Ab3dE9", folder / ".Book.penmoorNotes.x1y2z3",
                                          folder / ".Book.penmoorProj.bak.QQQQ00", scenes / ".RTF000006.rtf.abcdef"};
    // Each of these misses that pattern by one detail: a three- or five-character tail, a hyphen,
    // another project, no leading dot, a scene-folder file that is not a document name, or no tail
    // at all.
    const std::filesystem::path others[] = {folder / ".Book.penmoorProj.swp",
                                            folder / ".Book.penmoorProj.12345",
                                            folder / ".Book.penmoorProj.abc-ef",
                                            folder / ".Other.penmoorProj.abcdef",
                                            folder / "Book.penmoorProj.abcdef",
                                            scenes / ".notes.txt.abcdef",
                                            folder / "target"};
    for (const auto& name : ours)
        WriteFile(name, "half a write");
    for (const auto& name : others)
        WriteFile(name, "not ours");
    // A link and a folder that match the pattern are not regular files, and both must survive.
    std::filesystem::create_symlink(folder / "target", folder / ".Book.penmoorProj.LINKED");
    std::filesystem::create_directory(folder / ".Book.penmoorProj.FOLDER");

    ASSERT_EQ(state.LoadProject(file, kToday, LockPolicy::ReadOnly).status, LoadStatus::Opened);
    for (const auto& name : ours)
        EXPECT_TRUE(std::filesystem::exists(name)) << name << ": a read-only look may be beside a running save";

    const LoadOutcome outcome = state.LoadProject(file, kToday);
    ASSERT_EQ(outcome.status, LoadStatus::Opened);
    // A normal open removes exactly the four matching regular files.
    EXPECT_EQ(outcome.staleTemporariesRemoved, 4);
    for (const auto& name : ours)
        EXPECT_FALSE(std::filesystem::exists(name)) << name;
    for (const auto& name : others)
        EXPECT_EQ(ReadFile(name), "not ours") << name;
    EXPECT_TRUE(std::filesystem::is_symlink(folder / ".Book.penmoorProj.LINKED"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / ".Book.penmoorProj.FOLDER"));
}

TEST_F(ProjectStateTest, AFolderThatTakesNoFilesIsSaidAtOpen)
{
    MakeBook();
    state.NewBlankProject();
    EXPECT_FALSE(state.LoadProject(file, kToday, LockPolicy::ReadOnly).cannotSave);
    // Permission bits do not restrict root, so the unwritable folder cannot be staged.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    // Write permission is restored before any expectation runs, so the folder is writable again
    // whatever the outcome.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    const LoadOutcome outcome = state.LoadProject(file, kToday, LockPolicy::ReadOnly);
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_TRUE(outcome.cannotSave);
}

TEST_F(ProjectStateTest, MissingFileOpensNothing)
{
    // A missing project gives NotFound and creates no lock beside it.
    EXPECT_EQ(state.LoadProject(folder / "nope.penmoorProj", kToday).status, LoadStatus::NotFound);
    EXPECT_FALSE(state.IsOpen());
    EXPECT_FALSE(std::filesystem::exists(LockFileName(folder / "nope.penmoorProj")));
}

TEST_F(ProjectStateTest, DayCountersFollowTheWritingDay)
{
    MakeBook();
    state.NewBlankProject();
    {
        // The file is edited directly, so the same-day open finds stored counters that differ from
        // the word total.
        TBigIniFile ini(file);
        ini.WriteInteger("Counts", "DayCount", 10);
        ini.WriteInteger("Counts", "LastTotal", 20);
        ini.UpdateFile();
    }
    ASSERT_EQ(state.LoadProject(file, kToday).status, LoadStatus::Opened);
    EXPECT_EQ(state.DayCount, 10) << "same day keeps the stored count";
    EXPECT_EQ(state.LastTotal, 20);
    state.DayCount = 15;
    // Saving on a new day records that day as LastEdit but keeps DayCount. LastTotal is written as
    // the current total, 350.
    state.SaveProject(file, state.Header, "13/03/2024");
    EXPECT_EQ(TBigIniFile(file).ReadString("Counts", "LastEdit", ""), "13/03/2024");
    EXPECT_EQ(TBigIniFile(file).ReadInteger("Counts", "DayCount", 0), 15) << "a save keeps the day count";
    EXPECT_EQ(TBigIniFile(file).ReadInteger("Counts", "LastTotal", 0), 350);

    // Opening on a day other than LastEdit resets DayCount to the current total, 350.
    ASSERT_EQ(state.LoadProject(file, "14/03/2024").status, LoadStatus::Opened);
    EXPECT_EQ(state.DayCount, 350) << "a new day starts from the current total";
    EXPECT_EQ(state.LastEdit, "14/03/2024");

    {
        TBigIniFile ini(file);
        ini.EraseSection("Counts");
        ini.UpdateFile();
    }
    // Without the Counts section, both counters come from the computed total.
    ASSERT_EQ(state.LoadProject(file, kToday).status, LoadStatus::Opened);
    EXPECT_EQ(state.LastTotal, 350);
    EXPECT_EQ(state.DayCount, 350);
}

TEST_F(ProjectStateTest, AFailedSaveLeavesFileAndStateAsTheyWere)
{
    MakeBook();
    const std::string before = ReadFile(file);
    state.Header.Title = "Changed title";
    state.MarkChanged();
    const auto gone = folder / "gone" / "Book.penmoorProj";
    // The target folder does not exist, so the save throws IoError, and neither the file name nor
    // the changed flag moves.
    EXPECT_THROW(state.SaveProject(gone, state.Header, kToday), IoError);
    EXPECT_EQ(state.ProjectFileName, file);
    EXPECT_TRUE(state.Changed());

    // The project folder disappears under the open project (a removed drive, a full disk).
    const auto moved = folder.Path().string() + "-moved";
    // Renaming the folder away makes the current path unwritable. After it is put back, the old
    // bytes and the state are as before.
    std::filesystem::rename(folder.Path(), moved);
    EXPECT_THROW(state.SaveProject(file, state.Header, kToday), IoError);
    std::filesystem::rename(moved, folder.Path());
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_TRUE(state.Changed());
    EXPECT_EQ(state.ProjectWordTotal(), 350);
}

// The total an open starts from is the sum of each Scene's count as the store reads it: a key in
// any case (the first of two), a count that is no number, a Scene without its section, and an ID
// two Scenes share, over more Scenes than are looked up at a time.
TEST_F(ProjectStateTest, OpeningSumsEveryScenesStoredCount)
{
    MakeBook();
    // The Chapter is the first child of the first top-level node, as MakeBook built it.
    const auto chapter = state.Outline.At(state.Outline.First()).Children.at(0);
    for (std::int32_t id = 8; id < 40; ++id)
        state.Outline.Add(chapter, "Scene", 3, id);
    // A second Scene with ID 9 shares that ID's section, so its count is added twice.
    state.Outline.Add(chapter, "Same ID", 3, 9);
    state.SaveProject(file, state.Header, kToday);
    state.NewBlankProject();
    std::string sections;
    // Worked example: ID 9 adds 9 for each of its two Scenes. ID 10 stores x and adds 0. IDs 14,
    // 21, 28 and 35 get no section. ID 12 uses the lower-case key and adds 12. The WORDCOUNT=1000
    // line comes after the first key and is never used.
    std::int32_t expected = 100 + 250 + 9;  // the two first Scenes, and the second Scene 9
    for (std::int32_t id = 8; id < 40; ++id) {
        if (id % 7 == 0)
            continue;
        sections += "[" + NodeSectionName(NodeKind::Scene, id, node_suffix::kDetails) + "]\r\nSceneType=1\r\n" +
                    (id % 3 == 0 ? "wordcount=" : "WordCOunt=") + (id % 5 == 0 ? "x" : std::to_string(id)) +
                    "\r\nWORDCOUNT=1000\r\n\r\n";
        expected += id % 5 == 0 ? 0 : id;
    }
    {
        TBigIniFile ini(file);
        // Erasing Counts makes the open compute LastTotal from the Scenes instead of reading it.
        ini.EraseSection("Counts");
        ini.UpdateFile();
    }
    // The sections are appended as raw text, so their key spellings and order stay exactly as
    // written.
    WriteFile(file, ReadFile(file) + sections);

    ASSERT_EQ(state.LoadProject(file, kToday).status, LoadStatus::Opened);
    EXPECT_EQ(state.LastTotal, expected);
    const TBigIniFile image(file);
    std::int32_t read = 0;
    // Reading the same image key by key for level-2 nodes must give the same sum, tying the open
    // to the store's own reading rules.
    state.Outline.ForEachInTreeOrder([&](OutlineTree::Handle, const OutlineTree::Node& node) {
        if (node.Level == 2)
            read +=
                image.ReadInteger(NodeSectionName(NodeKind::Scene, node.NodeId, node_suffix::kDetails), "WordCount", 0);
    });
    EXPECT_EQ(read, expected) << "as the store reads each Scene's count";
}

TEST_F(ProjectStateTest, WordTotalFallsBackToTheLastComputedOne)
{
    MakeBook();
    EXPECT_EQ(state.ProjectWordTotal(), 350);
    {
        TBigIniFile ini(file);
        ini.WriteInteger("Scene7Details", "WordCount", 50);
        ini.UpdateFile();
    }
    EXPECT_EQ(state.ProjectWordTotal(), 150) << "a stored page is seen at the next count";
    std::filesystem::remove(file);
    // With the file gone, the last computed total, 150, is returned, and it survives closing the
    // project.
    EXPECT_EQ(state.ProjectWordTotal(), 150);
    state.NewBlankProject();
    EXPECT_EQ(state.ProjectWordTotal(), 150);
}

TEST_F(ProjectStateTest, RecoveryCopyIsAByteCopy)
{
    MakeBook();
    EXPECT_EQ(state.WriteRecoveryCopy(), RecoveryCopyOutcome::Written);
    // The recovery copy matches the project file byte for byte.
    EXPECT_EQ(ReadFile(RecoveryFileName(file)), ReadFile(file));
}

TEST_F(ProjectStateTest, HistoryIsKeptAtEverySaveAndInTheRecoveryCopy)
{
    using std::chrono::year_month_day;
    auto today = year_month_day{std::chrono::year{2026}, std::chrono::month{12}, std::chrono::day{13}};
    // The lambda captures today by reference, so later assignments change the day the state sees.
    state.Today = [&] { return today; };
    MakeBook();  // 350 words on the first day, from 0
    // The targets are saved and read back along with the history.
    state.Targets = {500, 80'000, ParseIsoDate("2027-03-31")};

    today = year_month_day{std::chrono::year{2026}, std::chrono::month{12}, std::chrono::day{14}};
    state.DayCount = 350;  // the day rolled over
    // Scene 6 rises to 400, for a total of 650, so the second day records 650 − 350 = 300 words.
    state.SaveProject(file, state.Header, kToday,
                      [](TBigIniFile& ini) { ini.WriteInteger("Scene6Details", "WordCOunt", 400); });
    ProjectState reopened;
    ASSERT_EQ(reopened.LoadProject(file, kToday, LockPolicy::ReadOnly).status, LoadStatus::Opened);
    EXPECT_EQ(reopened.Targets, state.Targets);
    ASSERT_EQ(reopened.History.Days().size(), 2u);
    EXPECT_EQ(reopened.History.Days()[0].Words(), 350);
    EXPECT_EQ(reopened.History.Days()[1].Words(), 300);

    // The recovery copy carries words stored since the save; the project file waits for a save.
    state.SceneWordCountStored(7, 450);
    {
        TBigIniFile ini(file);
        ini.WriteInteger("Scene7Details", "WordCOunt", 450);
        ini.UpdateFile();
    }
    // SceneWordCountStored gave the state Scene 7's 450 without a save. With the file updated to
    // match, the total is 400 + 450 = 850.
    EXPECT_EQ(state.ProjectWordTotal(), 850);
    EXPECT_EQ(state.WriteRecoveryCopy(), RecoveryCopyOutcome::Written);
    // The recovery copy's latest day shows 850 − 350 = 500, while the project file still shows
    // 300.
    EXPECT_EQ(WritingHistory::Read(TBigIniFile(RecoveryFileName(file))).Days().back().Words(), 500);
    EXPECT_EQ(WritingHistory::Read(TBigIniFile(file)).Days().back().Words(), 300);

    // A clock put back a day records onto the latest day and never rewrites an earlier one.
    today = year_month_day{std::chrono::year{2026}, std::chrono::month{12}, std::chrono::day{13}};
    // Two days remain, and the second now ends at 850.
    state.SaveProject(file, state.Header, kToday);
    const WritingHistory history = WritingHistory::Read(TBigIniFile(file));
    ASSERT_EQ(history.Days().size(), 2u);
    EXPECT_EQ(history.Days()[0].Words(), 350);
    EXPECT_EQ(history.Days()[1].endTotal, 850);
}

TEST_F(ProjectStateTest, WordTotalFollowsStoredScenesWithoutRereadingTheFile)
{
    MakeBook();
    EXPECT_EQ(state.ProjectWordTotal(), 350);
    {
        TBigIniFile ini(file);
        ini.WriteInteger("Scene6Details", "WordCOunt", 1000);
        ini.UpdateFile();
    }
    // From here the state keeps per-Scene counts and answers from them.
    state.SceneWordCountStored(6, 1000);
    // Proof that the kept counts answer: the file now says otherwise, unseen until it changes.
    {
        TBigIniFile ini(file);
        ini.WriteInteger("Scene7Details", "WordCOunt", 1);
        ini.UpdateFile();
    }
    state.SceneWordCountStored(6, 1000);
    // The total is 1000 + 250: Scene 7's 1 in the file is not read, because the kept counts
    // answer.
    EXPECT_EQ(state.ProjectWordTotal(), 1250);
    state.Outline.Remove(state.Outline.FindNodeById(7));  // the outline changed: the sum is made again
    // Only Scene 6's 1000 is left after the rebuilt sum.
    EXPECT_EQ(state.ProjectWordTotal(), 1000);
    state.SceneWordCountStored(99, 5);  // a scene the counts do not know: read again next time
    EXPECT_EQ(state.ProjectWordTotal(), 1000);
    state.Outline.Add(state.Outline.FindNodeById(5), "Scene three", 3, 7);
    // A new Scene with ID 7 reads its count from the file, where it is now 1, giving 1001.
    EXPECT_EQ(state.ProjectWordTotal(), 1001);
}

TEST_F(ProjectStateTest, TemplatesRoundTrip)
{
    MakeBook();
    {
        TBigIniFile ini(file);
        // A Scene section outside the outline sections checks that node data travels with the
        // template.
        ini.WriteString("Scene6Goals", "Goal", "Escape");
        ini.UpdateFile();
    }
    const std::string projectBefore = ReadFile(file);
    const auto templates = folder / "Templates";
    std::filesystem::create_directory(templates);
    WriteFile(templates / "A.txt", "not a template");
    // The slash is turned into an underscore, and the template extension is added.
    const auto saved = SaveAsTemplate(state, templates, "Mystery/Thriller", kToday);
    EXPECT_EQ(saved, templates / "Mystery_Thriller.PenmoorTem");
    EXPECT_EQ(ReadFile(file), projectBefore) << "the project's own file is untouched";
    EXPECT_EQ(state.ProjectFileName, file);
    SaveAsTemplate(state, templates, "Basic", kToday);

    // The text file is ignored, and names come back sorted, without the extension.
    const auto listed = ListTemplates(templates);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].name, "Basic");
    EXPECT_EQ(listed[1].name, "Mystery_Thriller");

    std::filesystem::create_directory(folder / "next");
    const auto newFile = folder / "next" / "Second.penmoorProj";
    // Opening from a template makes a project at the new path. The outline, characters and Scene
    // sections come over, the Scenes folder is created empty, and DirRoot points at the new
    // folder.
    ASSERT_EQ(NewFromTemplate(state, listed[1].file, newFile, kToday).status, LoadStatus::Opened);
    EXPECT_EQ(state.ProjectFileName, newFile);
    EXPECT_EQ(state.Outline.Count(), 4u);
    EXPECT_EQ(state.Chars[0].ShortName, "Ann");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "next" / "Scenes"));
    EXPECT_FALSE(std::filesystem::exists(folder / "next" / "Scenes" / "RTF000006.rtf"));
    const TBigIniFile ini(newFile);
    EXPECT_EQ(ini.ReadString("Scene6Goals", "Goal", ""), "Escape") << "scene data comes with the template";
    EXPECT_EQ(ini.ReadString("Directories", "DirRoot", ""), TextFromPath(folder / "next") + "/");
    EXPECT_EQ(state.ProjectWordTotal(), 350);

    // A missing folder lists nothing, saving into a missing folder creates it, and a path that is
    // a plain file throws IoError.
    EXPECT_TRUE(ListTemplates(folder / "no such folder").empty());
    SaveAsTemplate(state, folder / "new templates", "X", kToday);
    EXPECT_TRUE(std::filesystem::exists(folder / "new templates" / "X.PenmoorTem"));
    WriteFile(folder / "a file", "");
    EXPECT_THROW(SaveAsTemplate(state, folder / "a file", "X", kToday), IoError);
}

TEST_F(ProjectStateTest, WindowsProjectOpensAndSavesOnLinux)
{
    const auto source = kFixtures / "windows";
    // Only the fixture's files are copied, so the Scenes folder the project names is absent.
    for (const auto& entry : std::filesystem::directory_iterator(source))
        std::filesystem::copy_file(entry.path(), folder.Path() / entry.path().filename());
    const auto windowsFile = folder / "Harbour Lights.penmoorProj";
    const std::string before = ReadFile(windowsFile);

    const LoadOutcome outcome = state.LoadProject(windowsFile, kToday);
    ASSERT_EQ(outcome.status, LoadStatus::Opened);
    EXPECT_TRUE(outcome.scenesFolderMissing) << "the folders were not copied";
    EXPECT_EQ(outcome.notes, TreeLoadOutcome::Rebuilt);
    // Single-byte text stored in the file is read back as UTF-8.
    EXPECT_EQ(state.Header.Title, "Harbour Lights \xE2\x80\x93 \xE2\x80\x9C"
                                  "A Caf\xC3\xA9 Story\xE2\x80\x9D");
    EXPECT_EQ(state.Header.Cover, "C:\\Users\\Zoe\\Pictures\\cover.jpg") << "kept as stored";
    // Folder paths are rebuilt from where the project file now lies, each with a trailing slash.
    // The database file name takes the project's base name.
    EXPECT_EQ(state.Header.DirRoot, TextFromPath(folder.Path()) + "/");
    EXPECT_EQ(state.Header.DirRTFFiles, TextFromPath(folder.Path()) + "/Scenes/");
    EXPECT_EQ(state.Header.DBFname, TextFromPath(folder / "Harbour Lights.ApDataB"));
    EXPECT_EQ(state.Chars.LastIndex(), 0);
    EXPECT_EQ(state.Chars[0].ShortName, "Ma\xC3\xABl");
    EXPECT_EQ(state.Chars[0].Pesonality, StringList{"Gruff, kind, stubborn."});
    EXPECT_EQ(state.Locations[0].Alt, "the light;the tower");
    EXPECT_EQ(state.Items.LastIndex(), -1);
    // Stored lists such as the threads come back as separate strings.
    EXPECT_EQ(state.Threads, (StringList{"The lamp", "Ma\xC3\xABl\xE2\x80\x99s daughter"}));
    EXPECT_EQ(state.Outline.Count(), 5u);
    EXPECT_EQ(state.Outline.At(state.Outline.FindNodeById(7)).Level, 2);
    // Node 8 sits at top level, while node 7 is a Scene at level 2.
    EXPECT_EQ(state.Outline.At(state.Outline.FindNodeById(8)).Level, 0);
    EXPECT_EQ(state.NotesTree.At(state.NotesTree.FindNodeById(3)).Text, "Tides");
    EXPECT_EQ(state.ProjectWordTotal(), 2450);
    EXPECT_EQ(state.DayCount, 2450) << "LastEdit was another day";
    EXPECT_EQ(ReadFile(windowsFile), before) << "opening writes nothing";

    // Saving rewrites the folder paths for this machine, keeps unknown sections and stored key
    // spellings, and writes the title back in single-byte form.
    state.SaveProject(windowsFile, state.Header, kToday);
    const std::string after = ReadFile(windowsFile);
    EXPECT_NE(after.find("DirRoot=" + TextFromPath(folder.Path()) + "/\r\n"), std::string::npos);
    // The first occurrence of the old documents folder is the media path itself, so no other field
    // still points there.
    EXPECT_EQ(after.find("C:\\Users\\Zoe\\Documents"), after.find("C:\\Users\\Zoe\\Documents\\Harbour\\Media\\mael"))
        << "only the media path keeps the Windows folder";
    EXPECT_NE(after.find("Title=Harbour Lights \x96 \x93"
                         "A Caf\xE9 Story\x94\r\n"),
              std::string::npos);
    EXPECT_NE(after.find("[Char0Extra]\r\nNote=kept\r\n"), std::string::npos) << "unknown sections stay";
    EXPECT_NE(after.find("[Scene7Details]\r\nWordCOunt=1250\r\n"), std::string::npos);
    // Line endings stay CR LF: no bare double line feed appears, and the first line feed follows a
    // carriage return.
    EXPECT_EQ(after.find("\n\n"), std::string::npos);
    EXPECT_EQ(after.find('\n', 0), after.find("\r\n", 0) + 1);
}

TEST_F(ProjectStateTest, DamagedFileIsReportedAndOpensReadOnlyOnlyWhenAsked)
{
    const auto damaged = folder / "Broken.penmoorProj";
    std::filesystem::copy_file(kFixtures / "damaged" / "Broken.penmoorProj", damaged);
    const std::string before = ReadFile(damaged);
    // By default a damaged file is refused with a message naming the damage, and nothing opens or
    // locks.
    const LoadOutcome refused = state.LoadProject(damaged, kToday);
    EXPECT_EQ(refused.status, LoadStatus::Damaged);
    EXPECT_NE(refused.damage.find("damaged"), std::string::npos) << refused.damage;
    EXPECT_FALSE(refused.recoveryCopyWhole);
    EXPECT_FALSE(state.IsOpen());
    EXPECT_FALSE(std::filesystem::exists(LockFileName(damaged)));

    // With DamagePolicy::OpenReadOnly, the file opens read-only and keeps the damage text for
    // display.
    const LoadOutcome outcome = state.LoadProject(damaged, kToday, LockPolicy::Respect, DamagePolicy::OpenReadOnly);
    ASSERT_EQ(outcome.status, LoadStatus::Opened);
    EXPECT_TRUE(state.IsReadOnly());
    EXPECT_FALSE(outcome.damage.empty());
    EXPECT_TRUE(outcome.scenesFolderMissing);
    // The stored character count of 99999 is kept for reporting, but only one record exists, so
    // TooManyRecords stays false.
    EXPECT_EQ(outcome.characters.storedCount, 99999);
    EXPECT_FALSE(outcome.TooManyRecords()) << "the count is believed only as far as records exist";
    EXPECT_EQ(state.Chars.LastIndex(), 0);
    EXPECT_EQ(state.Chars[0].CharType, 1);
    EXPECT_EQ(state.Locations.LastIndex(), -1);
    EXPECT_EQ(state.Items.LastIndex(), -1) << "Count=banana reads as 0, but no Item0 exists";
    EXPECT_EQ(state.Header.Title, "Half a book");
    EXPECT_EQ(state.Header.CatOne, -1);
    EXPECT_EQ(state.Header.Rating, 0);
    EXPECT_EQ(state.Outline.Count(), 3u);  // Part, Nuffin, Orphan; the negative level is skipped
    EXPECT_EQ(outcome.notes, TreeLoadOutcome::NoFile);

    // Nothing is written over the damaged file or its recovery copy.
    EXPECT_THROW(state.SaveProject(damaged, state.Header, kToday), IoError);
    // Writing a recovery copy is refused as ProjectDamaged instead of producing one from this
    // state.
    EXPECT_EQ(state.WriteRecoveryCopy(), RecoveryCopyOutcome::ProjectDamaged);
    EXPECT_FALSE(std::filesystem::exists(RecoveryFileName(damaged)));
    EXPECT_EQ(ReadFile(damaged), before);

    // Saved under another name, the new file is whole.
    const auto rescued = folder / "Rescued.penmoorProj";
    // Saving under a new name writes a whole file and lifts read-only mode. The single character
    // is stored with last index 0.
    state.SaveProject(rescued, state.Header, kToday);
    EXPECT_FALSE(state.IsReadOnly());
    EXPECT_EQ(TBigIniFile(rescued).ReadInteger("CharacterHeader", "Count", 9), 0);
    state.NewBlankProject();
    EXPECT_EQ(state.LoadProject(rescued, kToday).status, LoadStatus::Opened);
}

TEST_F(ProjectStateTest, CutShortOrForeignFilesAreDamagedAndKeepTheGoodRecoveryCopy)
{
    MakeBook();
    {
        // The key is written after the outline sections, so the cut-short cases below lose node
        // data that follows the tree.
        TBigIniFile ini(file);  // node data after the outline, as a project that grew has it
        ini.WriteString("Scene7Details", "Goal", "home");
        ini.UpdateFile();
    }
    // The recovery copy is written while the file is whole, and each damaged case must report it
    // as whole.
    state.WriteRecoveryCopy();
    state.NewBlankProject();
    const std::string whole = ReadFile(file);
    // The fixed seed makes the random bytes the same on every run.
    std::mt19937 random(7);
    std::string noise(whole.size(), '\0');
    for (char& c : noise)
        c = static_cast<char>(random());

    struct Case {
        const char* name;
        std::string bytes;
    };
    // Offset of the third tree entry, used to cut the file between tree entries and inside one.
    const std::size_t tree = whole.find("[TreeEntry2]");
    const Case cases[] = {
        {"empty", ""},
        {"random bytes", noise},
        {"cut at 1 %", whole.substr(0, whole.size() / 100)},
        {"cut in the characters", whole.substr(0, whole.find("[Char0]") + 12)},
        {"cut before the outline", whole.substr(0, whole.find("[TreeHeader]"))},
        {"cut between tree entries", whole.substr(0, tree)},
        {"cut inside a tree entry", whole.substr(0, tree + 20)},
    };
    for (const Case& c : cases) {
        // Every case is refused as Damaged, leaves the state closed and leaves the file's bytes
        // untouched.
        WriteFile(file, c.bytes);
        const LoadOutcome outcome = state.LoadProject(file, kToday);
        EXPECT_EQ(outcome.status, LoadStatus::Damaged) << c.name;
        EXPECT_TRUE(outcome.recoveryCopyWhole) << c.name;
        EXPECT_FALSE(state.IsOpen()) << c.name;
        EXPECT_EQ(ReadFile(file), c.bytes) << c.name;
    }

    // Damaged on disk while open: the recovery copy keeps the good bytes.
    WriteFile(file, whole);
    ASSERT_EQ(state.LoadProject(file, kToday).status, LoadStatus::Opened);
    WriteFile(file, whole.substr(0, tree));
    // No recovery copy is made from a file damaged on disk, so the earlier whole copy survives.
    EXPECT_EQ(state.WriteRecoveryCopy(), RecoveryCopyOutcome::ProjectDamaged);
    EXPECT_EQ(ReadFile(RecoveryFileName(file)), whole);
    state.NewBlankProject();

    // Opening the recovery copy keeps the damaged file aside.
    const LoadOutcome restored = state.LoadRecoveryCopy(file, kToday);
    // Loading the recovery copy puts its bytes back as the project file and keeps the damaged
    // bytes under the .damaged name.
    ASSERT_EQ(restored.status, LoadStatus::Opened);
    EXPECT_EQ(state.Outline.Count(), 4u);
    EXPECT_EQ(ReadFile(file), whole);
    EXPECT_EQ(ReadFile(folder / "Book.penmoorProj.damaged"), whole.substr(0, tree));
    state.NewBlankProject();
    WriteFile(RecoveryFileName(file), "junk");
    // A damaged recovery copy is refused and moves nothing.
    EXPECT_EQ(state.LoadRecoveryCopy(file, kToday).status, LoadStatus::Damaged);
    EXPECT_EQ(ReadFile(file), whole) << "nothing moves when the copy is damaged too";
}

// The open judges a file by what its own reading found; the check of an image on its own (used for
// recovery copies) walks the image. Both must give the same verdict in the same words.
TEST_F(ProjectStateTest, OpeningJudgesDamageAsTheCheckOfTheImageDoes)
{
    MakeBook();
    state.NewBlankProject();
    const std::string whole = ReadFile(file);
    struct Case {
        const char* name;
        bool damaged;
        std::function<void(TBigIniFile&)> edit;
    };
    // Counts hold last indexes. A character count of 3 demands Char0 to Char3, and a count of 2
    // with Char2 leaves Char1 absent. A location count of 0 demands one record. Negative counts,
    // more records than slots and a tree count of 0 are not damage.
    const Case cases[] = {
        {"whole", false, [](TBigIniFile&) {}},
        {"character without its name", true, [](TBigIniFile& ini) { ini.DeleteKey("Char0", "ShortName"); }},
        {"character count beyond the records", true,
         [](TBigIniFile& ini) { ini.WriteInteger("CharacterHeader", "Count", 3); }},
        {"a gap among the characters", true,
         [](TBigIniFile& ini) {
             ini.WriteInteger("CharacterHeader", "Count", 2);
             ini.WriteString("Char2", "ShortName", "Cy");
         }},
        {"location count without records", true, [](TBigIniFile& ini) { ini.WriteInteger("Locations", "Count", 0); }},
        {"item count not a number", true, [](TBigIniFile& ini) { ini.WriteString("Items", "Count", "banana"); }},
        {"negative counts", false,
         [](TBigIniFile& ini) {
             ini.WriteInteger("Locations", "Count", -7);
             ini.WriteInteger("Items", "Count", -2147483647 - 1);
         }},
        {"more characters than slots", false,
         [](TBigIniFile& ini) {
             for (int i = 1; i < 300; ++i)
                 ini.WriteString("Char" + std::to_string(i), "ShortName", "C" + std::to_string(i));
             ini.WriteInteger("CharacterHeader", "Count", 299);
         }},
        {"tree entry without its node ID", true, [](TBigIniFile& ini) { ini.DeleteKey("TreeEntry3", "StateIndex"); }},
        {"tree entry with an empty node ID", true,
         [](TBigIniFile& ini) { ini.WriteString("TreeEntry1", "StateIndex", ""); }},
        {"tree count beyond the entries", true, [](TBigIniFile& ini) { ini.WriteInteger("TreeHeader", "Count", 9); }},
        {"tree count zero", false, [](TBigIniFile& ini) { ini.WriteInteger("TreeHeader", "Count", 0); }},
        {"no header", true, [](TBigIniFile& ini) { ini.EraseSection("Header"); }},
        {"no outline", true, [](TBigIniFile& ini) { ini.EraseSection("TreeHeader"); }},
    };
    for (const Case& c : cases) {
        // Each case starts from the whole bytes, so edits never accumulate.
        WriteFile(file, whole);
        {
            TBigIniFile ini(file);
            c.edit(ini);
            ini.UpdateFile();
        }
        // The image check's verdict is the reference. The open must agree on whether there is
        // damage and give identical text.
        const std::optional<std::string> expected = FindProjectFileDamage(TBigIniFile(file));
        ASSERT_EQ(expected.has_value(), c.damaged) << c.name;
        const LoadOutcome refused = state.LoadProject(file, kToday, LockPolicy::ReadOnly);
        EXPECT_EQ(refused.status, c.damaged ? LoadStatus::Damaged : LoadStatus::Opened) << c.name;
        EXPECT_EQ(refused.damage, expected.value_or("")) << c.name;
        EXPECT_EQ(state.IsOpen(), !c.damaged) << c.name;
        if (c.damaged) {
            EXPECT_TRUE(state.Outline.Empty()) << c.name << ": a refused open leaves nothing behind";
            EXPECT_EQ(state.Chars.LastIndex(), -1) << c.name;
            EXPECT_EQ(state.Header.Title, TProjectFile{}.Title) << c.name;
            // Asked to open damaged files read-only, the open succeeds and reports the same damage
            // text.
            const LoadOutcome readOnly =
                state.LoadProject(file, kToday, LockPolicy::ReadOnly, DamagePolicy::OpenReadOnly);
            EXPECT_EQ(readOnly.status, LoadStatus::Opened) << c.name;
            EXPECT_EQ(readOnly.damage, *expected) << c.name;
            EXPECT_TRUE(state.IsReadOnly()) << c.name;
        }
        state.NewBlankProject();
    }
}

TEST_F(ProjectStateTest, NewNodesContinueAfterTheScenesOnDisk)
{
    MakeBook();
    state.NewBlankProject();
    // Scene documents exist on disk for IDs 6 and 12. The .bak file is not a document name and is
    // ignored.
    WriteFile(SceneDocumentName(ScenesFolder(file), 6), "{\\rtf1 the lost outline's scene}");
    WriteFile(SceneDocumentName(ScenesFolder(file), 12), "{\\rtf1 another}");
    WriteFile(ScenesFolder(file) / "RTF000099.rtf.bak", "not a document name");
    ASSERT_EQ(state.LoadProject(file, kToday).status, LoadStatus::Opened);
    // The next ID is one past the largest found in the outline or the Scenes folder: 12 + 1 = 13.
    EXPECT_EQ(NextNodeId(state.Outline), 13);
}

TEST_F(ProjectStateTest, TheSampleProjectOpensWhole)
{
    const auto sample = std::filesystem::path(PENMOOR_SAMPLES) / "GullPoint.penmoorProj";
    // The sample is opened read-only, so the test writes nothing to it.
    ASSERT_EQ(state.LoadProject(sample, kToday, LockPolicy::ReadOnly).status, LoadStatus::Opened);
    EXPECT_EQ(state.Outline.TopLevel().size(), 2u);
    EXPECT_EQ(CountSceneNodes(state.Outline), 7);
    EXPECT_GE(state.Chars.LastIndex(), 2);
    EXPECT_GT(state.ProjectWordTotal(), 500);
    EXPECT_FALSE(state.NotesTree.Empty());
    // Every Scene node, at level 2, must have its document in the Scenes folder.
    state.Outline.ForEachInTreeOrder([&](OutlineTree::Handle, const OutlineTree::Node& node) {
        if (node.Level == 2) {
            EXPECT_TRUE(std::filesystem::exists(SceneDocumentName(state.ScenesFolder(), node.NodeId))) << node.Text;
        }
    });
}

}  // namespace
}  // namespace penmoor
