#pragma once
// Finds which of many byte patterns occur in a text, in one pass over the text (Aho-Corasick).
//
// The automaton runs on ASCII-folded bytes, so a pattern may ignore the case of ASCII letters. It
// holds each pattern's first kPrefixDepth bytes; where they match, a longer pattern, and one that
// counts case, is compared whole with the text's own bytes.
// The transitions form a full table over the byte classes the patterns use, so the pass does one
// table look-up per byte.
//
// Where the processor has 32-byte vector instructions, the pass first looks at 32 text positions
// at a time for places where a pattern could start (its first three bytes, patterns in buckets by their first byte),
// and walks the patterns' tree only from those. A text where such places are common (over one in kBusyStarts bytes) is
// searched with the automaton from there on.
//
//   MultiPatternMatcher matcher({{"Bob ", false}, {"inn", true}});
//   std::vector<std::uint8_t> found;
//   matcher.FindAll(text, found);   // found[i] != 0: pattern i occurs somewhere in the text

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace penmoor {

class MultiPatternMatcher {
  public:
    // Bytes of each pattern that the automaton holds; the rest is compared where they match.
    static constexpr std::size_t kPrefixDepth = 16;
    // Places where a pattern could start more often than once in this many bytes: the automaton
    // is quicker.
    static constexpr std::size_t kBusyStarts = 12;

    struct Pattern {
        std::string bytes;
        bool ignoreCase = false;  // ASCII letters a-z match A-Z; other bytes must be equal

        bool operator==(const Pattern&) const = default;
    };

    // The patterns found in a text: a flag per pattern, and the patterns flagged in the order
    // found. Searching many texts with one Found clears only the flags the last text set.
    struct Found {
        std::vector<std::uint8_t> flags;
        std::vector<std::uint32_t> list;

        void Mark(std::uint32_t index)
        {
            list.push_back(index);  // first: a flag is never set without its entry
            flags[index] = 1;
        }
    };

    explicit MultiPatternMatcher(std::vector<Pattern> patterns);

    // Sets found to one entry per pattern: 1 when the pattern occurs in the text, else 0. An empty
    // pattern occurs in every text.
    void FindAll(std::string_view text, std::vector<std::uint8_t>& found) const;
    // The same into found, which holds the patterns of this text alone afterwards.
    void Find(std::string_view text, Found& found) const;

    const std::vector<Pattern>& Patterns() const noexcept { return patterns_; }

  private:
    // Runs the automaton over the text in four streams side by side.
    void ScanStreams(std::string_view text, Found& found) const;
    // Looks for places where a pattern could start and walks the tree from each; the automaton
    // takes over where such places are too many to be worth it.
    void ScanStarts(std::string_view text, Found& found) const;
    // Reports every pattern that starts at text[start] (and any other that ends where one of them does).
    void WalkFrom(std::string_view text, std::size_t start, Found& found) const;
    // Runs the automaton over text[from, to) from the given state (as the table holds it).
    void Scan(std::string_view text, std::size_t from, std::size_t to, Found& found, std::uint32_t state = 0) const;
    // Where patterns end in a table of transitions: states where patterns end have offsets from
    // base (a power of two) on, all others below it; per such state, in offset order, its range
    // in list of the patterns ending there.
    struct Outputs {
        std::uint32_t base = 1;
        std::vector<std::uint32_t> start;
        std::vector<std::uint32_t> list;
    };
    // The automaton: entry (state offset + class) holds the next state's offset.
    struct Automaton {
        std::vector<std::uint32_t> next;
        Outputs outputs;
    };
    // Built the first time a text needs it (no vector instructions, or a text busy with starts):
    // the search from places where patterns may start needs only the tree.
    const Automaton& FullAutomaton() const;
    // Offsets for the states of a table, those where patterns end (ends) last; fills outputs.
    static std::vector<std::uint32_t> LayOut(const std::vector<std::vector<std::uint32_t>>& ends, std::size_t classes,
                                             Outputs& outputs);
    void Report(std::uint32_t offset, const Outputs& outputs, std::string_view text, std::size_t end,
                Found& found) const;
    void BuildStartBuckets();

    std::vector<Pattern> patterns_;
    // What Report needs of each pattern, close together: its bytes' place in allBytes_, its length
    // and case rule.
    struct Check {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
        bool ignoreCase = false;
    };
    std::vector<Check> checks_;
    std::string allBytes_;
    std::array<std::uint32_t, 256> classOf_{};  // byte -> its class (bytes no pattern uses: class 0)
    std::uint32_t classCount_ = 1;
    // The trie of the patterns' first bytes: per state a row of next states by class (kNoState:
    // none), and the patterns ending in each state.
    std::vector<std::uint32_t> trieEdges_;
    std::vector<std::vector<std::uint32_t>> trieEnds_;
    mutable std::once_flag automatonBuilt_;
    mutable Automaton automaton_;
    std::vector<std::uint32_t> alwaysFound_;  // empty patterns
    std::size_t maxDepth_ = 0;                // the longest pattern's bytes in the automaton

    // The trie again as a table with the offsets of its own layout (treeOutputs_: the patterns
    // ending in each state, not those its failure links reach): kNoChild where no pattern goes on.
    std::vector<std::uint32_t> tree_;
    Outputs treeOutputs_;
    // Where a pattern may start: per byte, per position 0..2 from the start, a bit for each group
    // of patterns (of 1, 2, and 3 or more bytes) the byte may stand at that position in. A group
    // has every bit at positions beyond its patterns' length.
    static constexpr std::size_t kStartBytes = 3;
    std::array<std::array<std::uint8_t, 256>, kStartBytes> startBits_{};
    // The same finer, for 32 positions at a time: patterns in kStartBuckets buckets, and per position
    // 0..2 from the start two tables, by the byte's low and by its high half-byte, of the buckets
    // whose patterns may have a byte with that half there. A position may start a pattern where
    // some bucket takes all three of its bytes' halves.
    static constexpr std::size_t kStartBuckets = 8;
    std::array<std::array<std::uint8_t, 16>, kStartBytes * 2> startTables_{};
    bool vectorStarts_ = false;
};

}  // namespace penmoor
