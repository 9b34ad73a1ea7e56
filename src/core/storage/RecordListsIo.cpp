#include "core/storage/RecordListsIo.h"

#include <algorithm>
#include <charconv>

namespace penmoor {
namespace {

constexpr std::string_view kCount = "Count";

// A record's section name, prefix + position + suffix ("Char12Goals"), built without an
// allocation: the prefixes and suffixes are this file's own short names.
class RecordSection {
  public:
    RecordSection(std::string_view prefix, std::int32_t position, std::string_view suffix = {})
    {
        char* end = std::copy(prefix.begin(), prefix.end(), text_);
        end = std::to_chars(end, text_ + sizeof text_, position).ptr;
        end = std::copy(suffix.begin(), suffix.end(), end);
        size_ = static_cast<std::size_t>(end - text_);
    }
    operator std::string_view() const noexcept { return {text_, size_}; }

  private:
    char text_[48];
    std::size_t size_ = 0;
};

StringList ReadList(const TBigIniFile& ini, std::string_view section)
{
    StringList list;
    ini.ReadNumberedList(section, list, "");
    return list;
}

// Which positions to read, and whether the file holds more than fit. The count is believed only
// as far as the file holds records: a damaged one must not make hundreds of empty ones.
RecordReadNote ReadCount(const TBigIniFile& ini, std::string_view countSection, std::string_view prefix,
                         std::string_view nameKey)
{
    RecordReadNote note;
    note.storedCount = ini.ReadInteger(countSection, kCount, 0);
    // A whole file holds the last record the count announces, named: then the series reaches at
    // least that far, and the walk over every section that finds the series' end is spared.
    const bool lastIsHeld = note.storedCount < 0 ||
                            (note.storedCount < INT32_MAX &&
                             !ini.ReaderOf(RecordSection(prefix, note.storedCount)).ReadString(nameKey, "").empty());
    note.present = lastIsHeld ? note.storedCount : std::min(note.storedCount, ini.SeriesEnd(prefix) - 1);
    note.truncated = note.present >= TCharsList::kSlots;
    return note;
}

std::int32_t LastPositionToRead(const RecordReadNote& note)
{
    return std::clamp<std::int32_t>(note.present, -1, TCharsList::kSlots - 1);
}

TCharRec ReadCharacter(const TBigIniFile& ini, std::int32_t position)
{
    const TBigIniFile::SectionReader s = ini.ReaderOf(RecordSection("Char", position));
    TCharRec r;
    r.ShortName = s.ReadString("ShortName", "");
    r.FirstName = s.ReadString("FirstName", "");
    r.LastName = s.ReadString("LastName", "");
    r.NickName = s.ReadString("NickName", "");
    r.AlternatesName = s.ReadString("AlternatesName", "");
    r.Title = s.ReadString("Title", "");
    r.Origins = s.ReadString("Origins", "");
    r.GoalInStory = s.ReadString("GoalInStory", "");
    r.Tags = s.ReadString("Tags", "");
    r.CharType = s.ReadInteger("CharType", 1);
    r.Gender = s.ReadInteger("Gender", 0);
    r.SubTypeProtagonist = s.ReadBool("SubTypeProtagonist", false);
    r.SubTypeAntagonist = s.ReadBool("SubTypeAntagonist", false);
    r.SubTypeFiller = s.ReadBool("SubTypeFiller", false);
    r.SubTypeLoveInterest = s.ReadBool("SubTypeLoveInterest", false);
    r.StatusMarital = s.ReadString("StatusMarital", "");
    r.STatusChildren = s.ReadString("STatusChildren", "");
    r.StatusEducation = s.ReadString("StatusEducation", "");
    r.Goals = ReadList(ini, RecordSection("Char", position, "Goals"));
    r.Biography = ReadList(ini, RecordSection("Char", position, "Biography"));
    r.Pesonality = ReadList(ini, RecordSection("Char", position, "Pesonality"));
    r.Notes = ReadList(ini, RecordSection("Char", position, "Notes"));
    r.Media = ReadList(ini, RecordSection("Char", position, "Media"));
    r.EyeColor = s.ReadString("EyeColor", "");
    r.HairColor = s.ReadString("HairColor", "");
    r.Face = s.ReadString("Face", "");
    r.Features = s.ReadString("Features", "");
    r.Scars = s.ReadString("Scars", "");
    r.HasPiece = s.ReadBool("HasPiece", false);
    r.Peice = s.ReadString("Peice", "");
    r.Tattoo = s.ReadString("Tattoo", "");
    r.HairStyle = s.ReadString("HairStyle", "");
    r.Weight = s.ReadString("Weight", "");
    r.Height = s.ReadString("Height", "");
    r.Actor = s.ReadString("Actor", "");
    r.EyeWear = s.ReadString("EyeWear", "");
    r.GeneralA = s.ReadString("GeneralA", "");
    return r;
}

void WriteCharacter(TBigIniFile& ini, std::int32_t position, const TCharRec& r)
{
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

void ReadPlace(const TBigIniFile& ini, std::string_view prefix, std::int32_t position, tLocRec& r)
{
    const TBigIniFile::SectionReader s = ini.ReaderOf(RecordSection(prefix, position));
    r.Name = s.ReadString("Name", "");
    r.Alt = s.ReadString("Alt", "");
    r.Notes = ReadList(ini, RecordSection(prefix, position, "Notes"));
    r.Media = ReadList(ini, RecordSection(prefix, position, "Media"));
    r.Tags = s.ReadString("Tags", "");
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
    list.Clear();
    RecordReadNote note = ReadCount(ini, countSection, prefix, nameKey);
    const std::int32_t last = LastPositionToRead(note);
    for (std::int32_t position = 0; position <= last; ++position) {
        Rec record = readOne(position);
        if (!RecordName(record).empty())
            ++note.named;
        list.Add(std::move(record));
    }
    return note;
}

// Every record we write has its name key, deleted ones being left out.
RecordTally Tally(const TBigIniFile& ini, std::string_view countSection, std::string_view prefix,
                  std::string_view nameKey)
{
    RecordTally tally;
    const std::int32_t last =
        std::clamp<std::int32_t>(ini.ReadInteger(countSection, kCount, 0), -1, TCharsList::kSlots - 1);
    tally.counted = last + 1;
    for (std::int32_t position = 0; position <= last; ++position)
        if (!ini.ReadString(RecordSection(prefix, position), nameKey, "").empty())
            ++tally.held;
    return tally;
}

}  // namespace

RecordTally TallyOf(const RecordReadNote& note)
{
    // Positions beyond the last record section hold no record, named or not: the reader stops
    // before them and the tally counts none of them.
    return {std::clamp<std::int32_t>(note.storedCount, -1, TCharsList::kSlots - 1) + 1, note.named};
}

RecordTally TallyCharacters(const TBigIniFile& ini)
{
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
    return ReadList(ini, list, "CharacterHeader", "Char", "ShortName",
                    [&](std::int32_t p) { return ReadCharacter(ini, p); });
}

RecordReadNote ReadLocations(const TBigIniFile& ini, TLocRecList& list)
{
    return ReadList(ini, list, "Locations", "Location", "Name", [&](std::int32_t p) {
        tLocRec r;
        ReadPlace(ini, "Location", p, r);
        return r;
    });
}

RecordReadNote ReadItems(const TBigIniFile& ini, TItemsList& list)
{
    return ReadList(ini, list, "Items", "Item", "Name", [&](std::int32_t p) {
        tItemsRec r;
        ReadPlace(ini, "Item", p, r);
        return r;
    });
}

void WriteCharacters(TBigIniFile& ini, const TCharsList& list)
{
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
