/*
 * Reads and writes the disclaimer library and the category list of the settings file. A
 * disclaimer's position in the names list, as FindName gives it, picks the section that holds its
 * lines, so a name and its section must be written together.
 */
#include "core/storage/OptionLists.h"

#include "core/text/Windows1252.h"

namespace penmoor {
namespace {

constexpr std::string_view kDisclaimers = "Disclaimers";
constexpr std::string_view kCategory = "Category";

std::string DisclaimerSection(std::int32_t position)
{
    // Position 3 gives Disc3.
    return "Disc" + std::to_string(position);
}

}  // namespace

StringList ReadDisclaimerNames(const TBigIniFile& settings)
{
    StringList names;
    settings.ReadNumberedList(kDisclaimers, names, "");
    return names;
}

StringList ReadDisclaimerText(const TBigIniFile& settings, std::int32_t position)
{
    StringList lines;
    // A negative position, such as FindName's -1 for an absent name, reads nothing.
    if (position >= 0)
        settings.ReadNumberedList(DisclaimerSection(position), lines, "");
    return lines;
}

std::int32_t FindName(const StringList& names, std::string_view name)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        if (text::EqualsIgnoreCase(names[i], name))
            return static_cast<std::int32_t>(i);
    return -1;
}

std::int32_t StoreDisclaimer(TBigIniFile& settings, StringList& names, const std::string& name, const StringList& lines)
{
    // Names match without regard to case: storing "legal" when "Legal" sits at 2 overwrites
    // section Disc2 and keeps the stored spelling in the list.
    std::int32_t position = FindName(names, name);
    if (position < 0) {
        names.push_back(name);
        position = static_cast<std::int32_t>(names.size()) - 1;
    }
    settings.WriteNumberedList(kDisclaimers, names);
    settings.WriteNumberedList(DisclaimerSection(position), lines);
    return position;
}

void WriteOptionLists(TBigIniFile& settings, const StringList& categories, const StringList& disclaimers)
{
    settings.WriteNumberedList(kCategory, categories);
    settings.WriteNumberedList(kDisclaimers, disclaimers);
}

std::string FolderPart(std::string_view path)
{
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? std::string() : std::string(path.substr(0, separator + 1));
}

}  // namespace penmoor
