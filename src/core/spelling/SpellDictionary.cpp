/*
 * Loads one Hunspell-format .aff/.dic pair from a folder into a Nuspell dictionary kept behind a
 * hidden Engine, and answers spelling and suggestion queries through it. Load first drops any
 * former dictionary, reads both files whole, hands them to Nuspell as streams, and only when that
 * succeeds records the alphabet, the engine and the language, so every failed load leaves IsLoaded
 * false. The alphabet is gathered from the pair's own bytes and backs Covers, which lets callers
 * skip words in scripts the dictionary never uses.
 */
#include "core/spelling/SpellDictionary.h"

#include "core/spelling/WordTokenizer.h"
#include "core/storage/FileIo.h"

#include <nuspell/dictionary.hxx>

#include <algorithm>
#include <exception>
#include <sstream>

namespace penmoor::spelling {

namespace fs = std::filesystem;

// Keeps the Nuspell type out of the header; a null engine_ is what marks that nothing is loaded.
struct SpellDictionary::Engine {
    nuspell::Dictionary dictionary;
};

namespace {

// The byte bound passed to ReadWholeFile for each of the two files.
constexpr std::uint64_t kDictionaryReadLimit = 64 * kMegabyte;

// At most 32 ASCII letters, digits, '_' and '-': "en_GB" passes, while "../x" fails on '.' and
// '/', so folder / (name + ".aff") cannot leave the folder.
bool IsLanguageName(std::string_view name) noexcept
{
    return !name.empty() && name.size() <= 32 && std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// The letters beyond ASCII that the pair's text uses, in the encoding its SET line names.
std::unordered_set<char32_t> AlphabetOf(const std::string& aff, const std::string& dic)
{
    // Only these two spellings of the SET line select UTF-8 decoding; any other encoding is read
    // byte by byte.
    const bool utf8 = aff.find("SET UTF-8") != std::string::npos || aff.find("SET utf-8") != std::string::npos;
    std::unordered_set<char32_t> letters;
    for (const std::string* text : {&aff, &dic}) {
        if (utf8) {
            for (std::size_t pos = 0; pos < text->size();) {
                const char32_t c = NextCodePoint(*text, pos);
                // U+FFFD is left out, so it never counts as a covered letter.
                if (c >= 0x80 && c != 0xFFFD)
                    letters.insert(c);
            }
        } else {
            // Single-byte encodings: each byte at or above 0x80 is stored by its value.
            for (const char c : *text)
                if (static_cast<unsigned char>(c) >= 0x80)
                    letters.insert(static_cast<unsigned char>(c));
        }
    }
    return letters;
}

}  // namespace

SpellDictionary::SpellDictionary() = default;
SpellDictionary::~SpellDictionary() = default;

std::vector<std::string> SpellDictionary::InstalledLanguages(const fs::path& folder)
{
    std::vector<std::string> languages;
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable folder from throwing; the loop stops
    // at the first error and returns what it had found.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        if (file.extension() != ".aff")
            continue;
        const std::string language = file.stem().string();
        if (IsLanguageName(language) && fs::is_regular_file(folder / (language + ".dic"), ec))
            languages.push_back(language);
    }
    // Sorted because directory order is unspecified.
    std::ranges::sort(languages);
    return languages;
}

DictionaryLoad SpellDictionary::Load(const fs::path& folder, std::string_view language, std::string& error)
{
    // Cleared before anything can fail, so every return other than Loaded leaves no dictionary
    // behind.
    engine_.reset();
    alphabet_.clear();
    language_.clear();
    if (!IsLanguageName(language)) {
        error = "\"" + std::string(language) + "\" is not the name of a dictionary.";
        return DictionaryLoad::Missing;
    }
    const fs::path aff = folder / (std::string(language) + ".aff");
    const fs::path dic = folder / (std::string(language) + ".dic");
    try {
        const auto affBytes = ReadWholeFile(aff, kDictionaryReadLimit);
        const auto dicBytes = ReadWholeFile(dic, kDictionaryReadLimit);
        if (!affBytes || !dicBytes) {
            error = "No dictionary for " + std::string(language) + " is installed in " + folder.string() + ".";
            return DictionaryLoad::Missing;
        }
        auto engine = std::make_unique<Engine>();
        std::istringstream affStream(*affBytes);
        std::istringstream dicStream(*dicBytes);
        // Nuspell may throw on malformed content; the catch below turns that into Damaged.
        engine->dictionary.load_aff_dic(affStream, dicStream);
        alphabet_ = AlphabetOf(*affBytes, *dicBytes);
        // Set only after parsing succeeded, so a half-read pair is never used.
        engine_ = std::move(engine);
        language_ = language;
        return DictionaryLoad::Loaded;
    } catch (const std::exception& e) {
        error = "The dictionary for " + std::string(language) + " cannot be read: " + e.what();
        alphabet_.clear();
        return DictionaryLoad::Damaged;
    }
}

bool SpellDictionary::IsLoaded() const noexcept
{
    return engine_ != nullptr;
}

bool SpellDictionary::Spell(std::string_view word) const
{
    // The short-circuit gives false when nothing is loaded.
    return engine_ && engine_->dictionary.spell(word);
}

std::vector<std::string> SpellDictionary::Suggest(std::string_view word, std::size_t most) const
{
    std::vector<std::string> suggestions;
    if (!engine_)
        return suggestions;
    // Nuspell fills the list in its own order of preference; only the first most are kept, for
    // example 7 from SpellChecker.
    engine_->dictionary.suggest(word, suggestions);
    if (suggestions.size() > most)
        suggestions.resize(most);
    return suggestions;
}

}  // namespace penmoor::spelling
