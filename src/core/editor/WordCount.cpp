#include "core/editor/WordCount.h"

#include "core/editor/SceneDocument.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"

#include <array>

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

}  // namespace

std::size_t CountWords(std::string_view text) noexcept
{
    WordCounter counter;
    counter.Add(text);
    return counter.Words();
}

void WordCounter::Add(std::string_view piece) noexcept
{
    // A word starts wherever a word byte follows a separator (or the start). Counting those edges
    // without a branch keeps the loop fast on long texts.
    std::size_t words = 0;
    bool previousIsSeparator = afterSeparator_;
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
