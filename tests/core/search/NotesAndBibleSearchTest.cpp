/*
 * Checks that SearchNotesAndBible looks through the note texts first and then the character,
 * location and item records field by field. Each hit carries its source, record id, field key,
 * line, match and a before/matched/after context, and a hit limit cuts the list and sets the
 * truncated flag. It also checks that ReadAllNoteTexts loads the stored text of each note in the
 * outline from one file. The Records fixture builds the outline, note lines and records that both
 * tests use.
 */
#include "core/search/NotesAndBibleSearch.h"

#include "core/notes/NoteTexts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace penmoor {
namespace {

// Two notes (the second under the first), two characters (the first deleted), a location, an item.
struct Records {
    OutlineTree notesTree;
    NoteLines notes;
    TCharsList characters;
    TLocRecList locations;
    TItemsList items;

    // A character is added and then deleted first, so slot 0 is a deleted record whose biography
    // holds the searched word; the live character therefore gets id 1.
    Records()
    {
        const auto research = notesTree.Add(OutlineTree::kNone, "Research", 0, 1);
        notesTree.Add(research, "Lamps", 1, 2);
        notes[1] = {"Lighthouses of the coast", "The keeper's log"};
        notes[2] = {"Oil lamps smoke; the keeper trims them."};
        TCharRec deleted;
        deleted.Biography = {"A keeper once."};
        characters.Add(deleted);
        characters.Delete(0);
        TCharRec maren;
        maren.ShortName = "Maren";
        maren.Title = "Keeper";
        maren.Biography = {"Born on the quay.", "Became the keeper at twenty."};
        characters.Add(maren);
        tLocRec cottage;
        cottage.Name = "Keeper's Cottage";
        cottage.Notes = {"Beside the light."};
        locations.Add(cottage);
        tItemsRec lamp;
        lamp.Name = "Lamp";
        lamp.Tags = "keeper; oil";
        items.Add(lamp);
    }
    // Whole-word matching is always on here and case is not matched, so the location name that
    // starts with a capital still counts.
    MemoSearchResult Search(std::string_view pattern, std::size_t limit = 100) const
    {
        return SearchNotesAndBible(notesTree, notes, characters, locations, items,
                                   TextPattern(pattern, {.wholeWords = true}), limit);
    }
};

TEST(NotesAndBibleSearch, FindsNotesThenRecordFieldsInOrderWithTheirPlaceAndContext)
{
    const Records records;
    const MemoSearchResult result = records.Search("keeper");
    struct Expected {
        MemoSource source;
        std::int32_t id;
        std::string_view key;
        std::size_t line;
        std::size_t offset;
    };
    // Offsets are byte positions within the field's line: in the second note the four words before
    // the match take 21 bytes, and in the second biography line the two words before it take 11.
    const Expected expected[] = {
        {MemoSource::Note, 1, "", 1, 4},
        {MemoSource::Note, 2, "", 0, 21},
        {MemoSource::Character, 1, "Title", 0, 0},  // the deleted slot 0 is left out
        {MemoSource::Character, 1, "Biography", 1, 11},
        {MemoSource::Location, 0, "Name", 0, 0},
        {MemoSource::Item, 0, "Tags", 0, 0},
    };
    ASSERT_EQ(result.hits.size(), std::size(expected));
    for (std::size_t i = 0; i < result.hits.size(); ++i) {
        SCOPED_TRACE(i);
        const MemoHit& hit = result.hits[i];
        EXPECT_EQ(hit.source, expected[i].source);
        EXPECT_EQ(hit.id, expected[i].id);
        EXPECT_EQ(hit.key, expected[i].key);
        EXPECT_EQ(hit.line, expected[i].line);
        EXPECT_EQ(hit.match, (TextMatch{expected[i].offset, 6}));
    }
    EXPECT_EQ(result.hits[3].label, "Biography");
    EXPECT_EQ(result.hits[3].context.before, "Became the ");
    EXPECT_EQ(result.hits[3].context.matched, "keeper");
    EXPECT_EQ(result.hits[3].context.after, " at twenty.");
    EXPECT_FALSE(result.truncated);

    // With a limit of 2, only two of the six hits come back and truncated is set.
    const MemoSearchResult limited = records.Search("keeper", 2);
    EXPECT_EQ(limited.hits.size(), 2u);
    EXPECT_TRUE(limited.truncated);
}

TEST(NoteTexts, AllNotesAreReadAtOnce)
{
    const test::TempFolder folder;
    const Records records;
    const auto file = folder / "Book.penmoorNotes";
    WriteNoteText(file, 2, {"Oil lamps", "smoke"});
    const NoteLines read = ReadAllNoteTexts(records.notesTree, file);
    EXPECT_EQ(read.size(), 1u);  // note 1 has no text yet
    EXPECT_EQ(read.at(2), (StringList{"Oil lamps", "smoke"}));
    // An empty file path gives no texts at all.
    EXPECT_TRUE(ReadAllNoteTexts(records.notesTree, {}).empty());
}

}  // namespace
}  // namespace penmoor
