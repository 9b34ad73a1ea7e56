/*
 * Tests ThreadListEdit, which records renames, appends and removals on a list of thread names, and
 * ApplyThreadList, which writes the edited list to an ini and moves each Scene's thread marks so
 * that every mark stays with its thread. Outline builds a Part, a Chapter and numbered Scenes.
 * Marks reads one Scene's marks back through SceneNodeData at a given list length.
 */
#include "core/notes/ThreadListEdit.h"
#include "core/outline/SceneNodeData.h"

#include <gtest/gtest.h>

namespace penmoor {
namespace {

// One Part, one Chapter and the given Scenes (IDs 6, 7, ...).
OutlineTree Outline(int scenes)
{
    OutlineTree tree;
    // The Part takes ID 4 and the Chapter 5, so the Scenes are numbered from 6.
    const auto chapter = tree.Add(tree.Add(OutlineTree::kNone, "P", 0, 4), "C", 1, 5);
    for (int i = 0; i < scenes; ++i)
        tree.Add(chapter, "S", 3, 6 + i);
    return tree;
}

std::vector<bool> Marks(const TBigIniFile& ini, std::int32_t scene, std::size_t threads)
{
    return SceneNodeData::Read(ini, scene, threads).Threads;
}

TEST(ThreadListEdit, DeletingAThreadKeepsEveryMarkWithItsThread)
{
    TBigIniFile ini("");
    const OutlineTree outline = Outline(2);
    ini.WriteNumberedList("Threads", {"A", "B", "C"});
    SceneNodeData marked;
    marked.Threads = {false, false, true};  // scene 6: C
    marked.Write(ini, 6);
    marked.Threads = {true, true, false};  // scene 7: A and B
    marked.Write(ini, 7);

    ThreadListEdit edit({"A", "B", "C"});
    // Removing B (position 1) shifts the later marks down: scene 6's mark for C moves from
    // position 2 to 1, and scene 7 keeps A's mark and loses B's.
    edit.Remove(1);
    ApplyThreadList(ini, outline, edit);
    StringList threads;
    ini.ReadNumberedList("Threads", threads, "");
    EXPECT_EQ(threads, (StringList{"A", "C"}));
    EXPECT_EQ(Marks(ini, 6, 2), (std::vector<bool>{false, true}));
    EXPECT_EQ(Marks(ini, 7, 2), (std::vector<bool>{true, false}));

    // A thread added later is marked for no scene.
    ThreadListEdit add(threads);
    add.Add("D");
    add.Rename(0, "A2");
    // A rename keeps A2's marks in place, and D is appended unmarked at position 2 for both
    // scenes.
    ApplyThreadList(ini, outline, add);
    EXPECT_EQ(Marks(ini, 6, 3), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Marks(ini, 7, 3), (std::vector<bool>{true, false, false}));
}

TEST(ThreadListEdit, RenamingKeepsTheMarksAndOutOfRangeEditsChangeNothing)
{
    ThreadListEdit edit({"A", "B"});
    edit.Rename(1, "Bee");
    // Out-of-range positions are ignored by both Rename and Remove.
    edit.Rename(5, "nothing");
    edit.Remove(7);
    EXPECT_EQ(edit.Names(), (StringList{"A", "Bee"}));
    // Renames and appends leave every existing position where it was; only a removal shifts later
    // threads and turns KeepsPositions false.
    EXPECT_TRUE(edit.KeepsPositions());
    edit.Add("C");
    EXPECT_TRUE(edit.KeepsPositions());
    edit.Remove(0);
    EXPECT_FALSE(edit.KeepsPositions());
}

TEST(ThreadListEdit, AThreadAddedWhereADeletedOneStoodStartsUnmarked)
{
    TBigIniFile ini("");
    ini.WriteString("Scene6Threads", "0", "1");
    ini.WriteString("Scene6Threads", "1", "1");
    ini.WriteString("Scene6Threads", "5", "1");  // beyond the list: left alone
    ThreadListEdit edit({"A", "B"});
    // Removing A moves B's mark from key 1 to key 0. C then takes position 1, but it starts
    // unmarked even though key 1 held a mark before.
    edit.Remove(0);
    edit.Add("C");
    ApplyThreadList(ini, Outline(1), edit);
    EXPECT_EQ(Marks(ini, 6, 2), (std::vector<bool>{true, false}));
    // Key 5 lies past both the old and the new list length, so ApplyThreadList does not touch it.
    EXPECT_TRUE(ini.ReadBool("Scene6Threads", "5", false));
}

TEST(ThreadListEdit, TenThousandThreadsAndManyScenes)
{
    StringList many;
    for (int i = 0; i < 10000; ++i)
        many.push_back("Thread " + std::to_string(i));
    TBigIniFile ini("");
    const OutlineTree outline = Outline(50);
    SceneNodeData marked;
    marked.Threads.assign(many.size(), false);
    marked.Threads.back() = true;
    marked.Write(ini, 6);
    ThreadListEdit edit(many);
    // With only the last of 10000 threads marked, removing position 0 must carry that mark to the
    // new last position, 9998, and leave it as the only mark.
    edit.Remove(0);
    ApplyThreadList(ini, outline, edit);
    const auto marks = Marks(ini, 6, many.size() - 1);
    EXPECT_TRUE(marks.back());
    EXPECT_EQ(std::count(marks.begin(), marks.end(), true), 1);
}

}  // namespace
}  // namespace penmoor
