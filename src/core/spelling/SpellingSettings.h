#pragma once
// The spelling choices kept in the settings file: whether checking is on, the dictionary's
// language (empty: the system's) and whether words in all capitals are skipped. One section, read
// and written here only, so the editor's switch and the Options dialog agree on the keys.

#include "core/storage/TBigIniFile.h"

#include <string>

namespace penmoor::spelling {

struct SpellingSettings {
    bool check = true;
    std::string language;
    bool skipCapitals = true;

    static SpellingSettings Read(const TBigIniFile& settingsFile);
    void Write(TBigIniFile& settingsFile) const;
};

}  // namespace penmoor::spelling
