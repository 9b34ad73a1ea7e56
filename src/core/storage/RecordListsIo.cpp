#include "core/storage/RecordListsIo.h"

#include <algorithm>

namespace penmoor {
namespace {

constexpr std::string_view kCount = "Count";

std::string SectionOf(std::string_view prefix, std::int32_t position, std::string_view suffix = {})
{
    std::string name(prefix);
    name += std::to_string(position);
    name += suffix;
    return name;
}

StringList ReadList(const TBigIniFile& ini, const std::string& section)
{
    StringList list;
    ini.ReadNumberedList(section, list, "");
    return list;
}

// Which positions to read, and whether the file holds more than fit. The count is believed only
// as far as the file holds records: a damaged one must not make hundreds of empty ones.
RecordReadNote ReadCount(const TBigIniFile& ini, std::string_view countSection, std::string_view prefix)
{
    RecordReadNote note;
    note.storedCount = ini.ReadInteger(countSection, kCount, 0);
    note.present = std::min(note.storedCount, ini.SeriesEnd(prefix) - 1);
    note.truncated = note.present >= TCharsList::kSlots;
    return note;
}

std::int32_t LastPositionToRead(const RecordReadNote& note)
{
    return std::clamp<std::int32_t>(note.present, -1, TCharsList::kSlots - 1);
}

TCharRec ReadCharacter(const TBigIniFile& ini, std::int32_t position)
{
    const std::string s = SectionOf("Char", position);
    TCharRec r;
    r.ShortName = ini.ReadString(s, "ShortName", "");
    r.FirstName = ini.ReadString(s, "FirstName", "");
    r.LastName = ini.ReadString(s, "LastName", "");
    r.NickName = ini.ReadString(s, "NickName", "");
    r.AlternatesName = ini.ReadString(s, "AlternatesName", "");
    r.Title = ini.ReadString(s, "Title", "");
    r.Origins = ini.ReadString(s, "Origins", "");
    r.GoalInStory = ini.ReadString(s, "GoalInStory", "");
    r.Tags = ini.ReadString(s, "Tags", "");
    r.CharType = ini.ReadInteger(s, "CharType", 1);
    r.Gender = ini.ReadInteger(s, "Gender", 0);
    r.SubTypeProtagonist = ini.ReadBool(s, "SubTypeProtagonist", false);
    r.SubTypeAntagonist = ini.ReadBool(s, "SubTypeAntagonist", false);
    r.SubTypeFiller = ini.ReadBool(s, "SubTypeFiller", false);
    r.SubTypeLoveInterest = ini.ReadBool(s, "SubTypeLoveInterest", false);
    r.StatusMarital = ini.ReadString(s, "StatusMarital", "");
    r.STatusChildren = ini.ReadString(s, "STatusChildren", "");
    r.StatusEducation = ini.ReadString(s, "StatusEducation", "");
    r.Goals = ReadList(ini, SectionOf("Char", position, "Goals"));
    r.Biography = ReadList(ini, SectionOf("Char", position, "Biography"));
    r.Pesonality = ReadList(ini, SectionOf("Char", position, "Pesonality"));
    r.Notes = ReadList(ini, SectionOf("Char", position, "Notes"));
    r.Media = ReadList(ini, SectionOf("Char", position, "Media"));
    r.EyeColor = ini.ReadString(s, "EyeColor", "");
    r.HairColor = ini.ReadString(s, "HairColor", "");
    r.Face = ini.ReadString(s, "Face", "");
    r.Features = ini.ReadString(s, "Features", "");
    r.Scars = ini.ReadString(s, "Scars", "");
    r.HasPiece = ini.ReadBool(s, "HasPiece", false);
    r.Peice = ini.ReadString(s, "Peice", "");
    r.Tattoo = ini.ReadString(s, "Tattoo", "");
    r.HairStyle = ini.ReadString(s, "HairStyle", "");
    r.Weight = ini.ReadString(s, "Weight", "");
    r.Height = ini.ReadString(s, "Height", "");
    r.Actor = ini.ReadString(s, "Actor", "");
    r.EyeWear = ini.ReadString(s, "EyeWear", "");
    r.GeneralA = ini.ReadString(s, "GeneralA", "");
    return r;
}

void WriteCharacter(TBigIniFile& ini, std::int32_t position, const TCharRec& r)
{
    const std::string s = SectionOf("Char", position);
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
    ini.WriteNumberedList(SectionOf("Char", position, "Goals"), r.Goals);
    ini.WriteNumberedList(SectionOf("Char", position, "Biography"), r.Biography);
    ini.WriteNumberedList(SectionOf("Char", position, "Pesonality"), r.Pesonality);
    ini.WriteNumberedList(SectionOf("Char", position, "Notes"), r.Notes);
    ini.WriteNumberedList(SectionOf("Char", position, "Media"), r.Media);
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
    const std::string s = SectionOf(prefix, position);
    r.Name = ini.ReadString(s, "Name", "");
    r.Alt = ini.ReadString(s, "Alt", "");
    r.Notes = ReadList(ini, SectionOf(prefix, position, "Notes"));
    r.Media = ReadList(ini, SectionOf(prefix, position, "Media"));
    r.Tags = ini.ReadString(s, "Tags", "");
}

void WritePlace(TBigIniFile& ini, std::string_view prefix, std::int32_t position, const tLocRec& r)
{
    const std::string s = SectionOf(prefix, position);
    ini.WriteString(s, "Name", r.Name);
    ini.WriteString(s, "Alt", r.Alt);
    ini.WriteNumberedList(SectionOf(prefix, position, "Notes"), r.Notes);
    ini.WriteNumberedList(SectionOf(prefix, position, "Media"), r.Media);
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
                        std::string_view prefix, ReadOne readOne)
{
    list.Clear();
    const RecordReadNote note = ReadCount(ini, countSection, prefix);
    const std::int32_t last = LastPositionToRead(note);
    for (std::int32_t position = 0; position <= last; ++position)
        list.Add(readOne(position));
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
        if (!ini.ReadString(SectionOf(prefix, position), nameKey, "").empty())
            ++tally.held;
    return tally;
}

}  // namespace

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
    return ReadList(ini, list, "CharacterHeader", "Char", [&](std::int32_t p) { return ReadCharacter(ini, p); });
}

RecordReadNote ReadLocations(const TBigIniFile& ini, TLocRecList& list)
{
    return ReadList(ini, list, "Locations", "Location", [&](std::int32_t p) {
        tLocRec r;
        ReadPlace(ini, "Location", p, r);
        return r;
    });
}

RecordReadNote ReadItems(const TBigIniFile& ini, TItemsList& list)
{
    return ReadList(ini, list, "Items", "Item", [&](std::int32_t p) {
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
