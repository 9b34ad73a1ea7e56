#include "core/editor/WordCount.h"

#include "core/editor/SceneDocument.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace penmoor {
namespace {

constexpr std::array<bool, 256> MakeSeparatorTable()
{
    std::array<bool, 256> table{};
    for (unsigned char c : std::string_view("\t\n\r !\"'(),.:;?[]{}"))
        table[c] = true;
    return table;
}

constexpr std::array<bool, 256> kSeparator = MakeSeparatorTable();

#if defined(__SSE2__)

// Separator bytes of 16 as 0xFF lanes. Runs of separators are tested as ranges: adding 0x80 - low
// moves the range to the bottom of the signed bytes, where one comparison takes it.
__m128i SeparatorLanes(__m128i bytes) noexcept
{
    const auto range = [bytes](char low, char count) {
        const __m128i moved = _mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(0x80 - low)));
        return _mm_cmplt_epi8(moved, _mm_set1_epi8(static_cast<char>(-128 + count)));
    };
    const auto equal = [bytes](char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); };
    // "[" and "]" become "{" and "}" when 0x20 is set; no other byte does.
    const __m128i folded = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
    const __m128i brackets =
        _mm_or_si128(_mm_cmpeq_epi8(folded, _mm_set1_epi8('{')), _mm_cmpeq_epi8(folded, _mm_set1_epi8('}')));
    const __m128i controls = _mm_or_si128(range('\t', 2), equal('\r'));                       // tab, line feed, return
    const __m128i marks = _mm_or_si128(range(' ', 3), range('\'', 3));                        // blank ! " ' ( )
    const __m128i stops = _mm_or_si128(_mm_or_si128(equal(','), equal('.')), range(':', 2));  // , . : ;
    return _mm_or_si128(_mm_or_si128(controls, marks), _mm_or_si128(_mm_or_si128(stops, equal('?')), brackets));
}

// Word starts in 16-byte blocks: a lane starts a word when it is no separator and the lane before
// it (the last lane of the block before, for the first) is one. Starts are summed per lane and
// gathered before a lane can overflow.
std::size_t CountBlocks(const char* data, std::size_t blocks, bool& afterSeparator) noexcept
{
    std::size_t words = 0;
    __m128i previous = _mm_slli_si128(_mm_set1_epi8(afterSeparator ? -1 : 0), 15);  // only its last lane counts
    while (blocks > 0) {
        const std::size_t round = blocks < 255 ? blocks : 255;
        __m128i sums = _mm_setzero_si128();
        for (std::size_t i = 0; i < round; ++i) {
            const __m128i separators = SeparatorLanes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data)));
            const __m128i before = _mm_or_si128(_mm_slli_si128(separators, 1), _mm_srli_si128(previous, 15));
            sums = _mm_sub_epi8(sums, _mm_andnot_si128(separators, before));
            previous = separators;
            data += 16;
        }
        const __m128i total = _mm_sad_epu8(sums, _mm_setzero_si128());
        words += static_cast<std::size_t>(_mm_cvtsi128_si32(total)) +
                 static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(total, 8)));
        blocks -= round;
    }
    afterSeparator = (_mm_movemask_epi8(previous) & 0x8000) != 0;
    return words;
}

#endif

}  // namespace

std::size_t CountWords(std::string_view text) noexcept
{
    WordCounter counter;
    counter.Add(text);
    return counter.Words();
}

void WordCounter::Add(std::string_view piece) noexcept
{
    bool previousIsSeparator = afterSeparator_;
    std::size_t words = 0;
#if defined(__SSE2__)
    const std::size_t blocks = piece.size() / 16;
    words += CountBlocks(piece.data(), blocks, previousIsSeparator);
    piece.remove_prefix(blocks * 16);
#endif
    // A word starts wherever a word byte follows a separator (or the start). Counting those edges
    // without a branch keeps the loop fast on long texts.
    for (const char c : piece) {
        const bool isSeparator = kSeparator[static_cast<unsigned char>(c)];
        words += static_cast<std::size_t>(previousIsSeparator & !isSeparator);
        previousIsSeparator = isSeparator;
    }
    words_ += words;
    afterSeparator_ = previousIsSeparator;
}

std::size_t CountFileWords(const std::filesystem::path& file)
{
    WordCounter counter;
    ReadFileInPieces(file, [&counter](std::string_view piece) { counter.Add(piece); });
    return counter.Words();
}

std::size_t CountDocumentWords(const std::filesystem::path& file)
{
    const std::optional<SceneDocument> scene = LoadSceneDocument(file);
    if (!scene)
        throw IoError(file, "Cannot open file");
    // As CountWords of the document's plain text, without making it: runs are counted where they
    // are, and the line ends that join paragraphs are separators like any other.
    WordCounter counter;
    for (const Paragraph& paragraph : scene->document.paragraphs) {
        counter.Add("\n");
        for (const TextRun& run : paragraph.runs)
            counter.Add(run.text);
    }
    return counter.Words();
}

}  // namespace penmoor
