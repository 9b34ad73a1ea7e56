/*
 * Builds a deterministic synthetic project for benchmarks. GenerateProject creates the folders,
 * then fills a ProjectState: FillBible adds the characters, locations, items and threads, and
 * FillOutline adds the parts, chapters and scenes. It then saves the project, and WriteNodeData
 * writes every node's sections into the file through the save's callback. When a writeScene
 * callback is given, it is called once for each outline node at level 2, with text from SceneText
 * seeded by that node's id, so the same shape always gives the same files. Word advances a seed
 * that the caller passes by reference, so consecutive calls continue one sequence.
 */
#pragma once
// A synthetic project for benchmarks: Parts of Chapters of Scenes with full node data, and a
// story bible. Deterministic, so runs compare.

#include "core/outline/NodeSections.h"
#include "core/project/ProjectState.h"
#include "core/storage/ProjectFiles.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace penmoor::bench {

// Sizes of the generated project. In FillOutline, zero parts or zero chapters leave the outline
// without scenes instead of dividing by zero.
struct SyntheticShape {
    int scenes = 1000;
    int wordsPerScene = 1000;
    int chapters = 50;
    int parts = 5;
    int characters = 200;
    int locations = 100;
    int items = 100;
};

inline std::string Word(std::uint32_t& seed)
{
    static const char* const kWords[] = {"the",   "harbour", "light",  "keeper", "walked", "slowly", "along",
                                         "quay",  "while",   "gulls",  "cried",  "above",  "grey",   "water",
                                         "she",   "never",   "wanted", "return", "again",  "lamp",   "oil",
                                         "night", "boats",   "rope",   "storm",  "tide",   "stone",  "quiet"};
    // A linear congruential step; unsigned arithmetic wraps modulo 2^32, so the sequence depends
    // only on the starting seed.
    seed = seed * 1664525u + 1013904223u;
    // The index is taken from bit 16 upward, because the low bits of this kind of generator repeat
    // with short periods. It is then reduced modulo the 28 words.
    return kWords[(seed >> 16) % (sizeof kWords / sizeof kWords[0])];
}

// Words of plain text, in sentences and paragraphs (LF between paragraphs).
inline std::string SceneText(int words, std::uint32_t seed)
{
    std::string text;
    // Reserves about 7 bytes per word, an estimate of word length plus separator, to avoid
    // regrowing the string.
    text.reserve(static_cast<std::size_t>(words) * 7);
    for (int i = 0; i < words; ++i) {
        std::string word = Word(seed);
        // Capitalises the first word of each 12-word sentence. Every word in the table is
        // lowercase ASCII, so shifting by 'a' to 'A' is exact.
        if (i % 12 == 0)
            word[0] = static_cast<char>(word[0] - 'a' + 'A');
        text += word;
        // Sentences end after words 11, 23, 35 and so on. Every eighth sentence (word 95, 191, …)
        // and the last word end with a line feed instead of a space, so 1000 words give 10 full
        // paragraphs plus one shorter one.
        if (i + 1 == words || i % 12 == 11)
            text += (i % 96 == 95 || i + 1 == words) ? ".\n" : ". ";
        else
            text += ' ';
    }
    // Drops the trailing separator, so the text ends with "." and not a line feed. When words is
    // zero or negative, the text is empty and nothing is removed.
    if (!text.empty())
        text.pop_back();
    return text;
}

inline void FillBible(ProjectState& state, const SyntheticShape& shape)
{
    // Each loop stops when its list is full, so a shape larger than the list's capacity is cut
    // short without notice.
    for (int i = 0; i < shape.characters && !state.Chars.Full(); ++i) {
        TCharRec c;
        c.ShortName = "Char" + std::to_string(i);
        c.FirstName = "First" + std::to_string(i);
        c.LastName = "Last" + std::to_string(i);
        c.AlternatesName = "C" + std::to_string(i) + ";Mr " + std::to_string(i);
        c.CharType = i % 2;
        c.Gender = i % 4;
        // Only character 0 is marked as the protagonist.
        c.SubTypeProtagonist = i == 0;
        c.EyeColor = "grey";
        c.Goals = {"To find the lamp", "To keep the light"};
        c.Biography = {"Born by the sea.", "Raised on the quay.", "Never left."};
        c.Pesonality = {"Stubborn"};
        c.Notes = {"A note"};
        state.Chars.Add(std::move(c));
    }
    for (int i = 0; i < shape.locations && !state.Locations.Full(); ++i)
        state.Locations.Add(tLocRec{"Place" + std::to_string(i), "tag", "P" + std::to_string(i), {"Notes"}, {}});
    for (int i = 0; i < shape.items && !state.Items.Full(); ++i) {
        tItemsRec item;
        item.Name = "Thing" + std::to_string(i);
        item.Alt = "T" + std::to_string(i);
        item.Notes = {"Notes"};
        state.Items.Add(std::move(item));
    }
    // Three threads, matching the keys "0", "1" and "2" that WriteNodeData sets for each scene.
    state.Threads = {"Main plot", "The lamp", "Romance"};
}

// Builds the outline: parts, chapters spread over the parts, scenes spread over the chapters.
inline void FillOutline(OutlineTree& outline, const SyntheticShape& shape)
{
    // Outline ids start at 4 because GenerateProject gives the notes tree ids 2 and 3.
    std::int32_t id = 4;
    int chapterDone = 0, sceneDone = 0;
    for (int p = 0; p < shape.parts; ++p) {
        const auto part = outline.Add(OutlineTree::kNone, "Part " + std::to_string(p + 1), 0, id++);
        // Cumulative integer shares spread the chapters across parts. With 7 chapters and 3 parts,
        // the ends are 2, 4 and 7, so the parts hold 2, 2 and 3 chapters. With the defaults, each
        // part gets 10 chapters.
        const int chapterEnd = shape.chapters * (p + 1) / shape.parts;
        for (; chapterDone < chapterEnd; ++chapterDone) {
            const auto chapter = outline.Add(part, "Chapter " + std::to_string(chapterDone + 1), 1, id++);
            // The same cumulative split is used for scenes over chapters. With the defaults, 1000
            // × (c + 1) / 50 gives 20 scenes per chapter.
            const int sceneEnd = shape.scenes * (chapterDone + 1) / shape.chapters;
            for (; sceneDone < sceneEnd; ++sceneDone)
                outline.Add(chapter, "Scene " + std::to_string(sceneDone + 1), 3, id++);
        }
    }
}

// Every node's data sections, as the node pages store them.
inline void WriteNodeData(TBigIniFile& ini, const OutlineTree& outline, const SyntheticShape& shape)
{
    outline.ForEachInTreeOrder([&](OutlineTree::Handle, const OutlineTree::Node& node) {
        const std::int32_t n = node.NodeId;
        switch (KindOfLevel(node.Level)) {
        case NodeKind::Part:
            ini.WriteString(NodeSectionName(NodeKind::Part, n), "PartName", node.Text);
            ini.WriteNumberedList(NodeSectionName(NodeKind::Part, n, "Notes"), {"Part notes", "More"});
            break;
        case NodeKind::Chapter: {
            const std::string s = NodeSectionName(NodeKind::Chapter, n);
            ini.WriteString(s, "ChapterName", node.Text);
            ini.WriteNumberedList(NodeSectionName(NodeKind::Chapter, n, "Notes"), {"Chapter notes"});
            for (const char* key : {"Warn_Sex", "Warn_Violence", "Warn_Horror", "Warn_Disturbing", "Warn_Action"})
                ini.WriteBool(s, key, n % 3 == 0);
            break;
        }
        case NodeKind::Scene: {
            const std::string details = NodeSectionName(NodeKind::Scene, n, "Details");
            // The viewpoint cycles through the character names. max(1, …) keeps the modulo from
            // dividing by zero when the shape has no characters.
            const std::string c = "Char" + std::to_string(n % std::max(1, shape.characters));
            ini.WriteInteger(details, "WordCOunt", shape.wordsPerScene);
            ini.WriteInteger(details, "SceneType", n % 2);
            ini.WriteInteger(details, "Importance", n % 2);
            ini.WriteInteger(details, "SceneStatus", n % 5);
            ini.WriteString(details, "Viewpoint", c);
            const std::string threads = NodeSectionName(NodeKind::Scene, n, "Threads");
            for (const char* key : {"0", "1", "2"})
                ini.WriteBool(threads, key, (n + key[0]) % 2 == 0);
            ini.WriteString(details, "StartDate", "01/05/1921");
            ini.WriteString(details, "EndDate", "02/05/1921");
            ini.WriteString(details, "StartTime", "06:00");
            ini.WriteString(details, "EndTime", "07:30");
            for (const char* key : {"RatingOne", "RatingTwo", "RatingThree", "RatingFour"})
                ini.WriteInteger(details, key, n % 11);
            ini.WriteNumberedList(NodeSectionName(NodeKind::Scene, n, "Description"),
                                  {"What happens in this scene.", "And why it matters."});
            ini.WriteNumberedList(NodeSectionName(NodeKind::Scene, n, "CharsInScene"), {c, "Char0"});
            ini.WriteNumberedList(NodeSectionName(NodeKind::Scene, n, "LocationsInScene"),
                                  {"Place" + std::to_string(n % std::max(1, shape.locations))});
            ini.WriteNumberedList(NodeSectionName(NodeKind::Scene, n, "ItemsInScene"),
                                  {"Thing" + std::to_string(n % std::max(1, shape.items))});
            ini.WriteNumberedList(NodeSectionName(NodeKind::Scene, n, "SceneNotes"), {"Check the tide tables."});
            const std::string goals = NodeSectionName(NodeKind::Scene, n, "Goals");
            ini.WriteString(goals, "Goal", "Reach the light");
            ini.WriteString(goals, "Conflict", "The storm");
            ini.WriteString(goals, "Outcome", "Too late");
            const std::string timer = NodeSectionName(NodeKind::Scene, n, "Timer");
            ini.WriteString(timer, "DAys", "0");
            ini.WriteString(timer, "Hours", "1");
            ini.WriteString(timer, "Minutes", std::to_string(n % 60));
            ini.WriteString(timer, "Seconds", "0");
            ini.WriteInteger(details, "KPress", n * 7);
            break;
        }
        case NodeKind::Other:
            break;
        }
    });
}

// Writes the project file (and folders, notes file) at file. Scene documents are written by
// writeScene(path, plain text), when given.
inline void
GenerateProject(const std::filesystem::path& file, const SyntheticShape& shape,
                const std::function<void(const std::filesystem::path&, const std::string&)>& writeScene = {})
{
    // The folders must exist before the save and the scene writes below.
    CreateProjectFolders(ProjectFolder(file));
    ProjectState state;
    state.Header.Title = "Synthetic";
    state.Header.Author = "Generator";
    state.Header.Description = {"A synthetic project for measurements."};
    FillBible(state, shape);
    FillOutline(state.Outline, shape);
    // Ids 2 and 3 stay clear of the outline's ids, which start at 4.
    const auto note = state.NotesTree.Add(OutlineTree::kNone, "Research", 0, 2);
    state.NotesTree.Add(note, "Tides", 1, 3);
    // Node data is written inside the save, into the same file image as the header and bible.
    state.SaveProject(file, state.Header, "01/01/2024",
                      [&](TBigIniFile& ini) { WriteNodeData(ini, state.Outline, shape); });
    // Without a writeScene callback, no scene documents are written, only the project file and
    // folders.
    if (writeScene) {
        state.Outline.ForEachInTreeOrder([&](OutlineTree::Handle, const OutlineTree::Node& node) {
            if (node.Level == 2)
                writeScene(SceneDocumentName(ScenesFolder(file), node.NodeId),
                           SceneText(shape.wordsPerScene, static_cast<std::uint32_t>(node.NodeId)));
        });
    }
}

}  // namespace penmoor::bench
