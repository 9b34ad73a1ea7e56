/*
 * Reads and writes the three spelling choices under the "Spelling" section; a missing key falls
 * back to the struct's default, and a missing language to empty.
 */
#include "core/spelling/SpellingSettings.h"

#include <string_view>

namespace penmoor::spelling {

namespace {

constexpr std::string_view kSection = "Spelling";

}  // namespace

SpellingSettings SpellingSettings::Read(const TBigIniFile& settingsFile)
{
    SpellingSettings settings;
    settings.check = settingsFile.ReadBool(kSection, "Check", settings.check);
    settings.language = settingsFile.ReadString(kSection, "Language", "");
    settings.skipCapitals = settingsFile.ReadBool(kSection, "SkipCapitals", settings.skipCapitals);
    return settings;
}

void SpellingSettings::Write(TBigIniFile& settingsFile) const
{
    settingsFile.WriteBool(kSection, "Check", check);
    settingsFile.WriteString(kSection, "Language", language);
    settingsFile.WriteBool(kSection, "SkipCapitals", skipCapitals);
}

}  // namespace penmoor::spelling
