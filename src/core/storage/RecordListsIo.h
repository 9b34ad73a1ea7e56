#pragma once
// The story bible's sections of the project file: "Char" + position with its list sections and
// the count section CharacterHeader, then the same for Location/Locations and Item/Items.

#include "core/storage/RecordList.h"
#include "core/storage/TBigIniFile.h"

#include <cstdint>
#include <optional>

namespace penmoor {

// What reading a list found beyond the ordinary.
struct RecordReadNote {
    std::int32_t storedCount = 0;  // the file's Count: positions 0 to storedCount
    std::int32_t present = -1;     // the last of those positions the file holds a record section for
    bool truncated = false;        // the file holds more records than the list's 251 slots
    std::int32_t named = 0;        // records read that have their name key (deleted ones are never stored)
};

// Reads positions 0 to Count (Count read with default 0) into slots 0 to Count, Count believed only
// as far as record sections exist. More records than the 251 slots: the first 251 are read and the
// note says so; a Count below -1 reads as an empty list.
RecordReadNote ReadCharacters(const TBigIniFile& ini, TCharsList& list);
RecordReadNote ReadLocations(const TBigIniFile& ini, TLocRecList& list);
RecordReadNote ReadItems(const TBigIniFile& ini, TItemsList& list);

// The records a list's Count announces (positions 0 to Count, at most the 251 that are read) and
// how many of them the image holds, with their name key. A file cut short holds fewer.
struct RecordTally {
    std::int32_t counted = 0;
    std::int32_t held = 0;
};
RecordTally TallyCharacters(const TBigIniFile& ini);
RecordTally TallyLocations(const TBigIniFile& ini);
RecordTally TallyItems(const TBigIniFile& ini);
// The same tally from what reading the list found, without a second walk over the image.
RecordTally TallyOf(const RecordReadNote& note);

// Stores the slots in use, deleted slots left out, at positions 0, 1, 2 ... without gaps, then
// Count = the last position used (-1 when none). The slots in memory keep their numbers.
void WriteCharacters(TBigIniFile& ini, const TCharsList& list);
void WriteLocations(TBigIniFile& ini, const TLocRecList& list);
void WriteItems(TBigIniFile& ini, const TItemsList& list);

}  // namespace penmoor
