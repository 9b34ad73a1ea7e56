// Writes the sample project that ships with the program: a short story with two Parts, its
// scene documents, story bible and notes.
//   generate_sample FOLDER      (writes FOLDER/GullPoint.penmoorProj and its folders)
#include "core/editor/RichDocument.h"
#include "core/editor/WordCount.h"
#include "core/outline/NodeSections.h"
#include "core/project/ProjectState.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/storage/FileIo.h"
#include "core/storage/ProjectFiles.h"

#include <iostream>
#include <vector>

namespace {

using namespace penmoor;

// One scene of the sample story. Its title becomes an outline node, its fields go into the node's
// INI sections through WriteScene, and its text becomes the scene's RTF document in main.
struct SampleScene {
    const char* title;
    const char* viewpoint;
    const char* description;
    // Each name becomes one item of the scene's CharsInScene numbered list, in this order.
    std::vector<std::string> cast;
    const char* location;
    // An empty string means the scene has no item. WriteScene then writes an empty ItemsInScene
    // list and sets thread key "1" to false.
    const char* item;
    // Written unchanged to the SceneStatus key; the scenes below use 0, 1 and 2.
    int status;
    // SceneDocument turns each blank line into one paragraph break; a lone newline is passed on as
    // it is.
    const char* text;  // UTF-8, paragraphs separated by blank lines
};

// A chapter of the outline. Its notes go into the chapter node's Notes list, and its scenes are
// added under it.
struct SampleChapter {
    const char* title;
    const char* notes;
    std::vector<SampleScene> scenes;
};

// A Part at the top of the outline, added with no parent; its chapters are added under it.
struct SamplePart {
    const char* title;
    const char* notes;
    std::vector<SampleChapter> chapters;
};

// main walks this list in order to give out node ids from 4 upward: each Part, then each of its
// chapters, then that chapter's scenes. The order here therefore fixes both the outline and the
// scene file numbers: the first Part is 4, its first chapter 5, that chapter's scenes 6 and 7, and
// the next chapter 8.
const std::vector<SamplePart> kStory = {
    {"Part One: The Dark Light",
     "The light fails and nobody will say why.",
     {{"The Night the Light Went Out",
       "Open on the failure itself; keep Maren's fear under the surface.",
       {{"Nine Minutes of Dark",
         "Maren",
         "The lamp at Gull Point goes dark for nine minutes.",
         {"Maren"},
         "The Lighthouse",
         "Brass Lamp",
         2,
         "At four minutes past midnight the lamp at Gull Point went out, and Maren Holt counted every second of "
         "the dark.\n\nShe had trimmed the wick at dusk. She had filled the reservoir herself, and wiped the lens "
         "until it shone like wet glass. None of that mattered now. Below her the sea moved without a single "
         "point of light on it, black on black, and somewhere out there the night ferry was feeling its way "
         "towards the harbour mouth.\n\nHer hands found the matches before her mind did. The first one broke. The "
         "second caught, and the flame leaned sideways in a draught that should not have been there, because "
         "the door to the gallery was shut and bolted. She lit the lamp, and the great lens took the little "
         "flame and threw it nine miles out to sea.\n\nNine minutes, she wrote in the log. Cause unknown."},
        {"The Ferry's Horn",
         "Tobias",
         "Tobias hears the ferry sound its horn in the dark.",
         {"Tobias", "Maren"},
         "Harbour Wall",
         "",
         1,
         "Tobias heard the ferry before he saw it: three long blasts, the signal nobody had used in twenty "
         "years.\n\nHe was on the harbour wall with his collar up, waiting for a crate of engine parts that "
         "would probably not be on board, when the horn came out of the dark like something wounded. He looked "
         "up at the headland out of habit. The light was not there.\n\nFor a long moment he could not make his "
         "legs move. Then the beam swept over the water again, steady and white, and the ferry answered with one "
         "short blast, and the men on the quay began to laugh the way people laugh when they have been "
         "frightened.\n\nTobias did not laugh. His sister did not let lamps go out."}}},
      {"Questions in the Harbour",
       "The town reacts. Introduce Mrs Penhale as the one person who asks the right question.",
       {{"Talk at the Chandlery",
         "Tobias",
         "The harbour gossips; Mrs Penhale asks about the door.",
         {"Tobias", "Mrs Penhale"},
         "The Chandlery",
         "",
         1,
         "By eight in the morning everyone in Gull Point had an opinion about the light.\n\n\"Bad oil,\" said "
         "the harbourmaster. \"Salt in the wick,\" said the baker. \"Ghosts,\" said the boy who swept the "
         "chandlery floor, and was sent home for it.\n\nMrs Penhale waited until the shop was empty. She set a "
         "tin of lamp oil on the counter and did not let go of it.\n\n\"Your sister keeps that gallery door "
         "bolted,\" she said. \"She always has. So who opened it?\""},
        {"What the Log Says",
         "Maren",
         "Maren reads back through the log and finds a page missing.",
         {"Maren"},
         "The Lighthouse",
         "Keeper's Logbook",
         0,
         "The log had been kept in the same hand for eleven years, and Maren knew every page of it. That was why "
         "she noticed the missing one.\n\nIt had been cut, not torn: a clean line close to the spine. The entry "
         "before it was her own, the tenth of March, wind north-east, visibility good. The entry after it was "
         "her own too. Whatever had been written between them, she had no memory of writing it."}}}}},
    {"Part Two: The Return",
     "Answers, and what they cost.",
     {{"The Logbook",
       "The missing page comes back. Keep it quiet; no chase.",
       {{"A Key in the Lamp Room",
         "Maren",
         "Maren finds an old key wedged behind the lamp.",
         {"Maren", "Tobias"},
         "The Lighthouse",
         "Iron Key",
         0,
         "Tobias climbed the hundred and twelve steps without stopping, which he had not done since he was "
         "fifteen.\n\nTogether they took the lamp room apart. They found dead moths, a pencil stub, a penny "
         "from the old king's reign, and, wedged behind the brass of the lamp itself, a long iron key that "
         "fitted nothing either of them had ever seen.\n\n\"The old store,\" Tobias said at last. \"Under the "
         "keeper's cottage. Father bricked it up.\""},
        {"The Store",
         "Tobias",
         "The bricked-up store holds the missing page.",
         {"Tobias", "Maren"},
         "Keeper's Cottage",
         "Iron Key",
         0,
         "The bricks came away more easily than bricks should.\n\nBehind them was a narrow room that smelled of "
         "tar and cold stone, and on a shelf at the back, folded small, was a page of the logbook in their "
         "father's hand. Light extinguished nine minutes, it said. Cause: I put it out myself. The ferry must "
         "not come in tonight.\n\nThe date at the top was twenty years old."}}},
      {"Morning",
       "Close quietly.",
       {{"Three Long Blasts",
         "Maren",
         "Maren understands the signal and lets it go.",
         {"Maren"},
         "The Lighthouse",
         "Brass Lamp",
         0,
         "Maren sat on the gallery until the sky went grey and then white.\n\nShe thought about a man who had "
         "put out his own light to keep a ferry away, and about whoever had done it again, and why. She thought "
         "she might never know. The sea did not seem to mind either way.\n\nWhen the morning ferry came round "
         "the headland she lifted her hand, and the captain, who could not possibly have seen her, sounded his "
         "horn once, short and ordinary, and went in."}}}}}};

// A character in plain fields, copied field by field into a TCharRec in main.
struct SampleCharacter {
    const char* shortName;
    const char* first;
    const char* last;
    const char* nick;
    const char* alternates;
    // type and gender go unchanged into CharType and Gender; the table uses only 0 and 1 for each.
    int type;
    int gender;
    const char* goal;
    const char* origins;
    const char* hair;
    const char* eyes;
    const char* marital;
    // main stores this as "Media/" followed by the name, one item in the record's Media list.
    const char* picture;  // in the Media folder (scripts/draw-sample-pictures.sh)
    // Each string becomes one Biography entry, in order.
    std::vector<std::string> biography;
};

// Characters are added to state.Chars in the order of this table.
const std::vector<SampleCharacter> kCharacters = {
    {"Maren",
     "Maren",
     "Holt",
     "",
     "",
     0,
     1,
     "Keep the light burning and find out who put it out.",
     "Gull Point",
     "Chestnut",
     "Grey",
     "Single",
     "maren.png",
     {"Keeper of the Gull Point light for eleven years.", "Took the post after her father."}},
    {"Tobias",
     "Tobias",
     "Holt",
     "Toby",
     "",
     0,
     0,
     "Protect his sister; mend engines; stay out of trouble.",
     "Gull Point",
     "Dark brown",
     "Brown",
     "Single",
     "tobias.png",
     {"Maren's younger brother. Runs the boat repair shed by the harbour."}},
    {"Mrs Penhale",
     "Agnes",
     "Penhale",
     "",
     "",
     1,
     1,
     "Know everything that happens in the harbour.",
     "Falmouth",
     "Silver",
     "Blue",
     "Widowed",
     "penhale.png",
     {"Owns the chandlery. Was a friend of the old keeper."}},
    {"Captain Rowe",
     "Daniel",
     "Rowe",
     "",
     "the captain",
     1,
     0,
     "Bring the night ferry home on time, whatever the light does.",
     "Penzance",
     "Black",
     "Hazel",
     "Married",
     "rowe.png",
     {"Master of the night ferry for twenty years.", "Knew the old keeper's signals."}},
};

// Gives back the UTF-8 bytes as a std::string with no change. Every string taken from the tables
// above passes through it on its way into the project records.
std::string Text(const char* utf8)
{
    return utf8;
}

// The scene's text as a document: one paragraph per block of the text.
RichDocument SceneDocument(const std::string& utf8)
{
    // Collapses each pair of newlines into one. "A\n\nB" becomes "A\nB", so each
    // blank-line-separated block is one line of the plain text handed to FromPlainText. A lone
    // newline is kept, and a run of three becomes two: the first pair collapses and the third is
    // copied.
    std::string paragraphs;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // The check i + 1 < size keeps a newline at the very end from reading past the string;
        // such a newline is copied like any other character.
        if (utf8[i] == '\n' && i + 1 < utf8.size() && utf8[i + 1] == '\n') {
            paragraphs += '\n';
            // Steps over the second newline of the pair, so only the newline appended above stands
            // for it.
            ++i;
        } else {
            paragraphs += utf8[i];
        }
    }
    return RichDocument::FromPlainText(paragraphs);
}

// Writes one scene's node data into the project INI, in sections named from its id n. main's
// SaveProject callback calls it once per scene, passing the word count it took from the same
// document that went to the scene's RTF file.
void WriteScene(TBigIniFile& ini, std::int32_t n, const SampleScene& scene, std::size_t words)
{
    const std::string details = NodeSectionName(NodeKind::Scene, n, "Details");
    ini.WriteInteger(details, "WordCOunt", static_cast<std::int32_t>(words));
    ini.WriteInteger(details, "SceneType", 0);
    ini.WriteInteger(details, "Importance", 0);
    ini.WriteInteger(details, "SceneStatus", scene.status);
    ini.WriteString(details, "Viewpoint", Text(scene.viewpoint));
    // Thread key "0" is set true for every scene, and key "1" only when the scene names an item.
    ini.WriteBool(NodeSectionName(NodeKind::Scene, n, "Threads"), "0", true);
    ini.WriteBool(NodeSectionName(NodeKind::Scene, n, "Threads"), "1", scene.item[0] != '\0');
    // The dates and times are written as empty strings, and the four ratings are fixed at 5 for
    // every scene.
    for (const char* key : {"StartDate", "EndDate", "StartTime", "EndTime"})
        ini.WriteString(details, key, "");
    for (const char* key : {"RatingOne", "RatingTwo", "RatingThree", "RatingFour"})
        ini.WriteInteger(details, key, 5);
    // Single-string fields still go through WriteNumberedList as one-item lists.
    ini.WriteNumberedList(NodeSectionName(NodeKind::Scene, n, "Description"), {Text(scene.description)});
    StringList cast;
    for (const std::string& name : scene.cast)
        cast.push_back(Text(name.c_str()));
    ini.WriteNumberedList(NodeSectionName(NodeKind::Scene, n, "CharsInScene"), cast);
    ini.WriteNumberedList(NodeSectionName(NodeKind::Scene, n, "LocationsInScene"), {Text(scene.location)});
    // An empty item gives an empty list rather than a list holding one empty string.
    ini.WriteNumberedList(NodeSectionName(NodeKind::Scene, n, "ItemsInScene"),
                          scene.item[0] ? StringList{Text(scene.item)} : StringList{});
    // Written with no items.
    ini.WriteNumberedList(NodeSectionName(NodeKind::Scene, n, "SceneNotes"), {});
    const std::string goals = NodeSectionName(NodeKind::Scene, n, "Goals");
    ini.WriteString(goals, "Goal", "");
    ini.WriteString(goals, "Conflict", "");
    ini.WriteString(goals, "Outcome", "");
    const std::string timer = NodeSectionName(NodeKind::Scene, n, "Timer");
    // Each timer key gets the string "0", under the key names as they stand.
    for (const char* key : {"DAys", "Hours", "Minutes", "Seconds"})
        ini.WriteString(timer, key, "0");
    ini.WriteInteger(details, "KPress", 0);
}

}  // namespace

// Builds the project in memory: header, characters, locations, items, threads, the notes tree and
// the outline. It then writes one RTF document per scene, saves the project with the per-node
// sections added through a callback, and writes the notes file. It prints the project path, or
// returns 2 when not given exactly one argument.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: generate_sample FOLDER\n";
        return 2;
    }
    // Made absolute, so the path printed at the end names the project whatever the working
    // directory is.
    const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
    const std::filesystem::path file = folder / "GullPoint.penmoorProj";
    std::filesystem::create_directories(folder);
    // Runs before any scene document is written into ScenesFolder(file) below.
    CreateProjectFolders(folder);
    // Deletes both files if an earlier run left them. std::filesystem::remove returns false,
    // rather than failing, when a file is absent.
    for (const char* stale : {"GullPoint.penmoorProj", "GullPoint.penmoorNotes"})
        std::filesystem::remove(folder / stale);

    ProjectState state;
    TProjectFile& h = state.Header;
    h.Title = "The Lamp at Gull Point";
    h.Author = "Penmoor Sample";
    h.Description = {"A lighthouse keeper's lamp goes out for nine minutes, and the answer lies twenty years back.",
                     "A short story that shows how a Penmoor project is laid out."};
    h.Rating = 1;
    h.RateNameThree = "Humour";
    h.DefaultVP = "Maren";
    h.FNotesIDX = 4;

    for (const SampleCharacter& c : kCharacters) {
        TCharRec r;
        r.ShortName = Text(c.shortName);
        r.FirstName = Text(c.first);
        r.LastName = Text(c.last);
        r.CharType = c.type;
        r.Gender = c.gender;
        r.NickName = Text(c.nick);
        r.AlternatesName = Text(c.alternates);
        r.GoalInStory = Text(c.goal);
        r.Origins = Text(c.origins);
        r.HairColor = Text(c.hair);
        r.EyeColor = Text(c.eyes);
        r.StatusMarital = Text(c.marital);
        r.STatusChildren = "No Children";
        r.StatusEducation = "None";
        // Of the four characters, only the first in the table is marked as protagonist.
        r.SubTypeProtagonist = r.ShortName == "Maren";
        // Pictures are named from the project's folder, so the sample can be copied anywhere.
        r.Media = {std::string("Media/") + c.picture};
        for (const std::string& line : c.biography)
            r.Biography.push_back(Text(line.c_str()));
        state.Chars.Add(std::move(r));
    }
    // Each location is a tuple of name, alternate names, one note line and picture file. All four
    // tuples hold only string literals, so they share one type, as the braced list needs.
    for (const auto& [name, alt, note, picture] :
         {std::tuple{"The Lighthouse", "the light;the tower", "112 steps to the lamp room.", "lighthouse.png"},
          std::tuple{"Harbour Wall", "the quay", "Where the ferry comes in.", ""},
          std::tuple{"The Chandlery", "Penhale's", "Rope, oil, gossip.", ""},
          std::tuple{"Keeper's Cottage", "the cottage", "The old store is under it.", ""}}) {
        // picture[0] is zero for an empty picture, which gives an empty Media list instead of a
        // bare "Media/" entry.
        const StringList media = picture[0] ? StringList{std::string("Media/") + picture} : StringList{};
        state.Locations.Add(tLocRec{Text(name), "", Text(alt), {Text(note)}, media});
    }
    // Items are built the same way; only items with a picture get a Media entry.
    for (const auto& [name, alt, tags, picture] :
         {std::tuple{"Brass Lamp", "the lamp", "light", "brass-lamp.png"},
          std::tuple{"Keeper's Logbook", "the log", "clue", ""}, std::tuple{"Iron Key", "the key", "clue", ""}}) {
        tItemsRec item;
        item.Name = Text(name);
        item.Tags = Text(tags);
        item.Alt = Text(alt);
        if (picture[0])
            item.Media = {std::string("Media/") + picture};
        state.Items.Add(std::move(item));
    }
    state.Threads = {"The dark light", "Father's secret"};

    // These notes nodes get ids 2, 3 and 4, the same numbers as the Note2, Note3 and Note4 lists
    // written to the notes file at the end. The second node is added under the first.
    const auto research = state.NotesTree.Add(OutlineTree::kNone, "Research", 0, 2);
    state.NotesTree.Add(research, "Lighthouse routine", 1, 3);
    state.NotesTree.Add(OutlineTree::kNone, "Ideas", 1, 4);

    // Outline ids begin at 4 and rise by one per node in walk order. Trace: Part One 4, its
    // chapters 5 and 8, scenes 6, 7, 9 and 10, Part Two 11, and the last scene 16.
    std::int32_t id = 4;
    // Pointers into kStory, which lives for the whole run, so they stay valid inside the save
    // callback.
    std::vector<std::pair<std::int32_t, const SampleScene*>> scenes;
    // Part and chapter nodes, with the kind that chooses the name key and section written for each
    // in the callback.
    std::vector<std::tuple<std::int32_t, NodeKind, const char*>> notes;
    for (const SamplePart& part : kStory) {
        const auto p = state.Outline.Add(OutlineTree::kNone, Text(part.title), 0, id);
        notes.emplace_back(id++, NodeKind::Part, part.notes);
        for (const SampleChapter& chapter : part.chapters) {
            const auto c = state.Outline.Add(p, Text(chapter.title), 1, id);
            notes.emplace_back(id++, NodeKind::Chapter, chapter.notes);
            for (const SampleScene& scene : chapter.scenes) {
                state.Outline.Add(c, Text(scene.title), 3, id);
                scenes.emplace_back(id++, &scene);
            }
        }
    }

    // words[i] belongs to scenes[i], because both are filled in one pass over scenes.
    std::vector<std::size_t> words;
    for (const auto& [n, scene] : scenes) {
        const RichDocument document = SceneDocument(scene->text);
        // The file name comes from the node id, so each scene's RTF matches the node that
        // WriteScene describes.
        WriteFileAtomically(SceneDocumentName(ScenesFolder(file), n), WriteRtf(document));
        words.push_back(CountWords(document.PlainText()));
    }
    // The lambda adds the per-node sections to the INI that SaveProject writes. It holds scenes,
    // words and notes by reference, and all three outlive the call.
    state.SaveProject(file, state.Header, "01/06/2024", [&](TBigIniFile& ini) {
        for (std::size_t i = 0; i < scenes.size(); ++i)
            WriteScene(ini, scenes[i].first, *scenes[i].second, words[i]);
        for (const auto& [n, kind, note] : notes) {
            // The title is read back from the outline node by id, so the name key holds exactly
            // the stored node text.
            const auto& node = state.Outline.At(state.Outline.FindNodeById(n));
            // Part nodes get a PartName key and chapters a ChapterName key, in the section named
            // for the node.
            ini.WriteString(NodeSectionName(kind, n), kind == NodeKind::Part ? "PartName" : "ChapterName", node.Text);
            ini.WriteNumberedList(NodeSectionName(kind, n, "Notes"), {Text(note)});
        }
    });

    // The notes file is separate from the project file. Its lists reach the disk with UpdateFile
    // below.
    TBigIniFile notesFile(NotesFileName(file));
    notesFile.WriteNumberedList("Note2", {"Lighthouses of the period burned paraffin oil.",
                                          "A keeper logged weather, visibility and every failure of the light."});
    notesFile.WriteNumberedList("Note3", {"Trim the wick at dusk, wind the clockwork every two hours, clean the "
                                          "lens each morning."});
    notesFile.WriteNumberedList("Note4", {"Could the ferry captain have known the old signal?"});
    notesFile.UpdateFile();
    std::cout << file.string() << '\n';
    return 0;
}
