/*
 * Round-trip tests for the per-node data of Scenes, Chapters and Parts, kept in TBigIniFile
 * sections whose names come from the node ID, such as Scene7Details, Scene7Timer, Scene7Threads,
 * Chapter5 and Part4Notes. Each type writes through Write(ini, id) and reads through the static
 * Read; a Scene's Read also takes how many thread marks to return, and optionally a default
 * Viewpoint. The tests cover key order and spelling, defaults for missing or non-numeric values,
 * and thread marks that lie beyond the shown list. FullScene supplies a Scene with every field
 * set, which is the expected value after a reload.
 */
#include "core/outline/ChapterNodeData.h"
#include "core/outline/PartNodeData.h"
#include "core/outline/SceneNodeData.h"
#include "core/storage/TBigIniFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace penmoor {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

SceneNodeData FullScene()
{
    SceneNodeData s;
    s.WordCOunt = 1234;
    s.SceneType = 1;
    s.Importance = 1;
    s.SceneStatus = 3;
    s.Viewpoint = "Maren";
    s.StartDate = "01/05/1921";
    s.EndDate = "a week later";
    s.StartTime = "06:00";
    s.EndTime = "dusk";
    s.SetRatings({1, 5, 9, 10});
    s.KPress = 4321;
    // Three marks, so the reads of this scene ask for 3 threads.
    s.Threads = {true, false, true};
    // An empty line and a line containing "=" and UTF-8 bytes check that description lines survive
    // the ini as they are.
    s.Description = {"First line", "", "Caf\xC3\xA9 = third"};
    s.CharsInScene = {"Maren", "Tobias"};
    s.LocationsInScene = {"The Lighthouse"};
    s.ItemsInScene = {"Brass Lamp", "Rope"};
    s.SceneNotes = {"Check the tide tables."};
    s.Goal = "Reach the light";
    s.Conflict = "The storm";
    s.Outcome = "Too late";
    s.DAys = "1";
    s.Hours = "2";
    s.Minutes = "3";
    s.Seconds = "59";
    return s;
}

TEST(SceneNodeData, EverySectionComesBackAfterASaveAndReload)
{
    TempFolder folder;
    const auto file = folder / "p.penmoorProj";
    {
        // The inner scope ends this ini object before a second one opens the same file; UpdateFile
        // is the call that puts the sections on disk.
        TBigIniFile ini(file);
        FullScene().Write(ini, 12);
        ini.UpdateFile();
    }
    const TBigIniFile ini(file);
    // A scene with no sections reads the same as one read from a file that does not exist, so
    // writing scene 12 leaves scene 13 empty.
    EXPECT_EQ(SceneNodeData::Read(ini, 12, 3), FullScene());
    // Another scene's data is not touched by this one's.
    EXPECT_EQ(SceneNodeData::Read(ini, 13, 3), SceneNodeData::Read(TBigIniFile(folder / "none"), 13, 3));
}

TEST(SceneNodeData, WritesTheDetailsKeysInPageOrderWithTheWritersSpelling)
{
    TBigIniFile ini("");
    FullScene().Write(ini, 7);
    StringList details;
    ini.ReadSectionValues("Scene7Details", details);
    EXPECT_EQ(details, (StringList{"WordCOunt=1234", "SceneType=1", "Importance=1", "SceneStatus=3", "Viewpoint=Maren",
                                   "StartDate=01/05/1921", "EndDate=a week later", "StartTime=06:00", "EndTime=dusk",
                                   "RatingOne=1", "RatingTwo=5", "RatingThree=9", "RatingFour=10", "KPress=4321"}));
    StringList timer;
    ini.ReadSectionValues("Scene7Timer", timer);
    EXPECT_EQ(timer, (StringList{"DAys=1", "Hours=2", "Minutes=3", "Seconds=59"}));
    StringList threads;
    ini.ReadSectionValues("Scene7Threads", threads);
    EXPECT_EQ(threads, (StringList{"0=1", "1=0", "2=1"}));
    // Reading "WordCount" finds the value stored under "WordCOunt", so key lookup here does not
    // depend on letter case.
    EXPECT_EQ(ini.ReadInteger("Scene7Details", "WordCount", 0), 1234);
}

TEST(SceneNodeData, ReadersSpellingIsReplacedByTheWritersAtTheNextStore)
{
    TempFolder folder;
    const auto file = folder / "p.penmoorProj";
    // The file uses the other spelling, "Days" and "WordCount". Read finds both, and after Write
    // the file holds only "DAys" and "WordCOunt".
    WriteFile(file, "[Scene9Timer]\r\nDays=3\r\nHours=x\r\n\r\n[Scene9Details]\r\nWordCount=17\r\n");
    {
        TBigIniFile ini(file);
        SceneNodeData scene = SceneNodeData::Read(ini, 9, 0);
        EXPECT_EQ(scene.DAys, "3");
        EXPECT_EQ(scene.Hours, "x");  // the timer texts are kept as they stand
        EXPECT_EQ(scene.WordCOunt, 17);
        scene.Write(ini, 9);
        ini.UpdateFile();
    }
    const std::string text = ReadFile(file);
    EXPECT_NE(text.find("DAys=3\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Days="), std::string::npos) << text;
    EXPECT_NE(text.find("WordCOunt=17\r\n"), std::string::npos) << text;
}

TEST(SceneNodeData, StoredWordCountComesFromTheWrittenTextElseStaysAsStored)
{
    TempFolder folder;
    const auto file = folder / "p.penmoorProj";
    WriteFile(file, "[Scene9Details]\r\nWordCount=17\r\n");
    const TBigIniFile ini(file);
    SceneNodeData scene;
    // The curly quote bytes are not separators, so they stay inside their word: It, was, “dark”,
    // The, end gives 5.
    scene.SetWordCount(ini, 9,
                       std::string("It was, \xE2\x80\x9C"
                                   "dark\xE2\x80\x9D.\r\nThe end"));
    EXPECT_EQ(scene.WordCOunt, 5);
    scene.SetWordCount(ini, 9, std::string());
    EXPECT_EQ(scene.WordCOunt, 0) << "an emptied scene has no words";
    // nullopt means the document was not touched, so the count comes from Scene9Details (17);
    // scene 10 has nothing stored, which gives 0.
    scene.SetWordCount(ini, 9, std::nullopt);
    EXPECT_EQ(scene.WordCOunt, 17) << "a document left alone keeps its count";
    scene.SetWordCount(ini, 10, std::nullopt);
    EXPECT_EQ(scene.WordCOunt, 0);
}

TEST(SceneNodeData, MissingDataReadsAsAnEmptyPage)
{
    const TBigIniFile ini("");
    // The ini is empty. Numbers read as 0, timer texts as "0", lists as empty, and the thread
    // marks as false at the requested length of 2.
    const SceneNodeData scene = SceneNodeData::Read(ini, 5, 2);
    EXPECT_EQ(scene.SceneType, 0);
    EXPECT_EQ(scene.SceneStatus, 0);
    EXPECT_EQ(scene.Ratings(), (std::array<std::int32_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(scene.DAys, "0");
    EXPECT_EQ(scene.Seconds, "0");
    EXPECT_EQ(scene.Threads, (std::vector<bool>{false, false}));
    EXPECT_TRUE(scene.Description.empty());
    EXPECT_TRUE(scene.Viewpoint.empty());
}

TEST(SceneNodeData, AnEmptyViewpointShowsTheDefaultAndIsStoredAsIt)
{
    TBigIniFile ini("");
    ini.WriteString("Scene4Details", "Viewpoint", "");
    ini.WriteString("Scene5Details", "Viewpoint", "Gone Character");
    // An empty stored Viewpoint takes the default passed to Read. Any other stored name, even one
    // that is known nowhere else, is kept.
    const SceneNodeData empty = SceneNodeData::Read(ini, 4, 0, "Maren");
    EXPECT_EQ(empty.Viewpoint, "Maren");
    EXPECT_EQ(SceneNodeData::Read(ini, 5, 0, "Maren").Viewpoint, "Gone Character");
    // Write stores the default that replaced the empty value.
    empty.Write(ini, 4);
    EXPECT_EQ(ini.ReadString("Scene4Details", "Viewpoint", ""), "Maren");
}

TEST(SceneNodeData, ThreadMarksFollowPositionsNotNames)
{
    TBigIniFile ini("");
    ini.WriteString("Scene1Threads", "0", "0");
    ini.WriteString("Scene1Threads", "1", "0");
    ini.WriteString("Scene1Threads", "2", "1");
    // The list shrank to two threads: the third mark is not shown, and storing keeps it.
    SceneNodeData scene = SceneNodeData::Read(ini, 1, 2);
    EXPECT_EQ(scene.Threads, (std::vector<bool>{false, false}));
    scene.Write(ini, 1);
    EXPECT_EQ(ini.ReadString("Scene1Threads", "2", ""), "1");
    // A thread added at the end shows the old mark again.
    EXPECT_EQ(SceneNodeData::Read(ini, 1, 3).Threads, (std::vector<bool>{false, false, true}));
}

TEST(SceneNodeData, ValuesThatAreNotNumbersReadAsDefaults)
{
    TBigIniFile ini("");
    // Text that is not a whole number, including "7.5" and an empty value, reads as the default 0.
    ini.WriteString("Scene3Details", "SceneStatus", "Draft");
    ini.WriteString("Scene3Details", "RatingTwo", "7.5");
    ini.WriteString("Scene3Details", "KPress", "");
    const SceneNodeData scene = SceneNodeData::Read(ini, 3, 0);
    EXPECT_EQ(scene.SceneStatus, 0);
    EXPECT_EQ(scene.RatingTwo, 0);
    EXPECT_EQ(scene.KPress, 0);
}

TEST(ChapterAndPartNodeData, StoreTheirNameNotesAndWarnings)
{
    TBigIniFile ini("");
    ChapterNodeData chapter;
    chapter.ChapterName = "Landfall";
    // The five warnings are written in order as Warn_Sex through Warn_Action. The notes are not
    // among the Chapter5 values, yet they still come back through Read.
    chapter.Warnings = {true, false, false, true, false};
    chapter.Notes = {"one", "two"};
    chapter.Write(ini, 5);
    StringList values;
    ini.ReadSectionValues("Chapter5", values);
    EXPECT_EQ(values, (StringList{"ChapterName=Landfall", "Warn_Sex=1", "Warn_Violence=0", "Warn_Horror=0",
                                  "Warn_Disturbing=1", "Warn_Action=0"}));
    EXPECT_EQ(ChapterNodeData::Read(ini, 5), chapter);

    PartNodeData part;
    part.PartName = "Book One";
    part.Notes = {"a", "b", "c"};
    part.Write(ini, 4);
    EXPECT_EQ(ini.ReadString("Part4", "PartName", ""), "Book One");
    EXPECT_EQ(ini.ReadInteger("Part4Notes", "Count", 0), 3);
    EXPECT_EQ(PartNodeData::Read(ini, 4), part);

    // A shorter notes list replaces the longer one.
    part.Notes = {"only"};
    // Writing a shorter notes list leaves none of the old "b" and "c" behind.
    part.Write(ini, 4);
    EXPECT_EQ(PartNodeData::Read(ini, 4).Notes, StringList{"only"});
    // A chapter with no stored sections reads equal to a default-constructed ChapterNodeData.
    EXPECT_EQ(ChapterNodeData::Read(ini, 99), ChapterNodeData{});
}

}  // namespace
}  // namespace penmoor
