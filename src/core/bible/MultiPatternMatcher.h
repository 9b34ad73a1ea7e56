#pragma once
// Finds which of many byte patterns occur in a text, in one pass over the text (Aho-Corasick).
//
// The automaton runs on ASCII-folded bytes, so a pattern may ignore the case of ASCII letters. It
// holds each pattern's first kPrefixDepth bytes; where they match, a longer pattern, and one that
// counts case, is compared whole with the text's own bytes.
// The transitions form a full table over the byte classes the patterns use, so the pass does one
// table look-up per byte.
//
//   MultiPatternMatcher matcher({{"Bob ", false}, {"inn", true}});
//   std::vector<std::uint8_t> found;
//   matcher.FindAll(text, found);   // found[i] != 0: pattern i occurs somewhere in the text

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace penmoor {

class MultiPatternMatcher {
  public:
    // Bytes of each pattern that the automaton holds; the rest is compared where they match.
    static constexpr std::size_t kPrefixDepth = 16;

    struct Pattern {
        std::string bytes;
        bool ignoreCase = false;  // ASCII letters a-z match A-Z; other bytes must be equal

        bool operator==(const Pattern&) const = default;
    };

    explicit MultiPatternMatcher(std::vector<Pattern> patterns);

    // Sets found to one entry per pattern: 1 when the pattern occurs in the text, else 0. An empty
    // pattern occurs in every text.
    void FindAll(std::string_view text, std::vector<std::uint8_t>& found) const;

    const std::vector<Pattern>& Patterns() const noexcept { return patterns_; }

  private:
    // Runs the automaton over text[from, to) from the given state (as the table holds it).
    void Scan(std::string_view text, std::size_t from, std::size_t to, std::vector<std::uint8_t>& found,
              std::uint32_t state = 0) const;
    void Report(std::uint32_t state, std::string_view text, std::size_t end, std::vector<std::uint8_t>& found) const;

    std::vector<Pattern> patterns_;
    std::array<std::uint32_t, 256> classOf_{};  // byte -> its class (bytes no pattern uses: class 0)
    std::uint32_t classCount_ = 1;
    // Transitions: entry (state offset + class) holds the next state's offset. States where
    // patterns end have offsets from outputBase_ (a power of two) on, all others below it.
    std::vector<std::uint32_t> next_;
    std::uint32_t outputBase_ = 1;
    std::vector<std::uint32_t> outputStart_;  // per state where patterns end, in offset order: its range in outputs_
    std::vector<std::uint32_t> outputs_;      // pattern indexes ending in each such state
    std::vector<std::uint32_t> alwaysFound_;  // empty patterns
    std::size_t maxDepth_ = 0;                // the longest pattern's bytes in the automaton
};

}  // namespace penmoor
