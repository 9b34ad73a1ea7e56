// penmoor-cli report: the figures of a Part's or Chapter's page without a window: the header
// strip's sections, one line per list row and one line per chart.

#include "cli/CliCommand.h"
#include "cli/CliProject.h"

#include "core/outline/NodeReports.h"
#include "core/project/ProjectState.h"
#include "core/reports/ReportCharts.h"
#include "core/reports/ReportTexts.h"
#include "core/storage/IoError.h"
#include "core/text/IntegerText.h"
#include "core/text/Windows1252.h"

#include <optional>
#include <ostream>
#include <string_view>

namespace penmoor::cli {
namespace {

constexpr std::string_view kUsage = "usage: penmoor-cli report part|chapter ID PROJECT\n";

// A row's notes on its one line: the note lines joined with " | ".
std::string OneLine(std::string_view notes)
{
    std::string line;
    for (std::size_t at = 0; at < notes.size(); ++at) {
        // Only a CR LF pair counts as a break: it becomes " | ", and the LF is skipped. A lone CR
        // or LF is copied as it is, so "a\r\nb" becomes "a | b".
        if (notes.substr(at, 2) == "\r\n") {
            line += " | ";
            ++at;
        } else {
            line += notes[at];
        }
    }
    return line;
}

// Prints the report's header texts, then one tab-separated line per row with caption, word count
// and notes, then each chart as its name followed by label=value pairs. It serves both report
// types, since each has rows and HeaderTexts.
template <class Report> void Print(const Report& report, const std::vector<ReportChart>& charts, std::ostream& out)
{
    for (const std::string& text : HeaderTexts(report))
        out << text << '\n';
    for (const ReportRow& row : report.rows)
        out << row.caption << '\t' << row.wordCount << '\t' << OneLine(row.notes) << '\n';
    for (const ReportChart& chart : charts) {
        out << "chart " << chart.name;
        for (const ChartBar& bar : chart.bars)
            out << '\t' << bar.label << '=' << bar.value;
        out << '\n';
    }
}

std::optional<NodeKind> KindOf(std::string_view word)
{
    if (word == "part")
        return NodeKind::Part;
    if (word == "chapter")
        return NodeKind::Chapter;
    return std::nullopt;
}

}  // namespace

int RunReport(const Arguments& arguments, std::ostream& out, std::ostream& err)
{
    // Kind and id are parsed only when there are exactly three arguments; otherwise both stay
    // empty and the usage is printed.
    const auto kind = arguments.size() == 3 ? KindOf(arguments[0]) : std::nullopt;
    const auto id = arguments.size() == 3 ? text::ParseInteger(arguments[1]) : std::nullopt;
    if (!kind || !id) {
        err << kUsage;
        return 2;
    }
    ProjectState state;
    try {
        if (!OpenProjectForReading(state, arguments[2], err))
            return 1;
        const OutlineTree::Handle node = state.Outline.FindNodeById(*id);
        // The id must name a node whose level matches the kind asked for. A chapter's id given
        // with "part" is therefore reported as missing.
        if (node == OutlineTree::kNone || KindOfLevel(state.Outline.At(node).Level) != *kind) {
            err << "penmoor-cli: the outline has no " << arguments[0] << ' ' << *id << '\n';
            return 1;
        }
        // One image of the project file for the whole report.
        const TBigIniFile projectFile(state.ProjectFileName);
        if (*kind == NodeKind::Part) {
            const PartReport report = ComputePartReport(state.Outline, node, projectFile);
            Print(report, PartCharts(report), out);
        } else {
            const ChapterReport report = ComputeChapterReport(state.Outline, node, projectFile);
            Print(report, ChapterCharts(report), out);
        }
    } catch (const IoError& error) {
        err << "penmoor-cli: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace penmoor::cli
