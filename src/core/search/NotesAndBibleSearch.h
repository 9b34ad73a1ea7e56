#pragma once
// Searching the notes and the story bible beside the scenes, when the author chooses to: the text
// of every note and the text fields of every character, location and item (picture paths are not
// text). Each hit carries its line of context, made at once: there are few such hits, and the
// records may change before the hit is shown.

#include "core/notes/NoteTexts.h"
#include "core/outline/OutlineTree.h"
#include "core/search/BookSearch.h"
#include "core/search/TextPattern.h"
#include "core/storage/RecordList.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace penmoor {

enum class MemoSource { Note, Character, Location, Item };

// A text field of a bible record: its key in the project file, the name the author knows it by,
// and the member that holds it (a one-line field or a memo of lines).
template <class Record> struct RecordTextField {
    std::string_view key;
    std::string_view label;
    std::string Record::*text = nullptr;
    StringList Record::*lines = nullptr;
};
// In the order of the record's page.
std::span<const RecordTextField<TCharRec>> CharacterTextFields();
std::span<const RecordTextField<tLocRec>> PlaceTextFields();  // locations and items alike

struct MemoHit {
    MemoSource source = MemoSource::Note;
    std::int32_t id = 0;     // the note's ID, or the record's slot
    std::string_view key;    // the record field's key; empty for a note
    std::string_view label;  // the field's name; empty for a note
    std::size_t line = 0;    // the line of the note or memo field; 0 in a one-line field
    TextMatch match;         // in that line
    HitContext context;
};

struct MemoSearchResult {
    std::vector<MemoHit> hits;
    bool truncated = false;  // more hits than the limit: the first ones are given
};

// Hits in the notes (in the tree's order), then in the characters, locations and items (in slot
// order, deleted slots left out), at most limit of them.
MemoSearchResult SearchNotesAndBible(const OutlineTree& notesTree, const NoteLines& notes, const TCharsList& characters,
                                     const TLocRecList& locations, const TItemsList& items, const TextPattern& pattern,
                                     std::size_t limit = 5000);

}  // namespace penmoor
