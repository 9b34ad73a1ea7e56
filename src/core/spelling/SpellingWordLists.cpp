/*
 * Reads and writes the word lists a SpellChecker is fed: the personal list as a UTF-8 text file
 * with one word per line, the ignore list as a numbered list in the project file, and the bible
 * words taken from the names of characters, locations and items. Readers drop empty entries, and
 * personal words also lines that are not valid UTF-8. Personal and ignored words are returned as
 * stored, while bible words pass through NormalizedWord.
 */
#include "core/spelling/SpellingWordLists.h"

#include "core/spelling/WordTokenizer.h"
#include "core/storage/FileIo.h"
#include "core/text/Windows1252.h"

namespace penmoor::spelling {

namespace fs = std::filesystem;

namespace {

bool IsValidUtf8(std::string_view text) noexcept
{
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        // A decoded U+FFFD counts as a decoding failure unless its bytes were a literal encoded
        // U+FFFD.
        if (NextCodePoint(text, pos) == 0xFFFD && text.substr(start, pos - start) != "\xEF\xBF\xBD")
            return false;
    }
    return true;
}

std::string_view Trimmed(std::string_view text) noexcept
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // '\r' is trimmed only at the end, so lines ending in CRLF lose the carriage return.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Words of one name field, its ";" pieces included.
void AddNameWords(std::string_view utf8, std::vector<std::string>& words)
{
    // All-caps skipping is off, so a name written in capitals still enters the list.
    for (const WordSpan& span : CheckableWords(utf8, {.skipAllCaps = false}))
        words.push_back(NormalizedWord(std::string_view(utf8).substr(span.offset, span.length)));
}

}  // namespace

fs::path PersonalWordListIn(const fs::path& settingsHome)
{
    return settingsHome / "PersonalWords.txt";
}

std::vector<std::string> ReadPersonalWords(const fs::path& file)
{
    std::vector<std::string> words;
    const auto bytes = ReadWholeFile(file);
    if (!bytes)
        return words;
    std::string_view rest(*bytes);
    // The byte order mark is skipped so the first word does not carry it.
    if (rest.starts_with("\xEF\xBB\xBF"))
        rest.remove_prefix(3);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = Trimmed(rest.substr(0, end));
        // A last line without a newline gives npos, and the whole rest is consumed.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (!line.empty() && IsValidUtf8(line))
            words.emplace_back(line);
    }
    return words;
}

void AddPersonalWord(const fs::path& file, std::string_view word)
{
    std::string bytes = ReadWholeFile(file).value_or(std::string());
    // Keeps the new word on its own line when the file's last line has no newline.
    if (!bytes.empty() && bytes.back() != '\n')
        bytes += '\n';
    bytes.append(Trimmed(word));
    bytes += '\n';
    // The file is rewritten whole with the word appended.
    WriteFileAtomically(file, bytes);
}

std::vector<std::string> ReadIgnoredWords(const TBigIniFile& projectFile)
{
    StringList stored;
    projectFile.ReadNumberedList(kIgnoreSection, stored, "");
    std::vector<std::string> words;
    for (const std::string& word : stored)
        if (!word.empty())
            words.push_back(word);
    return words;
}

void WriteIgnoredWords(TBigIniFile& projectFile, const std::vector<std::string>& words)
{
    projectFile.WriteNumberedList(kIgnoreSection, StringList(words.begin(), words.end()));
}

std::vector<std::string> BibleWords(const TCharsList& characters, const TLocRecList& locations, const TItemsList& items)
{
    std::vector<std::string> words;
    for (const TCharRec& c : characters.Records()) {
        // A character without a short name is skipped entirely, even if its other name fields are
        // filled.
        if (c.ShortName.empty())
            continue;
        for (const std::string* field : {&c.ShortName, &c.FirstName, &c.LastName, &c.NickName, &c.AlternatesName})
            AddNameWords(*field, words);
    }
    // Generic so that locations and items, two list types with tLocRec records, share one loop.
    const auto addPlaces = [&](const auto& list) {
        for (const tLocRec& r : list.Records())
            if (!r.Name.empty()) {
                AddNameWords(r.Name, words);
                AddNameWords(r.Alt, words);
            }
    };
    addPlaces(locations);
    addPlaces(items);
    return words;
}

}  // namespace penmoor::spelling
