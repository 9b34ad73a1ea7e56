#pragma once
// One Hunspell-format dictionary pair (language.aff, language.dic), read by the Nuspell engine.
// A missing or damaged pair is an outcome, never an exception.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace penmoor::spelling {

// Where the system keeps its dictionaries.
inline const std::filesystem::path kSystemDictionaryFolder = "/usr/share/hunspell";

enum class DictionaryLoad {
    Loaded,
    Missing,  // no such pair in the folder (or the language name is not one)
    Damaged,  // the pair is there but cannot be read
};

class SpellDictionary {
  public:
    SpellDictionary();
    ~SpellDictionary();
    SpellDictionary(const SpellDictionary&) = delete;
    SpellDictionary& operator=(const SpellDictionary&) = delete;

    // The languages (file names without .aff) whose pair is complete in the folder, sorted.
    static std::vector<std::string> InstalledLanguages(const std::filesystem::path& folder);

    // Reads folder/language.aff and .dic; on failure the former dictionary is gone and error says why.
    DictionaryLoad Load(const std::filesystem::path& folder, std::string_view language, std::string& error);
    bool IsLoaded() const noexcept;
    const std::string& Language() const noexcept { return language_; }

    // UTF-8 words. False when nothing is loaded.
    bool Spell(std::string_view word) const;
    std::vector<std::string> Suggest(std::string_view word, std::size_t most) const;

    // Whether the dictionary's words use this letter (ASCII always counts): a word with a letter the
    // dictionary never uses is in a script it does not cover and cannot be checked.
    bool Covers(char32_t letter) const noexcept { return letter < 0x80 || alphabet_.contains(letter); }

  private:
    struct Engine;
    std::unique_ptr<Engine> engine_;
    std::string language_;
    std::unordered_set<char32_t> alphabet_;
};

}  // namespace penmoor::spelling
