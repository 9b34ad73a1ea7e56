// penmoor-cli info and new: look into a project without opening it, and make a new one.
#include "cli/CliCommand.h"
#include "cli/CliProject.h"
#include "cli/CliSettings.h"

#include "core/outline/OutlineTree.h"
#include "core/project/ProjectState.h"
#include "core/project/ProjectTemplates.h"
#include "core/storage/AppSettings.h"
#include "core/storage/FolderOccupancy.h"
#include "core/storage/ProjectFiles.h"
#include "core/storage/TBigIniFile.h"
#include "core/text/FileEncoding.h"

#include <clocale>
#include <ctime>
#include <ostream>

namespace penmoor::cli {
namespace {

// Today in the user's short date format, as the window writes it.
std::string TodayText()
{
    // Sets the time locale from the user's environment so that %x gives the local short date.
    // setlocale changes this for the whole process.
    std::setlocale(LC_TIME, "");
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r is the POSIX reentrant form: it fills local instead of a shared static
    // structure.
    localtime_r(&now, &local);
    char buffer[64];
    // strftime returns 0 when the text does not fit in 64 bytes, and the result is then an empty
    // string.
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%x", &local);
    // The locale's date text need not be UTF-8, so it passes through ValidUtf8 before it goes into
    // the project.
    return text::ValidUtf8(std::string(buffer, length));
}

// Prints each header field as "Key: value" in a fixed order, with the same layout for string and
// number fields.
void PrintHeader(const TProjectFile& h, std::ostream& out)
{
    const auto line = [&out](std::string_view key, const std::string& value) { out << key << ": " << value << '\n'; };
    const auto number = [&out](std::string_view key, std::int32_t value) { out << key << ": " << value << '\n'; };
    line("Title", h.Title);
    line("Author", h.Author);
    line("Distro", h.Distro);
    line("Cover", h.Cover);
    line("Website", h.Website);
    line("Email", h.Email);
    line("Warnings", h.Warnings);
    number("CatOne", h.CatOne);
    number("CatTwo", h.CatTwo);
    number("CatThree", h.CatThree);
    number("Rating", h.Rating);
    line("RateNameOne", h.RateNameOne);
    line("RateNameTwo", h.RateNameTwo);
    line("RateNameThree", h.RateNameThree);
    line("RateNameFour", h.RateNameFour);
    line("SettingsComeHERE", h.SettingsComeHERE);
    line("DirRoot", h.DirRoot);
    line("DirCharacters", h.DirCharacters);
    line("DirLocations", h.DirLocations);
    line("DirItems", h.DirItems);
    line("DirExport", h.DirExport);
    line("DirRTFFiles", h.DirRTFFiles);
    line("DirMedia", h.DirMedia);
    line("DBFname", h.DBFname);
    number("FNotesIDX", h.FNotesIDX);
    line("DefaultVP", h.DefaultVP);
}

void PrintOutline(const OutlineTree& outline, std::ostream& out)
{
    outline.ForEachInTreeOrder([&out](OutlineTree::Handle, const OutlineTree::Node& node) {
        const std::string_view kind = KindWord(KindOfLevel(node.Level));
        // Indents two spaces per level, so a node at level 2 gets four spaces. A level without a
        // kind word is printed as "Node".
        out << std::string(static_cast<std::size_t>(node.Level) * 2, ' ') << (kind.empty() ? "Node" : kind) << ' '
            << node.NodeId << ' ' << node.Text << '\n';
    });
}

}  // namespace

int RunInfo(const Arguments& arguments, std::ostream& out, std::ostream& err)
{
    // Exactly one argument, the project file, is accepted; anything else is a usage error with
    // exit code 2.
    if (arguments.size() != 1) {
        err << "usage: penmoor-cli info PROJECT\n";
        return 2;
    }
    const std::filesystem::path file = arguments[0];
    ProjectState state;
    const auto outcome = OpenProjectForReading(state, file, err);
    if (!outcome)
        return 1;
    PrintHeader(state.Header, out);
    PrintOutline(state.Outline, out);
    // The header and outline have still been printed. The warning only says that stored records
    // beyond the first 251 were not read.
    if (outcome->TooManyRecords())
        err << "penmoor-cli: the project stores more than 251 characters, locations or items; only the first 251 "
               "are read\n";
    return 0;
}

int RunNew(const Arguments& arguments, std::ostream& out, std::ostream& err)
{
    std::filesystem::path file;
    WizardAnswers answers;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // --title and --author take the next argument as their value, and the pre-increment skips
        // it. One of them given last has no value and becomes a usage error. When an option is
        // repeated, its last value wins.
        if ((argument == "--title" || argument == "--author") && i + 1 < arguments.size()) {
            (argument == "--title" ? answers.title : answers.author) = text::ValidUtf8(arguments[++i]);
        } else if (file.empty() && !argument.starts_with("--")) {
            file = argument;
        } else {
            err << "usage: penmoor-cli new FILE [--title T] [--author A]\n";
            return 2;
        }
    }
    if (file.empty()) {
        err << "usage: penmoor-cli new FILE [--title T] [--author A]\n";
        return 2;
    }
    // A name without an extension gets the project extension; a name with any extension keeps it.
    if (!file.has_extension())
        file += kProjectExtension;
    // The path is made absolute so that the messages and the folders made below name a full path.
    file = std::filesystem::absolute(file);
    if (std::filesystem::exists(file)) {
        err << "penmoor-cli: " << file.string() << " already exists\n";
        return 1;
    }
    // The parent folder must already exist, because the command makes no folders above the
    // project.
    if (!std::filesystem::is_directory(file.parent_path())) {
        err << "penmoor-cli: no folder " << file.parent_path().string() << '\n';
        return 1;
    }
    // When FolderTakenReason gives a reason, that reason is printed and nothing is written.
    if (const auto taken = FolderTakenReason(file)) {
        err << "penmoor-cli: " << *taken << '\n';
        return 1;
    }

    AppSettings settings;
    // The default author, website and email come from the user's settings file and go into the
    // header that WizardHeader builds, alongside the title and author given on the command line.
    settings.Read(TBigIniFile(SettingsFile()));
    answers.defaultAuthor = settings.DefaultAuthor;
    answers.defaultWebsite = settings.DefaultWWW;
    answers.defaultEmail = settings.DefaultEMail;

    const std::string today = TodayText();
    ProjectState state;
    // The project's folders are made before the project file is saved with the header and today's
    // date.
    CreateProjectFolders(ProjectFolder(file));
    state.SaveProject(file, WizardHeader(answers, file), today);
    state.NewBlankProject();
    out << "Created " << file.string() << '\n';
    return 0;
}

}  // namespace penmoor::cli
