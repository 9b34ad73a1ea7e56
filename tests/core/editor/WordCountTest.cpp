#include "core/editor/WordCount.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/storage/IoError.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace penmoor {
namespace {

using test::TempFolder;
using test::WriteFile;

// The documented rule, written as plainly as it reads: runs of bytes that are none of the 18
// separators.
std::size_t WordsByTheRule(std::string_view text)
{
    constexpr std::string_view kSeparators("\t\n\r !\"'(),.:;?[]{}");
    std::size_t words = 0;
    bool inWord = false;
    for (const char c : text) {
        const bool separator = kSeparators.find(c) != std::string_view::npos;
        words += !separator && !inWord;
        inWord = !separator;
    }
    return words;
}

// Random text over the separators, ASCII letters, NUL and bytes of 128 and above, with runs of
// every length: long words and long stretches of separators both occur.
std::string RandomText(std::mt19937& random, std::size_t size)
{
    constexpr std::string_view kSeparators("\t\n\r !\"'(),.:;?[]{}");
    std::string text;
    text.reserve(size);
    while (text.size() < size) {
        const std::size_t run = 1 + random() % (random() % 4 == 0 ? 80 : 6);
        const bool separators = random() % 2 == 0;
        for (std::size_t i = 0; i < run && text.size() < size; ++i) {
            if (separators)
                text += kSeparators[random() % kSeparators.size()];
            else if (random() % 3 == 0)
                text += static_cast<char>(random() % 256);  // any byte, high ones and NUL included
            else
                text += static_cast<char>('a' + random() % 26);
        }
    }
    return text;
}

TEST(WordRuleTest, FollowsTheRuleOnRandomTextsAtEveryAlignment)
{
    std::mt19937 random(17);
    for (int round = 0; round < 300; ++round) {
        const std::string text = RandomText(random, random() % 700);
        // Every start offset, so that each byte meets every position within a block of the
        // counting loop.
        for (std::size_t start = 0; start < std::min<std::size_t>(text.size(), 40); ++start) {
            const std::string_view part = std::string_view(text).substr(start);
            ASSERT_EQ(CountWords(part), WordsByTheRule(part)) << "round " << round << ", from " << start;
        }
    }
}

TEST(WordRuleTest, LongTextsWithAWordAtEveryOtherByte)
{
    // Long enough that counts per position in a block are gathered many times over.
    std::string text;
    for (int i = 0; i < 40000; ++i)
        text += i % 3 == 0 ? "a " : "\xC3\xA9.";
    EXPECT_EQ(CountWords(text), 40000u);
    std::mt19937 random(23);
    const std::string mixed = RandomText(random, 100000);
    EXPECT_EQ(CountWords(mixed), WordsByTheRule(mixed));
}

TEST(WordCounterTest, PiecesCountAsTheWholeText)
{
    std::mt19937 random(5);
    std::vector<std::string> texts = {"one two", "well-known", "a", " ", "say: \"hi\"", "\xE2\x80\x9Cword\xE2\x80\x9D"};
    for (int i = 0; i < 20; ++i)
        texts.push_back(RandomText(random, 1 + random() % 200));
    for (const std::string& text : texts) {
        const std::size_t whole = CountWords(text);
        // Cut at every place, into two pieces and with an empty piece between.
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            WordCounter counter;
            counter.Add(std::string_view(text).substr(0, cut));
            counter.Add({});
            counter.Add(std::string_view(text).substr(cut));
            ASSERT_EQ(counter.Words(), whole) << "cut at " << cut << " of \"" << text << "\"";
        }
    }
}

TEST(CountFileWordsTest, WordsAcrossPieceBordersCountOnce)
{
    TempFolder folder;
    constexpr std::size_t kPiece = 64 * 1024;
    std::mt19937 random(11);
    // A word as long as three pieces, between separators.
    std::vector<std::string> texts = {" " + std::string(3 * kPiece, 'w') + " ", std::string(2 * kPiece + 1, 'w')};
    // Borders that fall inside a word, on its first or last byte, on a separator and inside a
    // UTF-8 letter: a short pattern shifted by one byte at a time.
    for (std::size_t shift = 0; shift < 6; ++shift) {
        std::string text(shift, 'x');
        while (text.size() < 3 * kPiece + 10)
            text += "ab \xC3\xA9.";
        texts.push_back(text);
    }
    texts.push_back(RandomText(random, 5 * kPiece + 123));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        WriteFile(folder / "text.txt", texts[i]);
        EXPECT_EQ(CountFileWords(folder / "text.txt"), CountWords(texts[i])) << "text " << i;
    }
    EXPECT_EQ(CountFileWords(folder / "text.txt"), WordsByTheRule(texts.back()));
    EXPECT_EQ(CountWords(texts[0]), 1u);
}

TEST(CountDocumentWordsTest, CountsAsThePlainTextDoes)
{
    TempFolder folder;
    // A word cut by formatting is one word; a paragraph end and a line break part words.
    const std::string rtf = "{\\rtf1 wo{\\b rd}\\i s\\i0  and\\par next\\line line{\\b\\par}last}";
    WriteFile(folder / "scene.rtf", rtf);
    EXPECT_EQ(CountDocumentWords(folder / "scene.rtf"), 5u);
    EXPECT_EQ(CountDocumentWords(folder / "scene.rtf"), CountWords(ReadRtf(rtf).PlainText()));
}

TEST(CountFileWordsTest, EmptyFileHasNoWordsAndUnreadableOnesThrow)
{
    TempFolder folder;
    WriteFile(folder / "empty.txt", "");
    EXPECT_EQ(CountFileWords(folder / "empty.txt"), 0u);
    EXPECT_THROW(CountFileWords(folder / "missing.txt"), IoError);
    EXPECT_THROW(CountFileWords(folder.Path()), IoError);
}

}  // namespace
}  // namespace penmoor
