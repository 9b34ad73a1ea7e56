// penmoor-cli spell: every unknown word of the book, most frequent first, as
// "count word scene-ids" (the ids joined with commas).

#include "cli/CliCommand.h"
#include "cli/CliProject.h"
#include "cli/CliSettings.h"

#include "core/project/ProjectState.h"
#include "core/search/BookSearch.h"
#include "core/spelling/SpellingReport.h"
#include "core/spelling/SpellingWordLists.h"
#include "core/storage/TBigIniFile.h"

#include <ostream>

namespace penmoor::cli {

int RunSpell(const Arguments& arguments, std::ostream& out, std::ostream& err)
{
    // Accepted forms are PROJECT alone or PROJECT --language NAME; "p --language" has two
    // arguments and is refused, since the flag lacks its name.
    if (arguments.empty() || arguments.size() > 3 || (arguments.size() == 3 && arguments[1] != "--language") ||
        arguments.size() == 2) {
        err << "usage: penmoor-cli spell PROJECT [--language NAME]\n";
        return 2;
    }
    // en_US when no language is given.
    const std::string language = arguments.size() == 3 ? arguments[2] : "en_US";
    try {
        ProjectState state;
        if (!OpenProjectForReading(state, arguments[0], err))
            return 1;
        spelling::SpellChecker checker;
        std::string error;
        // Any outcome other than Loaded ends with the message left in error and exit 1, before any
        // scene is read.
        if (checker.LoadDictionary(spelling::kSystemDictionaryFolder, language, error) !=
            spelling::DictionaryLoad::Loaded) {
            err << "penmoor-cli: " << error << '\n';
            return 1;
        }
        // Bible names, the project's ignored words and the personal list beside the settings file
        // are handed to the checker before the report is built.
        checker.SetBibleWords(spelling::BibleWords(state.Chars, state.Locations, state.Items));
        checker.SetIgnoredWords(spelling::ReadIgnoredWords(TBigIniFile(state.ProjectFileName)));
        checker.SetPersonalWords(
            spelling::ReadPersonalWords(spelling::PersonalWordListIn(SettingsFile().parent_path())));

        BookTexts texts;
        // Unreadable scenes are reported but, unlike search, leave the exit code at 0.
        for (const BookTexts::Unreadable& scene : texts.Refresh(state.Outline, state.ScenesFolder()))
            err << "penmoor-cli: scene " << scene.sceneId << " cannot be read: " << scene.reason << '\n';
        for (const spelling::UnknownWord& word : spelling::SpellingReport(texts, state.Outline, checker)) {
            out << word.count << ' ' << word.word << ' ';
            // Ids are joined with commas and none before the first: 3,7,12.
            for (std::size_t i = 0; i < word.sceneIds.size(); ++i)
                out << (i ? "," : "") << word.sceneIds[i];
            out << '\n';
        }
        return 0;
    } catch (const std::exception& e) {
        err << "penmoor-cli: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace penmoor::cli
