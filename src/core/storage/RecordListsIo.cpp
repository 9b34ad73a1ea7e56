/*
 * Reads and writes the character, location and item lists of a TBigIniFile. Each list keeps a
 * count section whose Count key holds the last position, not the number of records. Each record
 * has a section of prefix plus position for its plain keys, and further sections for its line
 * lists. Reading asks ReadCount how many positions to trust and fills one slot per position,
 * including empty-named ones. Writing leaves empty-named records out and numbers the rest from 0,
 * and the tallies count named records in the file without building them.
 */
#include "core/storage/RecordListsIo.h"

#include "core/storage/SectionFields.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace penmoor {
namespace {

constexpr std::string_view kCount = "Count";

// A record's section name, prefix + position + suffix ("Char12Goals"), built without an
// allocation: the prefixes and suffixes are this file's own short names.
class RecordSection {
  public:
    // Example: Char, 12 and Goals give Char12Goals. The longest name the calls here can form
    // (Char, an eleven-character int32 and Pesonality) is 25 characters, inside the 48-character
    // buffer.
    RecordSection(std::string_view prefix, std::int32_t position, std::string_view suffix = {})
    {
        char* end = std::copy(prefix.begin(), prefix.end(), text_);
        end = std::to_chars(end, text_ + sizeof text_, position).ptr;
        end = std::copy(suffix.begin(), suffix.end(), end);
        size_ = static_cast<std::size_t>(end - text_);
    }
    // The view points into this object, so it must not outlive it; the temporaries passed straight
    // into calls here live until the end of the full expression.
    operator std::string_view() const noexcept { return {text_, size_}; }

  private:
    char text_[48];
    std::size_t size_ = 0;
};

void ReadList(const TBigIniFile& ini, std::string_view section, StringList& list)
{
    // Emptied first, so the list ends with the section's lines alone even when the record held
    // lines before.
    list.clear();
    ini.ReadNumberedList(section, list, "");
}

// Which positions to read, and whether the file holds more than fit. The count is believed only
// as far as the file holds records: a damaged one must not make hundreds of empty ones.
RecordReadNote ReadCount(const TBigIniFile& ini, std::string_view countSection, std::string_view prefix,
                         std::string_view nameKey)
{
    RecordReadNote note;
    // Count holds the last position, as WriteList stores it: 5 means positions 0 to 5 and -1 an
    // empty list. A missing Count reads as 0.
    note.storedCount = ini.ReadInteger(countSection, kCount, 0);
    // A whole file holds the last record the count announces, named: then the series reaches at
    // least that far, and the walk over every section that finds the series' end is spared.
    const bool lastIsHeld = note.storedCount < 0 ||
                            (note.storedCount < INT32_MAX &&
                             !ini.ReaderOf(RecordSection(prefix, note.storedCount)).ReadString(nameKey, "").empty());
    // Example: Count 5 with a named Char5 section reads positions 0 to 5. Count 300 whose Char300
    // holds no name reads no further than one below the series end that SeriesEnd reports.
    note.present = lastIsHeld ? note.storedCount : std::min(note.storedCount, ini.SeriesEnd(prefix) - 1);
    // Positions 0 to 250 fill the 251 slots, so present at 251 or above means the file holds
    // records beyond them.
    note.truncated = note.present >= TCharsList::kSlots;
    return note;
}

std::int32_t LastPositionToRead(const RecordReadNote& note)
{
    // Example: present 300 reads up to position 250, which is 251 records; a negative count gives
    // -1 and reads none.
    return std::clamp<std::int32_t>(note.present, -1, TCharsList::kSlots - 1);
}

// A character's keys, in the order they are written.
enum CharKey : std::size_t {
    kShortName,
    kFirstName,
    kLastName,
    kNickName,
    kAlternatesName,
    kTitle,
    kOrigins,
    kGoalInStory,
    kTags,
    kCharType,
    kGender,
    kSubTypeProtagonist,
    kSubTypeAntagonist,
    kSubTypeFiller,
    kSubTypeLoveInterest,
    kStatusMarital,
    kSTatusChildren,
    kStatusEducation,
    kEyeColor,
    kHairColor,
    kFace,
    kFeatures,
    kScars,
    kHasPiece,
    kPeice,
    kTattoo,
    kHairStyle,
    kWeight,
    kHeight,
    kActor,
    kEyeWear,
    kGeneralA,
    // The number of keys; CharacterKeys must hold exactly this many names, each at its
    // enumerator's position.
    kCharKeys
};

// These strings are the keys stored in project files, spellings included. They must equal the
// literals WriteCharacter writes, and their order must follow CharKey.
const KeyTable& CharacterKeys()
{
    static const KeyTable table{"ShortName",
                                "FirstName",
                                "LastName",
                                "NickName",
                                "AlternatesName",
                                "Title",
                                "Origins",
                                "GoalInStory",
                                "Tags",
                                "CharType",
                                "Gender",
                                "SubTypeProtagonist",
                                "SubTypeAntagonist",
                                "SubTypeFiller",
                                "SubTypeLoveInterest",
                                "StatusMarital",
                                "STatusChildren",
                                "StatusEducation",
                                "EyeColor",
                                "HairColor",
                                "Face",
                                "Features",
                                "Scars",
                                "HasPiece",
                                "Peice",
                                "Tattoo",
                                "HairStyle",
                                "Weight",
                                "Height",
                                "Actor",
                                "EyeWear",
                                "GeneralA"};
    return table;
}

void ReadCharacter(const TBigIniFile& ini, std::int32_t position, TCharRec& r)
{
    const KeyTable& keys = CharacterKeys();
    // Only the number of names is checked, not their order, so a key moved in one list alone would
    // fill the wrong field.
    if (keys.Size() != kCharKeys)
        throw std::logic_error("the character keys and their numbers differ");
    // The record's section lines are fetched once, and each field is then taken by its key's
    // number in the table.
    const SectionFields s(keys, ini.SectionLines(RecordSection("Char", position)));
    r.ShortName = s.String(kShortName);
    r.FirstName = s.String(kFirstName);
    r.LastName = s.String(kLastName);
    r.NickName = s.String(kNickName);
    r.AlternatesName = s.String(kAlternatesName);
    r.Title = s.String(kTitle);
    r.Origins = s.String(kOrigins);
    r.GoalInStory = s.String(kGoalInStory);
    r.Tags = s.String(kTags);
    // A missing CharType reads as 1; the other numbers and flags fall back to 0 or false.
    r.CharType = s.Integer(kCharType, 1);
    r.Gender = s.Integer(kGender, 0);
    r.SubTypeProtagonist = s.Bool(kSubTypeProtagonist, false);
    r.SubTypeAntagonist = s.Bool(kSubTypeAntagonist, false);
    r.SubTypeFiller = s.Bool(kSubTypeFiller, false);
    r.SubTypeLoveInterest = s.Bool(kSubTypeLoveInterest, false);
    r.StatusMarital = s.String(kStatusMarital);
    r.STatusChildren = s.String(kSTatusChildren);
    r.StatusEducation = s.String(kStatusEducation);
    // The line lists live in their own sections, such as Char3Goals, not among the keys of Char3.
    ReadList(ini, RecordSection("Char", position, "Goals"), r.Goals);
    ReadList(ini, RecordSection("Char", position, "Biography"), r.Biography);
    ReadList(ini, RecordSection("Char", position, "Pesonality"), r.Pesonality);
    ReadList(ini, RecordSection("Char", position, "Notes"), r.Notes);
    ReadList(ini, RecordSection("Char", position, "Media"), r.Media);
    r.EyeColor = s.String(kEyeColor);
    r.HairColor = s.String(kHairColor);
    r.Face = s.String(kFace);
    r.Features = s.String(kFeatures);
    r.Scars = s.String(kScars);
    r.HasPiece = s.Bool(kHasPiece, false);
    r.Peice = s.String(kPeice);
    r.Tattoo = s.String(kTattoo);
    r.HairStyle = s.String(kHairStyle);
    r.Weight = s.String(kWeight);
    r.Height = s.String(kHeight);
    r.Actor = s.String(kActor);
    r.EyeWear = s.String(kEyeWear);
    r.GeneralA = s.String(kGeneralA);
}

void WriteCharacter(TBigIniFile& ini, std::int32_t position, const TCharRec& r)
{
    // The keys go out in CharKey order, under the names CharacterKeys reads; a key renamed here
    // alone would no longer be found by ReadCharacter.
    const RecordSection s("Char", position);
    ini.WriteString(s, "ShortName", r.ShortName);
    ini.WriteString(s, "FirstName", r.FirstName);
    ini.WriteString(s, "LastName", r.LastName);
    ini.WriteString(s, "NickName", r.NickName);
    ini.WriteString(s, "AlternatesName", r.AlternatesName);
    ini.WriteString(s, "Title", r.Title);
    ini.WriteString(s, "Origins", r.Origins);
    ini.WriteString(s, "GoalInStory", r.GoalInStory);
    ini.WriteString(s, "Tags", r.Tags);
    ini.WriteInteger(s, "CharType", r.CharType);
    ini.WriteInteger(s, "Gender", r.Gender);
    ini.WriteBool(s, "SubTypeProtagonist", r.SubTypeProtagonist);
    ini.WriteBool(s, "SubTypeAntagonist", r.SubTypeAntagonist);
    ini.WriteBool(s, "SubTypeFiller", r.SubTypeFiller);
    ini.WriteBool(s, "SubTypeLoveInterest", r.SubTypeLoveInterest);
    ini.WriteString(s, "StatusMarital", r.StatusMarital);
    ini.WriteString(s, "STatusChildren", r.STatusChildren);
    ini.WriteString(s, "StatusEducation", r.StatusEducation);
    ini.WriteNumberedList(RecordSection("Char", position, "Goals"), r.Goals);
    ini.WriteNumberedList(RecordSection("Char", position, "Biography"), r.Biography);
    ini.WriteNumberedList(RecordSection("Char", position, "Pesonality"), r.Pesonality);
    ini.WriteNumberedList(RecordSection("Char", position, "Notes"), r.Notes);
    ini.WriteNumberedList(RecordSection("Char", position, "Media"), r.Media);
    ini.WriteString(s, "EyeColor", r.EyeColor);
    ini.WriteString(s, "HairColor", r.HairColor);
    ini.WriteString(s, "Face", r.Face);
    ini.WriteString(s, "Features", r.Features);
    ini.WriteString(s, "Scars", r.Scars);
    ini.WriteBool(s, "HasPiece", r.HasPiece);
    ini.WriteString(s, "Peice", r.Peice);
    ini.WriteString(s, "Tattoo", r.Tattoo);
    ini.WriteString(s, "HairStyle", r.HairStyle);
    ini.WriteString(s, "Weight", r.Weight);
    ini.WriteString(s, "Height", r.Height);
    ini.WriteString(s, "Actor", r.Actor);
    ini.WriteString(s, "EyeWear", r.EyeWear);
    ini.WriteString(s, "GeneralA", r.GeneralA);
}

enum PlaceKey : std::size_t { kPlaceName, kPlaceAlt, kPlaceTags };

void ReadPlace(const TBigIniFile& ini, std::string_view prefix, std::int32_t position, tLocRec& r)
{
    // Serves locations and items alike; only the section prefix differs.
    static const KeyTable keys{"Name", "Alt", "Tags"};
    const SectionFields s(keys, ini.SectionLines(RecordSection(prefix, position)));
    r.Name = s.String(kPlaceName);
    r.Alt = s.String(kPlaceAlt);
    ReadList(ini, RecordSection(prefix, position, "Notes"), r.Notes);
    ReadList(ini, RecordSection(prefix, position, "Media"), r.Media);
    r.Tags = s.String(kPlaceTags);
}

void WritePlace(TBigIniFile& ini, std::string_view prefix, std::int32_t position, const tLocRec& r)
{
    const RecordSection s(prefix, position);
    ini.WriteString(s, "Name", r.Name);
    ini.WriteString(s, "Alt", r.Alt);
    ini.WriteNumberedList(RecordSection(prefix, position, "Notes"), r.Notes);
    ini.WriteNumberedList(RecordSection(prefix, position, "Media"), r.Media);
    ini.WriteString(s, "Tags", r.Tags);
}

// Empty-named records are skipped and the kept ones renumbered without gaps. Names A, empty and C
// go to positions 0 and 1, and Count becomes 1; a list with no named record writes Count -1.
template <class Rec, class WriteOne>
void WriteList(TBigIniFile& ini, const RecordList<Rec>& list, std::string_view countSection, WriteOne writeOne)
{
    std::int32_t position = 0;
    for (const Rec& record : list.Records()) {
        if (RecordName(record).empty())
            continue;
        writeOne(position, record);
        ++position;
    }
    ini.WriteInteger(countSection, kCount, position - 1);
}

template <class Rec, class ReadOne>
RecordReadNote ReadList(const TBigIniFile& ini, RecordList<Rec>& list, std::string_view countSection,
                        std::string_view prefix, std::string_view nameKey, ReadOne readOne)
{
    // The list is rebuilt from nothing, so each slot index equals the file position it was read
    // from.
    list.Clear();
    RecordReadNote note = ReadCount(ini, countSection, prefix, nameKey);
    const std::int32_t last = LastPositionToRead(note);
    list.Reserve(last + 1);
    // Every position up to last gets a slot, named or not. last is at most 250, so Add always has
    // room and its result may be dereferenced.
    for (std::int32_t position = 0; position <= last; ++position) {
        // Read in its slot: a record of many fields is not moved there afterwards.
        Rec& record = list[*list.Add(Rec{})];
        readOne(position, record);
        // named counts only the records whose name came back non-empty.
        if (!RecordName(record).empty())
            ++note.named;
    }
    return note;
}

// Every record we write has its name key, deleted ones being left out.
RecordTally Tally(const TBigIniFile& ini, std::string_view countSection, std::string_view prefix,
                  std::string_view nameKey)
{
    RecordTally tally;
    // The count is clamped as in LastPositionToRead but not checked against the series, so each
    // position up to it is probed by name.
    const std::int32_t last =
        std::clamp<std::int32_t>(ini.ReadInteger(countSection, kCount, 0), -1, TCharsList::kSlots - 1);
    tally.counted = last + 1;
    // Example: Count 2 with an empty ShortName in Char1 gives counted 3 and held 2.
    for (std::int32_t position = 0; position <= last; ++position)
        if (!ini.ReadString(RecordSection(prefix, position), nameKey, "").empty())
            ++tally.held;
    return tally;
}

}  // namespace

// Uses storedCount, not present, so counted agrees with Tally run on the same file even when
// ReadCount read fewer positions.
RecordTally TallyOf(const RecordReadNote& note)
{
    // Positions beyond the last record section hold no record, named or not: the reader stops
    // before them and the tally counts none of them.
    return {std::clamp<std::int32_t>(note.storedCount, -1, TCharsList::kSlots - 1) + 1, note.named};
}

RecordTally TallyCharacters(const TBigIniFile& ini)
{
    // The count section, record prefix and name key must agree with ReadCharacters and
    // WriteCharacters; the same holds for the location and item sets below.
    return Tally(ini, "CharacterHeader", "Char", "ShortName");
}

RecordTally TallyLocations(const TBigIniFile& ini)
{
    return Tally(ini, "Locations", "Location", "Name");
}

RecordTally TallyItems(const TBigIniFile& ini)
{
    return Tally(ini, "Items", "Item", "Name");
}

RecordReadNote ReadCharacters(const TBigIniFile& ini, TCharsList& list)
{
    // ShortName is the key ReadCount probes in the last announced character's section.
    return ReadList(ini, list, "CharacterHeader", "Char", "ShortName",
                    [&](std::int32_t p, TCharRec& r) { ReadCharacter(ini, p, r); });
}

RecordReadNote ReadLocations(const TBigIniFile& ini, TLocRecList& list)
{
    return ReadList(ini, list, "Locations", "Location", "Name",
                    [&](std::int32_t p, tLocRec& r) { ReadPlace(ini, "Location", p, r); });
}

RecordReadNote ReadItems(const TBigIniFile& ini, TItemsList& list)
{
    // Items share the place reader, under the prefix Item.
    return ReadList(ini, list, "Items", "Item", "Name",
                    [&](std::int32_t p, tItemsRec& r) { ReadPlace(ini, "Item", p, r); });
}

void WriteCharacters(TBigIniFile& ini, const TCharsList& list)
{
    // Deleted characters are dropped here, so after a write the slot indices used while the
    // project was open no longer match file positions.
    WriteList(ini, list, "CharacterHeader", [&](std::int32_t p, const TCharRec& r) { WriteCharacter(ini, p, r); });
}

void WriteLocations(TBigIniFile& ini, const TLocRecList& list)
{
    WriteList(ini, list, "Locations", [&](std::int32_t p, const tLocRec& r) { WritePlace(ini, "Location", p, r); });
}

void WriteItems(TBigIniFile& ini, const TItemsList& list)
{
    WriteList(ini, list, "Items", [&](std::int32_t p, const tItemsRec& r) { WritePlace(ini, "Item", p, r); });
}

}  // namespace penmoor
