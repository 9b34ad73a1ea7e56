#pragma once
// The word lists that add to the dictionary: the author's personal list (a UTF-8 file in the
// settings home, one word a line), the project's ignore list (a section of the project file), and
// the story bible's names.

#include "core/storage/RecordList.h"
#include "core/storage/TBigIniFile.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace penmoor::spelling {

// The personal word list in a settings home.
std::filesystem::path PersonalWordListIn(const std::filesystem::path& settingsHome);

// Its words; a missing file gives none. Blank lines and lines that are not valid UTF-8 are left
// out. Throws IoError when the file cannot be read.
std::vector<std::string> ReadPersonalWords(const std::filesystem::path& file);

// Adds a line with the word, keeping every line already there. Throws IoError.
void AddPersonalWord(const std::filesystem::path& file, std::string_view word);

// The project file's ignore list, as UTF-8 words.
inline constexpr std::string_view kIgnoreSection = "SpellingIgnore";
std::vector<std::string> ReadIgnoredWords(const TBigIniFile& projectFile);
void WriteIgnoredWords(TBigIniFile& projectFile, const std::vector<std::string>& words);

// Every word of the characters' short, first, last and nick names and alternates (pieces between
// ";"), and of the locations' and items' names and alternates, as UTF-8. Deleted slots give none.
std::vector<std::string> BibleWords(const TCharsList& characters, const TLocRecList& locations,
                                    const TItemsList& items);

}  // namespace penmoor::spelling
