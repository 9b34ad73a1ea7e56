/*
 * Turns the story bible's characters, locations and items into search needles and reports which
 * records a text names. CollectNeedles gathers every record's needles into one flat list with a
 * parallel owners list, so needle index i belongs to owners[i]. CastMatcher hands that list to a
 * MultiPatternMatcher once. Find flattens a document to text, runs the matcher, and maps each
 * found needle index back through owners to per-kind slot lists, sorted and without duplicates.
 */
#include "core/bible/CastMatcher.h"

#include <algorithm>

namespace penmoor {
namespace {

std::string_view TrimControls(std::string_view piece)
{
    // Every byte up to 32 counts, the blank included, so tabs, CR and LF are trimmed too; bytes of
    // UTF-8 multibyte characters are all above 127 and stay.
    const auto isControl = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!piece.empty() && isControl(piece.front()))
        piece.remove_prefix(1);
    while (!piece.empty() && isControl(piece.back()))
        piece.remove_suffix(1);
    return piece;
}

// Alternate names: the text as stored when it holds no ";", else its non-empty trimmed pieces,
// each followed by a blank.
void AddAlternates(std::string_view alternates, std::vector<CastNeedle>& needles)
{
    if (alternates.empty())
        return;
    // Without ';' the text is taken whole, untrimmed and with no blank appended, so "Bob" is also
    // found inside "Bobby".
    if (alternates.find(';') == std::string_view::npos) {
        needles.push_back({std::string(alternates), false});
        return;
    }
    // Example: " Bob; ;Rob" gives "Bob " and "Rob "; the middle piece trims to nothing and is
    // dropped, where it would otherwise become the needle " " and match any text holding a blank.
    while (!alternates.empty()) {
        const std::size_t cut = alternates.find(';');
        const std::string_view piece = TrimControls(alternates.substr(0, cut));
        if (!piece.empty())
            needles.push_back({std::string(piece) + ' ', false});
        // The last piece has no ';' after it, so cut is npos and the view is emptied, ending the
        // loop.
        alternates = cut == std::string_view::npos ? std::string_view() : alternates.substr(cut + 1);
    }
}

}  // namespace

std::vector<CastNeedle> CharacterNeedles(const TCharRec& character)
{
    std::vector<CastNeedle> needles;
    // An empty ShortName marks a deleted slot, which gets no needles even if its other names are
    // set.
    if (character.ShortName.empty())
        return needles;
    needles.push_back({character.ShortName + ' ', false});
    if (!character.FirstName.empty()) {
        // Only the first name alone is matched in any ASCII case; the full name and the others
        // must match byte for byte.
        needles.push_back({character.FirstName + ' ', true});
        needles.push_back({character.FirstName + ' ' + character.LastName, false});
    }
    if (!character.NickName.empty())
        needles.push_back({character.NickName + ' ', false});
    AddAlternates(character.AlternatesName, needles);
    return needles;
}

std::vector<CastNeedle> PlaceNeedles(const tLocRec& place)
{
    std::vector<CastNeedle> needles;
    if (place.Name.empty())
        return needles;
    // No blank is appended, so a place name is found inside longer words as well.
    needles.push_back({place.Name, true});
    AddAlternates(place.Alt, needles);
    return needles;
}

CastNeedleSet CollectNeedles(const TCharsList& characters, const TLocRecList& locations, const TItemsList& items)
{
    CastNeedleSet set;
    // needles and owners grow together, one owner per needle, so an index the matcher reports
    // indexes owners directly.
    const auto add = [&set](CastKind kind, std::int32_t slot, std::vector<CastNeedle> needles) {
        for (CastNeedle& needle : needles) {
            set.needles.push_back({std::move(needle.bytes), needle.ignoreCase});
            set.owners.emplace_back(kind, slot);
        }
    };
    // Slots run over the whole list, deleted ones included, so a slot here is the record's index
    // in its list.
    for (std::int32_t slot = 0; slot <= characters.LastIndex(); ++slot)
        add(CastKind::Character, slot, CharacterNeedles(characters[slot]));
    for (std::int32_t slot = 0; slot <= locations.LastIndex(); ++slot)
        add(CastKind::Location, slot, PlaceNeedles(locations[slot]));
    for (std::int32_t slot = 0; slot <= items.LastIndex(); ++slot)
        add(CastKind::Item, slot, PlaceNeedles(items[slot]));
    // slotCounts holds each list's full size with deleted slots counted, not the number of records
    // that gave needles.
    set.slotCounts = {characters.Records().size(), locations.Records().size(), items.Records().size()};
    return set;
}

// needles_ must stay declared before matcher_ so the matcher is built from an already constructed
// needle list; the matcher takes its own copy of the patterns.
CastMatcher::CastMatcher(CastNeedleSet needles) : needles_(std::move(needles)), matcher_(needles_.needles) {}

CastHits CastMatcher::Find(const RichDocument& document) const
{
    // The document's plain text, put together a run at a time rather than a character at a time:
    // paragraphs joined by CR LF, a line break inside a paragraph as CR LF.
    std::string text;
    for (const Paragraph& paragraph : document.paragraphs) {
        // Comparing addresses puts the separator before every paragraph but the first: paragraphs
        // "A" and "B\nC" give "A\r\nB\r\nC".
        if (&paragraph != &document.paragraphs.front())
            text += "\r\n";
        for (const TextRun& run : paragraph.runs) {
            std::string_view rest = run.text;
            // A run may hold several breaks; each becomes CR LF, and the text after the last one
            // is appended below.
            for (std::size_t lineBreak; (lineBreak = rest.find('\n')) != std::string_view::npos;) {
                text.append(rest.substr(0, lineBreak)).append("\r\n");
                rest.remove_prefix(lineBreak + 1);
            }
            text += rest;
        }
    }
    return Find(text);
}

CastHits CastMatcher::Find(std::string_view utf8Text) const
{
    // Each thread searching texts keeps one list of found needles: a text clears what the one
    // before it found, not a flag per needle.
    thread_local MultiPatternMatcher::Found found;
    // After this call found.list holds the indexes of the needles the text contains, and these
    // index needles_.owners.
    matcher_.Find(utf8Text, found);
    // Each kind's list allocated once at its size.
    std::array<std::size_t, kCastKinds.size()> perKind{};
    // The first pass only counts per kind, so the reserves below let each slot vector allocate
    // once.
    for (const std::uint32_t needle : found.list)
        ++perKind[static_cast<std::size_t>(needles_.owners[needle].first)];
    CastHits hits;
    for (std::size_t kind = 0; kind < perKind.size(); ++kind)
        hits.slots[kind].reserve(perKind[kind]);
    for (const std::uint32_t needle : found.list) {
        const auto [kind, slot] = needles_.owners[needle];
        hits[kind].push_back(slot);
    }
    // Several needles of one record can all be found, say "Ann " and "Ann Lee" of slot 3, giving
    // 3, 3; sorting and dropping duplicates leaves one ascending entry per record.
    for (std::vector<std::int32_t>& slots : hits.slots) {
        std::sort(slots.begin(), slots.end());
        slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    }
    return hits;
}

}  // namespace penmoor
