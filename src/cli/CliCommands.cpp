/*
 * Gathers every penmoor-cli command into one table of name, usage line and entry function, and
 * AllCommands hands that table out as a span. The entry functions are defined in the per-group
 * files and declared here by hand. Each declaration must match the run pointer of CliCommand
 * exactly, because the table stores the function's address with no cast. The usage strings pad the
 * description to a shared column where the syntax is short enough to fit.
 */
#include "cli/CliCommand.h"

#include <array>

namespace penmoor::cli {

// The commands' entry points live in one file per command group.
// (Add a group's functions here and a row to the table below.)
int RunInfo(const Arguments& arguments, std::ostream& out, std::ostream& err);       // ProjectCommands.cpp
int RunNew(const Arguments& arguments, std::ostream& out, std::ostream& err);        // ProjectCommands.cpp
int RunRtf(const Arguments& arguments, std::ostream& out, std::ostream& err);        // RtfCommands.cpp
int RunExport(const Arguments& arguments, std::ostream& out, std::ostream& err);     // PublishCommands.cpp
int RunBook(const Arguments& arguments, std::ostream& out, std::ostream& err);       // PublishCommands.cpp
int RunWordCount(const Arguments& arguments, std::ostream& out, std::ostream& err);  // PublishCommands.cpp
int RunStats(const Arguments& arguments, std::ostream& out, std::ostream& err);      // StatsCommands.cpp
// The cast entry point is declared here and defined in CastCommands.cpp, where PrintCasts and the
// detection run behind it.
int RunCast(const Arguments& arguments, std::ostream& out, std::ostream& err);       // CastCommands.cpp
int RunSpell(const Arguments& arguments, std::ostream& out, std::ostream& err);      // SpellCommands.cpp
int RunReport(const Arguments& arguments, std::ostream& out, std::ostream& err);     // ReportCommands.cpp
int RunSearch(const Arguments& arguments, std::ostream& out, std::ostream& err);     // SearchCommands.cpp
int RunReplace(const Arguments& arguments, std::ostream& out, std::ostream& err);    // SearchCommands.cpp

std::span<const CliCommand> AllCommands()
{
    // A function-local static, so the table is built once and the span returned below stays valid
    // for the whole run. std::array deduces its element type and its count of twelve rows from the
    // initialisers.
    static const std::array commands{
        CliCommand{"info", "info PROJECT                          header and outline of a project", RunInfo},
        CliCommand{"new", "new FILE [--title T] [--author A]     make a new project", RunNew},
        CliCommand{"rtf", "rtf tokens|text|html|words FILE...    tokens, plain text, HTML or word counts of RTF",
                   RunRtf},
        CliCommand{"export", "export scene|chapter|part ID rtf|txt PROJECT   export a node as RTF or text", RunExport},
        CliCommand{"book", "book PROJECT [--epub auto|builtin|calibre|none]   the XHTML book and its e-book", RunBook},
        CliCommand{"wordcount", "wordcount PROJECT                     project total, then ID and words per scene",
                   RunWordCount},
        CliCommand{"stats", "stats PROJECT                         writing targets, then words written per day",
                   RunStats},
        CliCommand{"cast", "cast PROJECT [--detect]               each scene's cast; --detect finds it first", RunCast},
        CliCommand{"spell", "spell PROJECT [--language NAME]       unknown words: count, word, scene ids", RunSpell},
        CliCommand{"report", "report part|chapter ID PROJECT        a Part's or Chapter's figures, rows and charts",
                   RunReport},
        CliCommand{"search", "search PROJECT PATTERN [--regex] [--case] [--words]   the scenes' hits in context",
                   RunSearch},
        CliCommand{"replace",
                   "replace PROJECT PATTERN REPLACEMENT [--regex|--case|--words] --dry-run|--apply   in every scene",
                   RunReplace},
    };
    // The static array converts to the span directly, without copying any rows.
    return commands;
}

}  // namespace penmoor::cli
