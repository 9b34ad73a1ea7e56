#include "core/rtf/RtfLexer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace penmoor::rtf {
namespace {

// The search for the end of a text run looks at many bytes at a time: a special byte must be
// found wherever it lies in a block, and none taken from a near miss ("|", "[", high bytes).
TEST(RtfLexerTest, FindsTheFirstSpecialByteAtAnyPlace)
{
    std::mt19937 random(3);
    const std::string filler = "ab |[]z\x7F\xDC\xFB\x9C\\{}";
    for (int round = 0; round < 2000; ++round) {
        std::string text(random() % 70, 'x');
        for (char& c : text)
            c = random() % 4 == 0 ? filler[random() % (filler.size() - 3)] : 'a' + random() % 26;
        // Zero, one or two special bytes anywhere.
        for (unsigned n = random() % 3; n > 0 && !text.empty(); --n)
            text[random() % text.size()] = "\\{}"[random() % 3];
        const std::size_t from = text.empty() ? 0 : random() % (text.size() + 1);
        const std::size_t expected = std::min(text.find_first_of("\\{}", from), text.size());
        ASSERT_EQ(FindSpecialByte(text, from), expected) << text << " from " << from;
    }
}

TEST(RtfLexerTest, TextRunsEndAtBracesAndBackslashes)
{
    const std::string input = "a long run of plain text, well over sixteen bytes{\\b x}tail";
    Lexer lexer(input);
    EXPECT_EQ(lexer.Next().text, "a long run of plain text, well over sixteen bytes");
    EXPECT_EQ(lexer.Next().kind, TokenKind::GroupBegin);
    const Token word = lexer.Next();
    EXPECT_EQ(word.kind, TokenKind::ControlWord);
    EXPECT_EQ(word.text, "b");
    EXPECT_EQ(lexer.Next().text, "x");
    EXPECT_EQ(lexer.Next().kind, TokenKind::GroupEnd);
    EXPECT_EQ(lexer.Next().text, "tail");
    EXPECT_EQ(lexer.Next().kind, TokenKind::End);
}

}  // namespace
}  // namespace penmoor::rtf
