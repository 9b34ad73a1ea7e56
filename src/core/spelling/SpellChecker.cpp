#include "core/spelling/SpellChecker.h"

#include "core/text/UpperCase.h"
#include "core/text/Windows1252.h"

#include <algorithm>

namespace penmoor::spelling {

namespace {

// A bound on the verdicts kept: far above the distinct words of any book.
constexpr std::size_t kMostVerdicts = 500'000;

bool IsAscii(std::string_view word) noexcept
{
    return std::ranges::all_of(word, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string Capitalized(std::string_view word, bool allLetters)
{
    if (IsAscii(word)) {  // most words; a personal list may bring a million of them
        std::string out(word);
        for (std::size_t i = 0; i < (allLetters ? out.size() : std::min<std::size_t>(1, out.size())); ++i)
            if (out[i] >= 'a' && out[i] <= 'z')
                out[i] = static_cast<char>(out[i] - ('a' - 'A'));
        return out;
    }
    std::string out;
    out.reserve(word.size());
    for (std::size_t pos = 0; pos < word.size();) {
        const char32_t c = NextCodePoint(word, pos);
        text::AppendUtf8(out, (allLetters || out.empty()) ? text::UpperCase(c) : c);
    }
    return out;
}

}  // namespace

DictionaryLoad SpellChecker::LoadDictionary(const std::filesystem::path& folder, std::string_view language,
                                            std::string& error)
{
    verdicts_.clear();
    return dictionary_.Load(folder, language, error);
}

void SpellChecker::Replace(std::unordered_set<std::string>& list, const std::vector<std::string>& words)
{
    // Sized once: a personal list may hold a million words, and growing step by step would move
    // every one of them again and again.
    std::unordered_set<std::string>().swap(list);
    list.reserve(2 * words.size());
    verdicts_.clear();
    for (const std::string& word : words)
        Insert(list, word);
}

void SpellChecker::Add(std::unordered_set<std::string>& list, std::string_view word)
{
    Insert(list, word);
    verdicts_.clear();
}

void SpellChecker::Insert(std::unordered_set<std::string>& list, std::string_view word)
{
    // A word written in small letters is also right at the start of a sentence and in capitals.
    std::string normal = NormalizedWord(word);
    std::string capitals = Capitalized(normal, true);
    if (capitals != normal) {
        std::string first = Capitalized(normal, false);
        if (first != normal && first != capitals)
            list.insert(std::move(first));
        list.insert(std::move(capitals));
    }
    list.insert(std::move(normal));
}

bool SpellChecker::Listed(const std::string& word) const
{
    return bible_.contains(word) || ignored_.contains(word) || personal_.contains(word);
}

bool SpellChecker::Known(const std::string& word) const
{
    return Listed(word) || dictionary_.Spell(word);
}

bool SpellChecker::KnownOrPossessive(const std::string& word) const
{
    if (Known(word))
        return true;
    // "Anna's": the possessive of a known word.
    if (word.size() > 2 && (word.ends_with("'s") || word.ends_with("'S")))
        return Known(word.substr(0, word.size() - 2));
    return false;
}

bool SpellChecker::Decide(std::string_view raw) const
{
    std::size_t letters = 0;
    for (std::size_t pos = 0; pos < raw.size(); ++letters) {
        const char32_t c = NextCodePoint(raw, pos);
        if (!dictionary_.Covers(c) && c != 0x2019 && c != 0x02BC && c != 0x2010 && c != 0x2011)
            return true;  // a script the dictionary does not cover: not checked
    }
    if (letters > kLongestWord)
        return false;
    const std::string word = NormalizedWord(raw);
    if (KnownOrPossessive(word))
        return true;
    // A hyphenated word is right when each of its parts is.
    if (word.find('-') == std::string::npos)
        return false;
    for (std::size_t start = 0; start <= word.size();) {
        const std::size_t end = std::min(word.find('-', start), word.size());
        if (!KnownOrPossessive(word.substr(start, end - start)))
            return false;
        start = end + 1;
    }
    return true;
}

bool SpellChecker::IsCorrect(std::string_view word)
{
    if (!dictionary_.IsLoaded())
        return true;
    const std::string key(word);
    if (const auto found = verdicts_.find(key); found != verdicts_.end())
        return found->second;
    const bool verdict = Decide(word);
    if (verdicts_.size() >= kMostVerdicts)
        verdicts_.clear();
    verdicts_.emplace(key, verdict);
    return verdict;
}

std::vector<WordSpan> SpellChecker::Misspellings(std::string_view utf8)
{
    std::vector<WordSpan> wrong;
    if (!dictionary_.IsLoaded())
        return wrong;
    for (const WordSpan& span : CheckableWords(utf8, options_))
        if (!IsCorrect(utf8.substr(span.offset, span.length)))
            wrong.push_back(span);
    return wrong;
}

std::vector<std::string> SpellChecker::Suggestions(std::string_view word) const
{
    if (word.size() > 4 * kLongestWord)
        return {};
    return dictionary_.Suggest(NormalizedWord(word), kMostSuggestions);
}

}  // namespace penmoor::spelling
