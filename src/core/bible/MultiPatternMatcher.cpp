#include "core/bible/MultiPatternMatcher.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <mutex>
#include <stdexcept>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define PENMOOR_VECTOR_STARTS 1
#include <immintrin.h>
#endif

namespace penmoor {
namespace {

constexpr unsigned char FoldAscii(unsigned char c) noexcept
{
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

constexpr std::uint32_t kNoState = std::numeric_limits<std::uint32_t>::max();
// 64 MB of transitions at most; far beyond any real story bible, well below the offsets' range.
constexpr std::size_t kMaxTableEntries = std::size_t{1} << 24;

constexpr std::uint32_t kNoChild = std::numeric_limits<std::uint32_t>::max();
// Texts shorter than this are not judged busy: a few places where patterns could start say little.
constexpr std::size_t kBusyCheckFrom = 2048;

#if PENMOOR_VECTOR_STARTS
bool HasVectorStarts()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

__attribute__((target("avx2"), always_inline)) inline __m256i BroadcastTable(const std::array<std::uint8_t, 16>& table)
{
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(table.data())));
}

// The buckets that take each of the 32 bytes from at, by the tables of their position.
__attribute__((target("avx2"), always_inline)) inline __m256i BucketsTaking(const unsigned char* at, __m256i low,
                                                                            __m256i high)
{
    const __m256i halfByte = _mm256_set1_epi8(0x0F);
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    return _mm256_and_si256(_mm256_shuffle_epi8(low, _mm256_and_si256(x, halfByte)),
                            _mm256_shuffle_epi8(high, _mm256_and_si256(_mm256_srli_epi16(x, 4), halfByte)));
}

// Hands onBlock(position, bits) each 32 positions of the text from the first on, bit k set where a
// pattern may start at position + k, while it returns true. Gives the first position not handed
// over; the last positions (whose three bytes do not fit a whole block) are left to the caller.
// A position may start a pattern of a bucket where its byte and the next two are in the bucket's
// sets: per position j, the buckets taking the byte's low half-byte and those taking its high one
// (tables[j * 2], tables[j * 2 + 1]).
template <class OnBlock>
__attribute__((target("avx2"))) std::size_t FindStartBlocks(const unsigned char* bytes, std::size_t size,
                                                            const std::array<std::uint8_t, 16>* tables,
                                                            OnBlock&& onBlock)
{
    const __m256i low0 = BroadcastTable(tables[0]), high0 = BroadcastTable(tables[1]);
    const __m256i low1 = BroadcastTable(tables[2]), high1 = BroadcastTable(tables[3]);
    const __m256i low2 = BroadcastTable(tables[4]), high2 = BroadcastTable(tables[5]);
    std::size_t position = 0;
    for (; position + 34 <= size; position += 32) {
        const unsigned char* const at = bytes + position;
        const __m256i buckets =
            _mm256_and_si256(_mm256_and_si256(BucketsTaking(at, low0, high0), BucketsTaking(at + 1, low1, high1)),
                             BucketsTaking(at + 2, low2, high2));
        const auto bits =
            ~static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(buckets, _mm256_setzero_si256())));
        if (bits != 0 && !onBlock(position, bits))
            break;
    }
    return position;
}
#endif

bool EqualsFolded(const char* text, std::string_view pattern) noexcept
{
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (FoldAscii(static_cast<unsigned char>(text[i])) != FoldAscii(static_cast<unsigned char>(pattern[i])))
            return false;
    return true;
}

}  // namespace

MultiPatternMatcher::MultiPatternMatcher(std::vector<Pattern> patterns) : patterns_(std::move(patterns))
{
    // Classes: one per folded byte some pattern uses, class 0 for every other byte.
    std::array<std::uint32_t, 256> foldedClass{};
    for (const Pattern& pattern : patterns_)
        for (const char c : std::string_view(pattern.bytes).substr(0, kPrefixDepth)) {
            std::uint32_t& cls = foldedClass[FoldAscii(static_cast<unsigned char>(c))];
            if (cls == 0)
                cls = classCount_++;
        }
    for (unsigned byte = 0; byte < 256; ++byte)
        classOf_[byte] = foldedClass[FoldAscii(static_cast<unsigned char>(byte))];

    // The trie of the patterns' folded first bytes, its transitions in a table that grows a row per
    // state. Only the first kPrefixDepth bytes go in, so long names cannot make the table huge;
    // a longer pattern is compared whole where its first bytes end.
    checks_.reserve(patterns_.size());
    for (const Pattern& pattern : patterns_) {
        checks_.push_back({static_cast<std::uint32_t>(allBytes_.size()),
                           static_cast<std::uint32_t>(pattern.bytes.size()), pattern.ignoreCase});
        allBytes_ += pattern.bytes;
    }
    const std::size_t classes = classCount_;
    std::vector<std::uint32_t> go(classes, kNoState);
    std::vector<std::vector<std::uint32_t>> ends(1);
    for (std::uint32_t index = 0; index < patterns_.size(); ++index) {
        const std::string& bytes = patterns_[index].bytes;
        if (bytes.empty()) {
            alwaysFound_.push_back(index);
            continue;
        }
        const std::string_view prefix = std::string_view(bytes).substr(0, kPrefixDepth);
        maxDepth_ = std::max(maxDepth_, prefix.size());
        std::uint32_t state = 0;
        for (const char c : prefix) {
            const std::size_t edge = state * classes + classOf_[static_cast<unsigned char>(c)];
            if (go[edge] == kNoState) {
                if (go.size() + classes > kMaxTableEntries)
                    throw std::length_error("the names to search for are too many");
                go[edge] = static_cast<std::uint32_t>(ends.size());
                ends.emplace_back();
                go.resize(go.size() + classes, kNoState);
            }
            state = go[edge];
        }
        ends[state].push_back(index);
    }
    // The tree alone serves the search from places where patterns may start; the full automaton
    // is built from it when a text first needs it.
    const std::vector<std::uint32_t> offsetOf = LayOut(ends, classes, treeOutputs_);
    tree_.assign(treeOutputs_.base + treeOutputs_.start.size() * classes, kNoChild);
    for (std::uint32_t state = 0; state < ends.size(); ++state)
        for (std::size_t c = 0; c < classes; ++c)
            if (const std::uint32_t child = go[state * classes + c]; child != kNoState)
                tree_[offsetOf[state] + c] = offsetOf[child];
    trieEdges_ = std::move(go);
    trieEnds_ = std::move(ends);

    // Where patterns may start: groups by length (1, 2, 3 or more bytes); a group takes any byte
    // beyond its patterns' length.
    std::array<std::vector<std::uint8_t>, kStartBytes> classBits;  // per position, per class
    std::array<std::uint8_t, kStartBytes> anyByte{};               // groups shorter than the position
    for (std::vector<std::uint8_t>& bits : classBits)
        bits.assign(classes, 0);
    for (const Pattern& pattern : patterns_) {
        if (pattern.bytes.empty())
            continue;
        const std::size_t known = std::min(pattern.bytes.size(), kStartBytes);
        const auto group = static_cast<std::uint8_t>(1u << (known - 1));
        for (std::size_t j = 0; j < kStartBytes; ++j)
            if (j < known)
                classBits[j][classOf_[static_cast<unsigned char>(pattern.bytes[j])]] |= group;
            else
                anyByte[j] |= group;
    }
    for (std::size_t j = 0; j < kStartBytes; ++j)
        for (unsigned byte = 0; byte < 256; ++byte)
            startBits_[j][byte] = static_cast<std::uint8_t>(classBits[j][classOf_[byte]] | anyByte[j]);
    BuildStartBuckets();
#if PENMOOR_VECTOR_STARTS
    vectorStarts_ = HasVectorStarts();
#endif
}

std::vector<std::uint32_t> MultiPatternMatcher::LayOut(const std::vector<std::vector<std::uint32_t>>& ends,
                                                       std::size_t classes, Outputs& outputs)
{
    // Table offsets: states where no pattern ends first, then, from a power of two on, the states
    // where patterns end. Whether any of several states reports is then one test of their bits.
    std::vector<std::uint32_t> quiet, reporting;  // state indexes of each group, in order
    for (std::uint32_t state = 0; state < ends.size(); ++state)
        (ends[state].empty() ? quiet : reporting).push_back(state);
    std::size_t base = 1;
    while (base < quiet.size() * classes)
        base <<= 1;
    if (base + reporting.size() * classes > kMaxTableEntries * 2)
        throw std::length_error("the names to search for are too many");
    outputs.base = static_cast<std::uint32_t>(base);
    std::vector<std::uint32_t> offsetOf(ends.size());
    for (std::size_t i = 0; i < quiet.size(); ++i)
        offsetOf[quiet[i]] = static_cast<std::uint32_t>(i * classes);
    for (std::size_t i = 0; i < reporting.size(); ++i)
        offsetOf[reporting[i]] = static_cast<std::uint32_t>(base + i * classes);
    outputs.start.clear();
    outputs.list.clear();
    outputs.start.reserve(reporting.size() + 1);
    for (const std::uint32_t state : reporting) {
        outputs.start.push_back(static_cast<std::uint32_t>(outputs.list.size()));
        outputs.list.insert(outputs.list.end(), ends[state].begin(), ends[state].end());
    }
    outputs.start.push_back(static_cast<std::uint32_t>(outputs.list.size()));
    return offsetOf;
}

const MultiPatternMatcher::Automaton& MultiPatternMatcher::FullAutomaton() const
{
    std::call_once(automatonBuilt_, [this] {
        const std::size_t classes = classCount_;
        std::vector<std::uint32_t> go = trieEdges_;
        std::vector<std::vector<std::uint32_t>> ends = trieEnds_;
        // Breadth first: failure links complete the table into a full automaton, and each state
        // collects the patterns that end there through its failure chain.
        std::vector<std::uint32_t> fail(ends.size(), 0);
        std::vector<std::uint32_t> order;
        order.reserve(ends.size());
        for (std::size_t c = 0; c < classes; ++c) {
            std::uint32_t& target = go[c];
            if (target == kNoState)
                target = 0;
            else
                order.push_back(target);
        }
        for (std::size_t head = 0; head < order.size(); ++head) {
            const std::uint32_t state = order[head];
            const std::vector<std::uint32_t>& inherited = ends[fail[state]];
            ends[state].insert(ends[state].end(), inherited.begin(), inherited.end());
            for (std::size_t c = 0; c < classes; ++c) {
                std::uint32_t& target = go[state * classes + c];
                const std::uint32_t viaFail = go[fail[state] * classes + c];
                if (target == kNoState) {
                    target = viaFail;
                } else {
                    fail[target] = viaFail;
                    order.push_back(target);
                }
            }
        }
        const std::vector<std::uint32_t> offsetOf = LayOut(ends, classes, automaton_.outputs);
        automaton_.next.assign(automaton_.outputs.base + (automaton_.outputs.start.size() - 1) * classes, 0);
        for (std::uint32_t state = 0; state < ends.size(); ++state)
            for (std::size_t c = 0; c < classes; ++c)
                automaton_.next[offsetOf[state] + c] = offsetOf[go[state * classes + c]];
    });
    return automaton_;
}

namespace {

// The bytes a bucket of patterns may have at positions 0..2 from their start, as two sets of
// half-bytes per position (bit h: half-byte h), low then high. A byte is taken where both its
// halves are: more than the bytes put in, never less.
struct HalfByteSets {
    std::array<std::uint16_t, 6> halves{};

    void Take(std::size_t position, unsigned byte)
    {
        halves[position * 2] |= static_cast<std::uint16_t>(1u << (byte & 0x0F));
        halves[position * 2 + 1] |= static_cast<std::uint16_t>(1u << (byte >> 4));
    }
    void TakeAny(std::size_t position) { halves[position * 2] = halves[position * 2 + 1] = 0xFFFF; }
    HalfByteSets operator|(const HalfByteSets& other) const
    {
        HalfByteSets both;
        for (std::size_t i = 0; i < halves.size(); ++i)
            both.halves[i] = static_cast<std::uint16_t>(halves[i] | other.halves[i]);
        return both;
    }
    // How many three-byte starts the sets take: a measure of how often they let a text position by.
    std::uint64_t Starts() const
    {
        std::uint64_t starts = 1;
        for (const std::uint16_t half : halves)
            starts *= static_cast<std::uint64_t>(std::popcount(half));
        return starts;
    }
};

}  // namespace

void MultiPatternMatcher::BuildStartBuckets()
{
    // Patterns of three bytes or more fall into groups by their first byte (ASCII letters in either
    // case together) and whether the second is a digit, a letter or another byte: the patterns of a
    // group look alike in their first bytes. Each group joins the bucket it widens least, widest
    // groups first, so that a narrower one may fit in one's sets for nothing. Shorter patterns,
    // which take any byte beyond their length, share a bucket of their own.
    constexpr std::size_t kKinds = 3;
    std::vector<HalfByteSets> groups(256 * kKinds);
    std::vector<bool> used(groups.size(), false);
    HalfByteSets shortOnes;
    bool anyShort = false;
    for (const Pattern& pattern : patterns_) {
        const std::string& bytes = pattern.bytes;
        if (bytes.empty())
            continue;
        HalfByteSets sets;
        for (std::size_t j = 0; j < kStartBytes; ++j) {
            if (j >= bytes.size()) {
                sets.TakeAny(j);
                continue;
            }
            const auto byte = static_cast<unsigned char>(bytes[j]);
            sets.Take(j, byte);
            const auto otherCase = static_cast<unsigned char>(byte ^ 0x20);
            if (pattern.ignoreCase && FoldAscii(byte) == FoldAscii(otherCase))
                sets.Take(j, otherCase);
        }
        if (bytes.size() < kStartBytes) {
            shortOnes = shortOnes | sets;
            anyShort = true;
            continue;
        }
        const auto second = static_cast<unsigned char>(bytes[1]);
        const std::size_t kind = second >= '0' && second <= '9'                         ? 0
                                 : FoldAscii(second) >= 'A' && FoldAscii(second) <= 'Z' ? 1
                                                                                        : 2;
        const std::size_t group = FoldAscii(static_cast<unsigned char>(bytes[0])) * kKinds + kind;
        groups[group] = groups[group] | sets;
        used[group] = true;
    }
    std::vector<std::size_t> order;
    for (std::size_t group = 0; group < groups.size(); ++group)
        if (used[group])
            order.push_back(group);
    std::stable_sort(order.begin(), order.end(),
                     [&groups](std::size_t a, std::size_t b) { return groups[a].Starts() > groups[b].Starts(); });
    const std::size_t longBuckets = anyShort ? kStartBuckets - 1 : kStartBuckets;
    std::array<HalfByteSets, kStartBuckets> buckets{};
    std::array<bool, kStartBuckets> filled{};
    for (const std::size_t group : order) {
        std::size_t best = 0;
        std::uint64_t bestWidening = std::numeric_limits<std::uint64_t>::max();
        for (std::size_t b = 0; b < longBuckets; ++b) {
            const std::uint64_t before = filled[b] ? buckets[b].Starts() : 0;
            const std::uint64_t widening = (buckets[b] | groups[group]).Starts() - before;
            if (widening < bestWidening) {
                best = b;
                bestWidening = widening;
            }
        }
        buckets[best] = buckets[best] | groups[group];
        filled[best] = true;
    }
    if (anyShort)
        buckets[kStartBuckets - 1] = shortOnes;

    for (std::size_t b = 0; b < kStartBuckets; ++b)
        for (std::size_t table = 0; table < startTables_.size(); ++table)
            for (unsigned half = 0; half < 16; ++half)
                if (buckets[b].halves[table] & (1u << half))
                    startTables_[table][half] |= static_cast<std::uint8_t>(1u << b);
}

void MultiPatternMatcher::FindAll(std::string_view text, std::vector<std::uint8_t>& flags) const
{
    Found found;
    Find(text, found);
    flags = std::move(found.flags);
}

void MultiPatternMatcher::Find(std::string_view text, Found& found) const
{
    if (found.flags.size() == patterns_.size()) {
        for (const std::uint32_t index : found.list)
            found.flags[index] = 0;
    } else {
        found.flags.assign(patterns_.size(), 0);
    }
    found.list.clear();
    for (const std::uint32_t index : alwaysFound_)
        found.Mark(index);
    if (maxDepth_ == 0)
        return;
    if (vectorStarts_)
        ScanStarts(text, found);
    else
        ScanStreams(text, found);
}

void MultiPatternMatcher::ScanStarts(std::string_view text, Found& found) const
{
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t position = 0;
#if PENMOOR_VECTOR_STARTS
    std::size_t starts = 0;
    bool busy = false;
    const auto onBlock = [&](std::size_t block, std::uint32_t bits) {
        if (block >= kBusyCheckFrom && starts * kBusyStarts > block) {
            busy = true;
            return false;
        }
        starts += static_cast<std::size_t>(std::popcount(bits));
        for (; bits != 0; bits &= bits - 1)
            WalkFrom(text, block + static_cast<std::size_t>(std::countr_zero(bits)), found);
        return true;
    };
    position = FindStartBlocks(bytes, size, startTables_.data(), onBlock);
    if (busy) {
        // Every pattern starting before position is found; the automaton finds the others.
        ScanStreams(text.substr(position), found);
        return;
    }
#endif
    // The last positions, where bytes beyond the text count as any byte for the shorter groups.
    for (; position < size; ++position) {
        std::uint8_t groups = startBits_[0][bytes[position]];
        groups &= position + 1 < size ? startBits_[1][bytes[position + 1]] : 1;
        groups &= position + 2 < size ? startBits_[2][bytes[position + 2]] : 3;
        if (groups != 0)
            WalkFrom(text, position, found);
    }
}

void MultiPatternMatcher::WalkFrom(std::string_view text, std::size_t start, Found& found) const
{
    const std::uint32_t* const tree = tree_.data();
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::uint32_t node = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        node = tree[node + classOf_[bytes[i]]];
        if (node == kNoChild)
            return;
        if (node >= treeOutputs_.base)
            Report(node, treeOutputs_, text, i + 1, found);
    }
}

void MultiPatternMatcher::ScanStreams(std::string_view text, Found& found) const
{
    // Each step of the automaton waits for the table load of the step before. Four streams over
    // four stretches of the text, walked in lockstep, keep four loads in flight instead of one.
    // A stream starts from the root maxDepth_ - 1 bytes before its stretch, so it sees every
    // pattern's first bytes that end inside the stretch.
    constexpr std::size_t kStreams = 4;
    const std::size_t overlap = maxDepth_ - 1;
    const std::size_t stretch = text.size() / kStreams;
    if (stretch < 4 * overlap + 256) {
        Scan(text, 0, text.size(), found);
        return;
    }
    std::array<std::size_t, kStreams> position{}, end{};
    for (std::size_t k = 0; k < kStreams; ++k) {
        position[k] = k == 0 ? 0 : k * stretch - overlap;
        end[k] = k + 1 == kStreams ? text.size() : (k + 1) * stretch;
    }
    const std::size_t steps = stretch;  // the shortest stream: the first, without overlap
    const Automaton& automaton = FullAutomaton();
    const std::uint32_t* const table = automaton.next.data();
    const std::uint32_t* const classOf = classOf_.data();
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::uint32_t reports = automaton.outputs.base;
    const unsigned char* const p0 = bytes + position[0];
    const unsigned char* const p1 = bytes + position[1];
    const unsigned char* const p2 = bytes + position[2];
    const unsigned char* const p3 = bytes + position[3];
    std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    for (std::size_t step = 0; step < steps; ++step) {
        s0 = table[s0 + classOf[p0[step]]];
        s1 = table[s1 + classOf[p1[step]]];
        s2 = table[s2 + classOf[p2[step]]];
        s3 = table[s3 + classOf[p3[step]]];
        if ((s0 | s1 | s2 | s3) >= reports) [[unlikely]] {
            if (s0 >= reports)
                Report(s0, automaton.outputs, text, position[0] + step + 1, found);
            if (s1 >= reports)
                Report(s1, automaton.outputs, text, position[1] + step + 1, found);
            if (s2 >= reports)
                Report(s2, automaton.outputs, text, position[2] + step + 1, found);
            if (s3 >= reports)
                Report(s3, automaton.outputs, text, position[3] + step + 1, found);
        }
    }
    const std::array<std::uint32_t, kStreams> states{s0, s1, s2, s3};
    for (std::size_t k = 0; k < kStreams; ++k)
        Scan(text, position[k] + steps, end[k], found, states[k]);
}

void MultiPatternMatcher::Scan(std::string_view text, std::size_t from, std::size_t to, Found& found,
                               std::uint32_t state) const
{
    const Automaton& automaton = FullAutomaton();
    const std::uint32_t* const table = automaton.next.data();
    const std::uint32_t* const classOf = classOf_.data();
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = from; i < to; ++i) {
        state = table[state + classOf[bytes[i]]];
        if (state >= automaton.outputs.base)
            Report(state, automaton.outputs, text, i + 1, found);
    }
}

void MultiPatternMatcher::Report(std::uint32_t offset, const Outputs& outputs, std::string_view text, std::size_t end,
                                 Found& found) const
{
    const std::uint32_t state = (offset - outputs.base) / classCount_;
    for (std::uint32_t k = outputs.start[state]; k < outputs.start[state + 1]; ++k) {
        const std::uint32_t index = outputs.list[k];
        if (found.flags[index])
            continue;
        // The folded first bytes matched, ending at end. The pattern must fit in the text from
        // where they start, and match it whole: folded, or byte for byte when case counts.
        const Check check = checks_[index];
        const std::size_t length = check.length;
        const std::size_t start = end - std::min(length, kPrefixDepth);
        if (length > text.size() - start)
            continue;
        const char* const at = text.data() + start;
        const char* const bytes = allBytes_.data() + check.offset;
        if (check.ignoreCase ? length <= kPrefixDepth || EqualsFolded(at, {bytes, length})
                             : std::memcmp(at, bytes, length) == 0)
            found.Mark(index);
    }
}

}  // namespace penmoor
