// penmoor-cli export, book and wordcount: the manuscript exports, the book with its e-book, and the
// project's word counts, without the window.
#include "cli/CliCommand.h"
#include "cli/CliProject.h"
#include "cli/CliSettings.h"

#include "core/editor/SceneDocument.h"
#include "core/outline/NodeSections.h"
#include "core/project/ProjectState.h"
#include "core/publish/BookPublishing.h"
#include "core/publish/ManuscriptExport.h"
#include "core/storage/AppSettings.h"
#include "core/storage/TBigIniFile.h"
#include "core/text/IntegerText.h"

#include <cstdlib>
#include <ctime>
#include <ostream>

namespace penmoor::cli {
namespace {

// Returns the settings read from the given file; both export and book use it.
AppSettings ReadSettings(const std::filesystem::path& file)
{
    AppSettings settings;
    settings.Read(TBigIniFile(file));
    return settings;
}

// The language of the e-book: the user's locale ("en_GB.UTF-8" is "en-GB"), else English.
std::string LanguageFromEnvironment()
{
    // The first of these variables that is set and non-empty decides the language. Later variables
    // are not consulted, even when that first one maps to English.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value)
            continue;
        std::string language(value);
        // Cuts off the codeset and modifier, so "de_DE@euro" becomes "de_DE". The loop below then
        // turns the underscore into a hyphen.
        language = language.substr(0, language.find_first_of(".@"));
        for (char& c : language) {
            if (c == '_')
                c = '-';
        }
        // The C and POSIX locales, or anything shorter than two characters, name no language and
        // give English.
        if (language == "C" || language == "POSIX" || language.size() < 2)
            return "en";
        return language;
    }
    return "en";
}

// SOURCE_DATE_EPOCH, when set, makes the e-book the same bytes on every run.
std::int64_t ModifiedTime()
{
    // An empty or unparsable value is ignored, and the current time is used instead.
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
        if (const auto seconds = text::ParseInteger(epoch))
            return *seconds;
    }
    return static_cast<std::int64_t>(std::time(nullptr));
}

// Maps the command-line word to an export unit; any other word gives no unit, which becomes a
// usage error.
std::optional<ExportUnit> UnitOf(std::string_view word)
{
    if (word == "scene")
        return ExportUnit::Scene;
    if (word == "chapter")
        return ExportUnit::Chapter;
    if (word == "part")
        return ExportUnit::Part;
    return std::nullopt;
}

std::optional<ExportFormat> FormatOf(std::string_view word)
{
    if (word == "rtf")
        return ExportFormat::Rtf;
    if (word == "txt")
        return ExportFormat::Txt;
    return std::nullopt;
}

std::optional<EbookMode> ModeOf(std::string_view word)
{
    if (word == "auto")
        return EbookMode::Auto;
    if (word == "builtin")
        return EbookMode::Builtin;
    if (word == "calibre")
        return EbookMode::Calibre;
    if (word == "none")
        return EbookMode::None;
    return std::nullopt;
}

// Says when a scene document could be read only in part, and where the file as it was is kept.
void NoteDamage(const SceneDocument& scene, const std::filesystem::path& file, std::ostream& err)
{
    // Only a document read as damaged RTF gets the note, and the export still goes on with what
    // was read.
    if (scene.format != SceneDocumentFormat::DamagedRtf)
        return;
    err << "penmoor-cli: note: part of " << file.string() << " could not be read";
    if (!scene.backup.empty())
        err << "; the file as it was is kept as " << scene.backup.string();
    err << '\n';
}

}  // namespace

int RunExport(const Arguments& arguments, std::ostream& out, std::ostream& err)
{
    static constexpr std::string_view kUsage = "usage: penmoor-cli export scene|chapter|part ID rtf|txt PROJECT\n";
    // The three words are parsed only when there are exactly four arguments; otherwise they stay
    // empty. For example, "export scene 12 txt PROJECT" gives Scene, 12 and Txt.
    const auto unit = arguments.size() == 4 ? UnitOf(arguments[0]) : std::nullopt;
    const auto id = arguments.size() == 4 ? text::ParseInteger(arguments[1]) : std::nullopt;
    const auto format = arguments.size() == 4 ? FormatOf(arguments[2]) : std::nullopt;
    if (!unit || !id || !format) {
        err << kUsage;
        return 2;
    }
    const std::filesystem::path file = arguments[3];
    ProjectState state;
    if (!OpenProjectForReading(state, file, err))
        return 1;
    // The parsed id is narrowed to 32 bits for the lookup, while the message below prints the id
    // as it was parsed.
    const OutlineTree::Handle node = state.Outline.FindNodeById(static_cast<std::int32_t>(*id));
    if (node == OutlineTree::kNone) {
        err << "penmoor-cli: the outline has no node " << *id << '\n';
        return 1;
    }
    // The settings file's path and the warning-tag choice read from it both go into the publish
    // source, together with the project's word total.
    const std::filesystem::path settingsFile = SettingsFile();
    const AppSettings settings = ReadSettings(settingsFile);
    const PublishSource source{
        file, state.Header, state.Outline, settingsFile, settings.IncludeWarnTag, state.ProjectWordTotal()};

    // A Scene exports what its editor would hold: its document.
    RichDocument scene;
    // A document is loaded only for a scene export of a level-2 node. In every other case scene
    // stays empty, and ExportNode's status decides the result.
    if (*unit == ExportUnit::Scene && state.Outline.At(node).Level == 2) {
        const auto document = SceneDocumentName(state.ScenesFolder(), state.Outline.At(node).NodeId);
        // When the document cannot be loaded, scene stays empty and the export still runs.
        if (std::optional<SceneDocument> loaded = LoadSceneDocument(document)) {
            NoteDamage(*loaded, document, err);
            scene = std::move(loaded->document);
        }
    }

    const ExportOutcome outcome = ExportNode(source, *unit, node, *format, &scene);
    switch (outcome.status) {
    case ExportStatus::WrongLevel:
        // The message differs by unit: a scene export has its own wording, and a chapter or part
        // export has another.
        err << "penmoor-cli: "
            << (*unit == ExportUnit::Scene ? "Can't export at the current level with this function"
                                           : "Cannot export that level via this function")
            << '\n';
        return 1;
    case ExportStatus::NoScenes:
        err << "penmoor-cli: the Chapter has no Scenes: nothing exported\n";
        return 1;
    case ExportStatus::Written:
        break;
    }
    // On success, only the path of the written file goes to standard output.
    out << outcome.file.string() << '\n';
    return 0;
}

int RunBook(const Arguments& arguments, std::ostream& out, std::ostream& err)
{
    static constexpr std::string_view kUsage = "usage: penmoor-cli book PROJECT [--epub auto|builtin|calibre|none]\n";
    std::filesystem::path file;
    EbookMode mode = EbookMode::Auto;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // --epub takes the next argument as its mode. An unknown mode is a usage error, and so is
        // a trailing --epub, which falls to the else branch because it starts with "--".
        if (arguments[i] == "--epub" && i + 1 < arguments.size()) {
            const auto chosen = ModeOf(arguments[++i]);
            if (!chosen) {
                err << kUsage;
                return 2;
            }
            mode = *chosen;
        } else if (file.empty() && !arguments[i].starts_with("--")) {
            file = arguments[i];
        } else {
            err << kUsage;
            return 2;
        }
    }
    if (file.empty()) {
        err << kUsage;
        return 2;
    }
    ProjectState state;
    if (!OpenProjectForReading(state, file, err))
        return 1;
    const std::filesystem::path settingsFile = SettingsFile();
    const AppSettings settings = ReadSettings(settingsFile);
    const PublishSource source{
        file, state.Header, state.Outline, settingsFile, settings.IncludeWarnTag, state.ProjectWordTotal()};
    BookOptions options;
    options.ebook = mode;
    options.toCalibre = settings.ToCalibre;
    // A program named convert found on the PATH is used for pictures; otherwise the option keeps
    // its default.
    if (const auto convert = FindProgramOnPath("convert"))
        options.pictureConverter = *convert;
    options.language = LanguageFromEnvironment();
    // Honours SOURCE_DATE_EPOCH, as ModifiedTime does, so repeated runs can give identical bytes.
    options.modified = ModifiedTime();

    const BookOutcome outcome = PublishBook(source, options);
    if (outcome.status == BookStatus::NothingToExport) {
        err << "penmoor-cli: Nothing to export\n";
        return 1;
    }
    // Notes go to standard error. The page's path, then the e-book's path when one was made, go to
    // standard output.
    for (const std::string& note : outcome.notes)
        err << "penmoor-cli: note: " << note << '\n';
    out << outcome.page.string() << '\n';
    if (!outcome.epub.empty())
        out << outcome.epub.string() << '\n';
    return 0;
}

int RunWordCount(const Arguments& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.size() != 1) {
        err << "usage: penmoor-cli wordcount PROJECT\n";
        return 2;
    }
    const std::filesystem::path file = arguments[0];
    ProjectState state;
    if (!OpenProjectForReading(state, file, err))
        return 1;
    const TBigIniFile project(file);
    // Prints the project total first, then one "ID words" line per level-2 node in tree order.
    // Each count is the WordCount stored in that scene's Details section, or 0 when none is
    // stored.
    out << state.ProjectWordTotal(project) << '\n';
    state.Outline.ForEachInTreeOrder([&](OutlineTree::Handle, const OutlineTree::Node& node) {
        if (node.Level != 2)
            return;
        out << node.NodeId << ' '
            << project.ReadInteger(NodeSectionName(NodeKind::Scene, node.NodeId, "Details"), "WordCount", 0) << '\n';
    });
    return 0;
}

}  // namespace penmoor::cli
