#pragma once
// Which story-bible records a scene's text names, by the detection rules:
//
// - a character: ShortName + " " (case counts); FirstName + " " (ASCII letters in any case);
//   FirstName + " " + LastName (case counts); NickName + " " (case counts); AlternatesName: without
//   ";" the text as stored (case counts), with ";" each piece trimmed of blanks and control
//   characters at both ends with " " appended (case counts);
// - a location or an item: Name anywhere, inside words too, ASCII letters in any case; Alt as a
//   character's alternates.
//
// Deleted slots (empty name) and empty pieces of alternates give no needles, so no empty cast entry
// is made and a stray ";" does not put a record into every scene with a blank in its text.
// Needles are the records' text; they are looked for in UTF-8 text, as the records hold theirs.

#include "core/bible/MultiPatternMatcher.h"
#include "core/editor/RichDocument.h"
#include "core/storage/RecordList.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace penmoor {

enum class CastKind : std::uint8_t { Character, Location, Item };
inline constexpr std::array kCastKinds{CastKind::Character, CastKind::Location, CastKind::Item};

using CastNeedle = MultiPatternMatcher::Pattern;

// The needles of one record.
std::vector<CastNeedle> CharacterNeedles(const TCharRec& character);
std::vector<CastNeedle> PlaceNeedles(const tLocRec& place);  // a location's or an item's

// Record slots, ascending, per kind.
struct CastHits {
    std::array<std::vector<std::int32_t>, kCastKinds.size()> slots;

    std::vector<std::int32_t>& operator[](CastKind kind) { return slots[static_cast<std::size_t>(kind)]; }
    const std::vector<std::int32_t>& operator[](CastKind kind) const { return slots[static_cast<std::size_t>(kind)]; }
    bool operator==(const CastHits&) const = default;
};

// Every needle of a bible with the record it belongs to, UTF-8. Two bibles with equal needle sets
// name the same records in any text.
struct CastNeedleSet {
    using Owner = std::pair<CastKind, std::int32_t>;  // a needle's record: kind and slot

    std::vector<CastNeedle> needles;
    std::vector<Owner> owners;  // per needle
    std::array<std::size_t, kCastKinds.size()> slotCounts{};

    bool operator==(const CastNeedleSet&) const = default;
};

CastNeedleSet CollectNeedles(const TCharsList& characters, const TLocRecList& locations, const TItemsList& items);

// The needles of a whole bible in one automaton.
class CastMatcher {
  public:
    explicit CastMatcher(CastNeedleSet needles);
    CastMatcher(const TCharsList& characters, const TLocRecList& locations, const TItemsList& items)
        : CastMatcher(CollectNeedles(characters, locations, items))
    {
    }

    // The records the UTF-8 text names.
    CastHits Find(std::string_view utf8Text) const;
    // The records a document's plain text (RichDocument::PlainText) names.
    CastHits Find(const RichDocument& document) const;

    const CastNeedleSet& Needles() const noexcept { return needles_; }

  private:
    CastNeedleSet needles_;
    MultiPatternMatcher matcher_;
};

}  // namespace penmoor
