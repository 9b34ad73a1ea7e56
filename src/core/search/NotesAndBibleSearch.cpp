/*
 * Searches notes and bible records line by line through one MemoSearch, which holds the pattern,
 * the limit and the hits so far. SearchNotesAndBible sends each note to SearchLines, then each
 * record list to SearchRecords. SearchRecords goes field by field through a constexpr table of
 * member pointers. Each level returns false once the limit is passed, and every caller then stops.
 */
#include "core/search/NotesAndBibleSearch.h"

#include <array>

namespace penmoor {
namespace {

using CharacterField = RecordTextField<TCharRec>;
using PlaceField = RecordTextField<tLocRec>;

// In every entry exactly one of text (a one-line field) or lines (a memo) is set. For one record,
// hits come in this table's order.
constexpr std::array kCharacterFields{
    CharacterField{"ShortName", "Short Name", &TCharRec::ShortName},
    CharacterField{"FirstName", "First Name", &TCharRec::FirstName},
    CharacterField{"LastName", "Last Name", &TCharRec::LastName},
    CharacterField{"NickName", "Nickname", &TCharRec::NickName},
    CharacterField{"AlternatesName", "Alternates", &TCharRec::AlternatesName},
    CharacterField{"Title", "Titles", &TCharRec::Title},
    CharacterField{"Origins", "Origins", &TCharRec::Origins},
    CharacterField{"GoalInStory", "Goal in Story", &TCharRec::GoalInStory},
    CharacterField{"Tags", "Tags", &TCharRec::Tags},
    CharacterField{"StatusMarital", "Marital Status", &TCharRec::StatusMarital},
    CharacterField{"STatusChildren", "Children", &TCharRec::STatusChildren},
    CharacterField{"StatusEducation", "Education", &TCharRec::StatusEducation},
    CharacterField{"EyeColor", "Eye Color", &TCharRec::EyeColor},
    CharacterField{"HairColor", "Hair Color", &TCharRec::HairColor},
    CharacterField{"HairStyle", "Hair Style", &TCharRec::HairStyle},
    CharacterField{"Face", "Facial Shape", &TCharRec::Face},
    CharacterField{"EyeWear", "Eye Wear", &TCharRec::EyeWear},
    CharacterField{"Weight", "Weight", &TCharRec::Weight},
    CharacterField{"Height", "Height", &TCharRec::Height},
    CharacterField{"GeneralA", "General Appearance", &TCharRec::GeneralA},
    CharacterField{"Features", "Prominent Features", &TCharRec::Features},
    CharacterField{"Scars", "Scars", &TCharRec::Scars},
    CharacterField{"Tattoo", "Tattoos", &TCharRec::Tattoo},
    CharacterField{"Peice", "Piercings", &TCharRec::Peice},
    CharacterField{"Actor", "Actor/Actress", &TCharRec::Actor},
    CharacterField{"Goals", "Goals", nullptr, &TCharRec::Goals},
    CharacterField{"Biography", "Biography", nullptr, &TCharRec::Biography},
    CharacterField{"Pesonality", "Personality", nullptr, &TCharRec::Pesonality},
    CharacterField{"Notes", "Notes", nullptr, &TCharRec::Notes},
};

// SearchNotesAndBible uses this table for items as well as locations.
constexpr std::array kPlaceFields{
    PlaceField{"Name", "Name", &tLocRec::Name},
    PlaceField{"Tags", "Tags", &tLocRec::Tags},
    PlaceField{"Alt", "Alternative Names", &tLocRec::Alt},
    PlaceField{"Notes", "Notes", nullptr, &tLocRec::Notes},
};

// A hit's place before its field and match are known.
MemoHit Place(MemoSource source, std::int32_t id)
{
    // Key, label, line and match are left empty here; SearchFields and SearchLine fill them in.
    MemoHit hit;
    hit.source = source;
    hit.id = id;
    return hit;
}

class MemoSearch {
  public:
    MemoSearch(const TextPattern& pattern, std::size_t limit) : pattern_(pattern), limit_(limit) {}

    // Adds the line's matches; false once the limit is passed.
    bool SearchLine(const MemoHit& where, std::string_view line)
    {
        std::size_t from = 0;
        // from moves to the match's end, so matches never overlap. FindNext never returns an empty
        // match, so the loop always advances.
        while (const std::optional<TextMatch> found = pattern_.FindNext(line, from)) {
            // The limit is checked before each new hit. For example, limit 2 with three matches
            // gives two hits and truncated set.
            if (result_.hits.size() == limit_) {
                result_.truncated = true;
                return false;
            }
            MemoHit& hit = result_.hits.emplace_back(where);
            hit.match = *found;
            // The context is built now from the line itself, not later from the record.
            hit.context = ContextInLine(line, *found);
            from = found->offset + found->length;
        }
        return true;
    }

    bool SearchLines(MemoHit where, const StringList& lines)
    {
        // where.line counts lines within this one note or memo field.
        for (where.line = 0; where.line < lines.size(); ++where.line)
            if (!SearchLine(where, lines[where.line]))
                return false;
        return true;
    }

    // Deleted slots (no name) are left out.
    template <class Record, class Base>
    bool SearchRecords(MemoSource source, const RecordList<Record>& records,
                       std::span<const RecordTextField<Base>> fields)
    {
        for (std::size_t slot = 0; slot < records.Records().size(); ++slot) {
            const Base& record = records.Records()[slot];
            // A slot with an empty name is skipped. The hit's id stays the slot index, so later
            // slots keep their numbers.
            if (RecordName(record).empty())
                continue;
            // Records are read as Base, the type the field table is written for, so another list
            // type can share a table.
            if (!SearchFields(Place(source, static_cast<std::int32_t>(slot)), record, fields))
                return false;
        }
        return true;
    }

    // Callable only on an rvalue, so the hits are moved out once, at the end.
    MemoSearchResult Result() && { return std::move(result_); }

  private:
    template <class Record>
    bool SearchFields(MemoHit where, const Record& record, std::span<const RecordTextField<Record>> fields)
    {
        for (const RecordTextField<Record>& field : fields) {
            where.key = field.key;
            where.label = field.label;
            where.line = 0;
            // A null text member means the entry's memo lines are searched instead.
            const bool more =
                field.text ? SearchLine(where, record.*field.text) : SearchLines(where, record.*field.lines);
            if (!more)
                return false;
        }
        return true;
    }

    // Held by reference: the pattern must outlive the search.
    const TextPattern& pattern_;
    std::size_t limit_;
    MemoSearchResult result_;
};

}  // namespace

std::span<const RecordTextField<TCharRec>> CharacterTextFields()
{
    return kCharacterFields;
}

std::span<const RecordTextField<tLocRec>> PlaceTextFields()
{
    return kPlaceFields;
}

MemoSearchResult SearchNotesAndBible(const OutlineTree& notesTree, const NoteLines& notes, const TCharsList& characters,
                                     const TLocRecList& locations, const TItemsList& items, const TextPattern& pattern,
                                     std::size_t limit)
{
    MemoSearch search(pattern, limit);
    bool more = true;
    // The walk visits every node even after the limit. more stops further searching, and nodes
    // with no entry in notes are skipped.
    notesTree.ForEachInTreeOrder([&](OutlineTree::Handle, const OutlineTree::Node& node) {
        const auto text = notes.find(node.NodeId);
        if (more && text != notes.end())
            more = search.SearchLines(Place(MemoSource::Note, node.NodeId), text->second);
    });
    // Once a search returns false, && skips each later list.
    more = more && search.SearchRecords(MemoSource::Character, characters, CharacterTextFields());
    more = more && search.SearchRecords(MemoSource::Location, locations, PlaceTextFields());
    more = more && search.SearchRecords(MemoSource::Item, items, PlaceTextFields());
    return std::move(search).Result();
}

}  // namespace penmoor
