#pragma once
// Checks words against a dictionary and the word lists that add to it (the story bible's names,
// the project's ignore list, the author's personal list). Each distinct word's verdict is kept, so
// a book of a million words costs one look-up per distinct word.

#include "core/spelling/SpellDictionary.h"
#include "core/spelling/WordTokenizer.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace penmoor::spelling {

class SpellChecker {
  public:
    static constexpr std::size_t kMostSuggestions = 7;
    // Longer words are not looked up: no dictionary holds them, and the engine's time grows with length.
    static constexpr std::size_t kLongestWord = 100;

    DictionaryLoad LoadDictionary(const std::filesystem::path& folder, std::string_view language, std::string& error);
    const SpellDictionary& Dictionary() const noexcept { return dictionary_; }

    bool SkipAllCaps() const noexcept { return options_.skipAllCaps; }
    void SetSkipAllCaps(bool skip) { options_.skipAllCaps = skip; }

    // Each list replaces the former one of its kind.
    void SetBibleWords(const std::vector<std::string>& words) { Replace(bible_, words); }
    void SetIgnoredWords(const std::vector<std::string>& words) { Replace(ignored_, words); }
    void SetPersonalWords(const std::vector<std::string>& words) { Replace(personal_, words); }
    void Ignore(std::string_view word) { Add(ignored_, word); }
    void AddPersonal(std::string_view word) { Add(personal_, word); }

    // A word as CheckableWords finds it. True when no dictionary is loaded.
    bool IsCorrect(std::string_view word);
    // The misspelt words of UTF-8 text.
    std::vector<WordSpan> Misspellings(std::string_view utf8);
    std::vector<std::string> Suggestions(std::string_view word) const;

  private:
    void Replace(std::unordered_set<std::string>& list, const std::vector<std::string>& words);
    void Add(std::unordered_set<std::string>& list, std::string_view word);
    static void Insert(std::unordered_set<std::string>& list, std::string_view word);
    bool Listed(const std::string& word) const;
    bool Known(const std::string& word) const;
    bool KnownOrPossessive(const std::string& word) const;
    bool Decide(std::string_view word) const;

    SpellDictionary dictionary_;
    TokenizerOptions options_;
    std::unordered_set<std::string> bible_;
    std::unordered_set<std::string> ignored_;
    std::unordered_set<std::string> personal_;
    std::unordered_map<std::string, bool> verdicts_;
};

}  // namespace penmoor::spelling
