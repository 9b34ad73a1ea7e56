/*
 * Decides whether a project file is whole by comparing what its counts announce with what it
 * holds, for the outline and each record list. A read error makes a file count as no project, or
 * as no whole copy.
 */
#include "core/project/ProjectFileCheck.h"

#include "core/storage/IoError.h"
#include "core/storage/ProjectFiles.h"

namespace penmoor {
namespace {

// Builds the author-facing sentence: "items", counted 12 and held 9 gives "…announces 12 items but
// holds only 9."
std::string Shortfall(std::string_view what, std::int32_t counted, std::int32_t held)
{
    return "The project file is damaged: it announces " + std::to_string(counted) + " " + std::string(what) +
           " but holds only " + std::to_string(held) + ".";
}

}  // namespace

std::optional<std::string> FindProjectFileDamage(const TBigIniFile& ini)
{
    ProjectFileTallies tallies;
    tallies.hasHeader = ini.SectionExists("Header");
    tallies.hasOutline = ini.SectionExists("TreeHeader");
    // Tallies are only taken when both sections exist; otherwise DamageOf reports the missing
    // section without looking at them.
    if (tallies.hasHeader && tallies.hasOutline) {
        tallies.tree = TallyTreeEntries(ini);
        tallies.characters = TallyCharacters(ini);
        tallies.locations = TallyLocations(ini);
        tallies.items = TallyItems(ini);
    }
    return DamageOf(tallies);
}

std::optional<std::string> DamageOf(const ProjectFileTallies& tallies)
{
    if (!tallies.hasHeader || !tallies.hasOutline)
        return "The project file is damaged: it has no project header or no outline. It may have been cut short "
               "or overwritten.";
    // Only a shortfall is damage, not a surplus. The outline is checked first, then characters,
    // locations and items, and only the first shortfall found is reported.
    if (tallies.tree.held < tallies.tree.counted)
        return Shortfall("outline entries", tallies.tree.counted, tallies.tree.held);
    const struct {
        const char* what;
        const RecordTally& tally;
    } lists[] = {{"characters", tallies.characters}, {"locations", tallies.locations}, {"items", tallies.items}};
    for (const auto& list : lists)
        if (list.tally.held < list.tally.counted)
            return Shortfall(list.what, list.tally.counted, list.tally.held);
    return std::nullopt;
}

bool LooksLikeProjectFile(const std::filesystem::path& file)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return false;
    try {
        const TBigIniFile ini(file);
        // Either section is enough here, so a damaged project still counts as a project.
        return ini.SectionExists("Header") || ini.SectionExists("TreeHeader");
    } catch (const IoError&) {
        return false;
    }
}

bool RecoveryCopyIsWhole(const std::filesystem::path& projectFile)
{
    const std::filesystem::path copy = RecoveryFileName(projectFile);
    std::error_code error;
    if (!std::filesystem::is_regular_file(copy, error))
        return false;
    try {
        return !FindProjectFileDamage(TBigIniFile(copy));
    } catch (const IoError&) {
        return false;
    }
}

}  // namespace penmoor
