// penmoor-cli search and replace: the book's scene texts searched as the window's book search
// does, and the hits replaced in every scene document (with --dry-run, only shown).
#include "cli/CliCommand.h"
#include "cli/CliProject.h"

#include "core/project/ProjectState.h"
#include "core/search/BookReplace.h"
#include "core/search/BookSearch.h"
#include "core/search/TextPattern.h"
#include "core/storage/IoError.h"
#include "core/storage/TBigIniFile.h"

#include <optional>
#include <ostream>
#include <set>
#include <string_view>

namespace penmoor::cli {
namespace {

// Each usage line goes to err with exit code 2 when the arguments don't fit; replace shows
// --dry-run|--apply because it refuses to run without one of them.
constexpr std::string_view kSearchUsage = "usage: penmoor-cli search PROJECT PATTERN [--regex] [--case] [--words]\n";
constexpr std::string_view kReplaceUsage =
    "usage: penmoor-cli replace PROJECT PATTERN REPLACEMENT [--regex] [--case] [--words] --dry-run|--apply\n";

// Arguments without "--" go to words in the order given; apply is empty until --dry-run or --apply
// appears, so search can refuse either flag and replace can require one.
struct Request {
    std::vector<std::string> words;  // PROJECT PATTERN [REPLACEMENT]
    SearchOptions options;
    // Empty when neither flag was given, false for --dry-run, true for --apply.
    std::optional<bool> apply;
};

// Nothing when an argument is unknown or given twice.
std::optional<Request> ParseRequest(const Arguments& arguments)
{
    Request request;
    // Flags are compared as text, so "--case --case" returns nothing; the views point into
    // arguments, which outlive the set.
    std::set<std::string_view> seen;
    for (const std::string& argument : arguments) {
        // Only "--" arguments are recorded, so a word may repeat, e.g. a replacement equal to the
        // pattern.
        if (argument.starts_with("--") && !seen.insert(argument).second)
            return std::nullopt;
        if (argument == "--regex")
            request.options.regex = true;
        else if (argument == "--case")
            request.options.matchCase = true;
        else if (argument == "--words")
            request.options.wholeWords = true;
        else if (argument == "--dry-run" || argument == "--apply") {
            // --dry-run and --apply are different strings that seen does not pair, so this check
            // rejects "--dry-run --apply" in either order.
            if (request.apply)
                return std::nullopt;
            request.apply = argument == "--apply";
        } else if (argument.starts_with("--"))
            return std::nullopt;
        else
            request.words.push_back(argument);
    }
    return request;
}

// Reports the scenes only; the callers decide what an unreadable scene does to the exit code.
void ReportUnreadable(const std::vector<BookTexts::Unreadable>& unreadable, std::ostream& err)
{
    for (const BookTexts::Unreadable& scene : unreadable)
        err << "penmoor-cli: scene " << scene.sceneId << " could not be read: " << scene.reason << '\n';
}

// A PatternError becomes a message and nothing, so both commands exit 2, as for bad usage, before
// any project is opened.
std::optional<TextPattern> CompilePattern(const std::string& pattern, SearchOptions options, std::ostream& err)
{
    try {
        return TextPattern(pattern, options);
    } catch (const PatternError& error) {
        err << "penmoor-cli: the pattern is not a valid regular expression: " << error.what() << '\n';
        return std::nullopt;
    }
}

// Counts distinct scene ids: hits in scenes 4, 4 and 9 give 2.
std::size_t SceneCount(const std::vector<BookHit>& hits)
{
    std::set<std::int32_t> scenes;
    for (const BookHit& hit : hits)
        scenes.insert(hit.sceneId);
    return scenes.size();
}

}  // namespace

int RunSearch(const Arguments& arguments, std::ostream& out, std::ostream& err)
{
    const std::optional<Request> request = ParseRequest(arguments);
    // Search takes exactly PROJECT and PATTERN, and a set apply means --dry-run or --apply was
    // given, which search refuses.
    if (!request || request->words.size() != 2 || request->apply) {
        err << kSearchUsage;
        return 2;
    }
    const std::optional<TextPattern> pattern = CompilePattern(request->words[1], request->options, err);
    if (!pattern)
        return 2;
    try {
        ProjectState state;
        if (!OpenProjectForReading(state, request->words[0], err))
            return 1;
        BookTexts texts;
        // An unreadable scene is reported and the others are still searched; it only turns the
        // exit code to 1 at the end.
        const auto unreadable = texts.Refresh(state.Outline, state.ScenesFolder());
        ReportUnreadable(unreadable, err);
        const BookSearchResult result = SearchBook(texts, state.Outline, *pattern);
        for (const BookHit& hit : result.hits) {
            const HitContext context = ContextOf(texts, hit);
            // The matched text is printed between its context, each hit on one line after its
            // scene id.
            out << hit.sceneId << ": " << context.before << context.matched << context.after << '\n';
        }
        // The note goes to err, so out holds nothing but hit lines.
        if (result.truncated)
            err << "penmoor-cli: only the first " << result.hits.size() << " hits are listed\n";
        // Exit 1 when a scene could not be read, even though the hits that were found are listed.
        return unreadable.empty() ? 0 : 1;
    } catch (const IoError& error) {
        err << "penmoor-cli: " << error.what() << '\n';
        return 1;
    }
}

int RunReplace(const Arguments& arguments, std::ostream& out, std::ostream& err)
{
    const std::optional<Request> request = ParseRequest(arguments);
    // Replace needs PROJECT, PATTERN and REPLACEMENT and one of --dry-run or --apply.
    if (!request || request->words.size() != 3 || !request->apply) {
        err << kReplaceUsage;
        return 2;
    }
    const std::optional<TextPattern> pattern = CompilePattern(request->words[1], request->options, err);
    if (!pattern)
        return 2;
    const std::string& replacement = request->words[2];
    try {
        ProjectState state;
        const std::filesystem::path file = request->words[0];
        // Only --apply opens the project for writing; a dry run opens it for reading.
        if (*request->apply ? !OpenProjectForWriting(state, file, err) : !OpenProjectForReading(state, file, err))
            return 1;
        BookTexts texts;
        const auto unreadable = texts.Refresh(state.Outline, state.ScenesFolder());
        ReportUnreadable(unreadable, err);
        // Unlike search, any unreadable scene stops replace before anything is shown or written.
        if (!unreadable.empty()) {
            err << "penmoor-cli: nothing was replaced\n";
            return 1;
        }
        const BookSearchResult result = SearchBook(texts, state.Outline, *pattern);
        // A truncated result lists only part of the hits, so replacing them would leave the others
        // in place; nothing is replaced.
        if (result.truncated) {
            err << "penmoor-cli: more than " << result.hits.size() << " hits; nothing was replaced\n";
            return 1;
        }
        for (const BookHit& hit : result.hits) {
            // Groups of a regular expression are filled in from the scene's own text.
            const BookTexts::Scene& scene = *texts.Find(hit.sceneId);
            const std::string_view sceneText = scene.text;
            // A hit's offset counts from its paragraph; adding the paragraph's start gives the
            // offset in the scene text: a paragraph starting at 120 with a match at 5 gives 125.
            const TextMatch inScene{scene.paragraphStarts[hit.paragraph] + hit.match.offset, hit.match.length};
            const HitContext context = ContextOf(texts, hit);
            // Both a dry run and --apply print each hit with the replacement standing in for the
            // matched text.
            out << hit.sceneId << ": " << context.before << pattern->Replacement(sceneText, inScene, replacement)
                << context.after << '\n';
        }
        // A dry run ends here with exit 0 after the preview; no document or project file is
        // written.
        if (!*request->apply) {
            out << result.hits.size() << " hits in " << SceneCount(result.hits) << " scenes would be replaced\n";
            return 0;
        }
        const BookReplaceOutcome outcome = ReplaceInBook(state.ScenesFolder(), *pattern, replacement, result.hits);
        // A non-empty failure names the scene that failed, and the command exits 1.
        if (!outcome.failure.empty()) {
            err << "penmoor-cli: scene " << outcome.failedSceneId << ": " << outcome.failure
                << "; nothing was replaced\n";
            return 1;
        }
        // After the documents are written, the new word counts of the changed scenes are stored
        // and the project file is written; the size of wordCounts is printed as the number of
        // scenes replaced.
        TBigIniFile projectFile(file);
        StoreSceneWordCounts(projectFile, outcome.wordCounts);
        projectFile.UpdateFile();
        out << outcome.replaced << " hits in " << outcome.wordCounts.size() << " scenes replaced\n";
        return 0;
    } catch (const IoError& error) {
        err << "penmoor-cli: " << error.what() << '\n';
        return 1;
    }
}

}  // namespace penmoor::cli
