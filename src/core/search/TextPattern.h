#pragma once
// What the author searches for: a word or phrase, or a regular expression, with the choices of a
// find bar (match case, whole words). Text and pattern are UTF-8. Patterns run through RE2, whose
// matching time grows only linearly with the text whatever the pattern, so a pattern typed by the
// author can never freeze the program on a long scene.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace re2 {
class RE2;
}

namespace penmoor {

struct SearchOptions {
    bool matchCase = false;
    bool wholeWords = false;
    bool regex = false;

    bool operator==(const SearchOptions&) const = default;
};

// A pattern that does not compile; what() says why, in RE2's words.
class PatternError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct TextMatch {
    std::size_t offset = 0;  // bytes
    std::size_t length = 0;

    bool operator==(const TextMatch&) const = default;
};

class TextPattern {
  public:
    // Throws PatternError for an invalid regular expression. An empty pattern finds nothing.
    TextPattern(std::string_view pattern, SearchOptions options);
    ~TextPattern();
    TextPattern(TextPattern&&) noexcept;
    TextPattern& operator=(TextPattern&&) noexcept;

    const SearchOptions& Options() const noexcept { return options_; }

    // The first match that starts at or after from, or none. Empty matches (a regex such as "a*")
    // are never found; with whole words, a match must not have a letter or digit just before or
    // after it.
    std::optional<TextMatch> FindNext(std::string_view text, std::size_t from = 0) const;
    // The matches in order, none overlapping, at most limit of them.
    std::vector<TextMatch> FindAll(std::string_view text, std::size_t limit = SIZE_MAX) const;

    // The text that replaces a match found in text: the replacement as it stands, or for a regular
    // expression with \0 to \9 standing for the match and its groups (\\ for a backslash).
    std::string Replacement(std::string_view text, TextMatch match, std::string_view replacement) const;

  private:
    std::optional<TextMatch> FindCandidate(std::string_view text, std::size_t from) const;

    std::unique_ptr<re2::RE2> re_;
    std::string literal_;  // a plain pattern that matches case: found without RE2, faster
    SearchOptions options_;
};

// Whether the UTF-8 character that ends just before offset, or starts at offset, belongs to a
// word (a letter or digit of any script); used for whole-word matching.
bool IsWordCharacterBefore(std::string_view text, std::size_t offset) noexcept;
bool IsWordCharacterAt(std::string_view text, std::size_t offset) noexcept;

}  // namespace penmoor
