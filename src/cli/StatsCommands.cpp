// penmoor-cli stats: the writing targets and the words written per day.

#include "cli/CliCommand.h"

#include "core/stats/WritingTargets.h"
#include "core/storage/TBigIniFile.h"

#include <ostream>
#include <system_error>

namespace penmoor::cli {

int RunStats(const Arguments& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.size() != 1) {
        err << "usage: penmoor-cli stats PROJECT\n";
        return 2;
    }
    // The error_code overload keeps a missing file or a failing file system from throwing: either
    // gives a message and exit 1.
    const std::filesystem::path file = arguments[0];
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        err << "penmoor-cli: no project file " << file.string() << '\n';
        return 1;
    }
    const TBigIniFile projectFile(file);
    const WritingTargets targets = ReadWritingTargets(projectFile);
    out << "daily-target " << targets.daily << '\n';
    // The deadline is added to the project-target line, as an ISO date, only when one is set.
    out << "project-target " << targets.project;
    if (targets.deadline)
        out << ' ' << IsoDateText(*targets.deadline);
    out << '\n';
    const WritingHistory history = WritingHistory::Read(projectFile);
    // One line per recorded day: its date and the words written.
    for (const WritingDay& day : history.Days())
        out << IsoDateText(day.date) << ' ' << day.Words() << '\n';
    return 0;
}

}  // namespace penmoor::cli
