#include "core/search/TextPattern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace penmoor {
namespace {

std::vector<std::string> Found(std::string_view pattern, SearchOptions options, std::string_view text)
{
    std::vector<std::string> found;
    for (const TextMatch& match : TextPattern(pattern, options).FindAll(text))
        found.emplace_back(text.substr(match.offset, match.length));
    return found;
}

using Strings = std::vector<std::string>;

TEST(TextPattern, FindsPlainTextWithTheFindBarsChoices)
{
    const std::string text = "Anna met anna. Annabel wasn't there; Łódź and ŁÓDŹ. a.b a+b";
    EXPECT_EQ(Found("anna", {}, text), (Strings{"Anna", "anna", "Anna"}));
    EXPECT_EQ(Found("anna", {.matchCase = true}, text), (Strings{"anna"}));
    EXPECT_EQ(Found("anna", {.wholeWords = true}, text), (Strings{"Anna", "anna"}));
    // Letters beyond ASCII fold and bound words too.
    EXPECT_EQ(Found("łódź", {.wholeWords = true}, text), (Strings{"Łódź", "ŁÓDŹ"}));
    EXPECT_EQ(Found("ód", {.wholeWords = true}, text), Strings{});
    // The apostrophe and typographic quotes end a word; a plain pattern is not a regex.
    EXPECT_EQ(Found("wasn", {.wholeWords = true}, text), Strings{"wasn"});
    EXPECT_EQ(Found("a+b", {}, text), Strings{"a+b"});
    EXPECT_EQ(Found("Bob", {.wholeWords = true},
                    "\xE2\x80\x9C"
                    "Bob\xE2\x80\x9D, Bobby, Bob's"),
              (Strings{"Bob", "Bob"}));
    EXPECT_EQ(Found("", {}, text), Strings{});
}

TEST(TextPattern, APlainPatternThatMatchesCaseIsFoundWhereverItStands)
{
    // Texts longer and shorter than the sixteen places tried at once, with near misses (first and
    // last bytes right, the middle wrong), a match right at the end and one across a block's edge.
    const std::string texts[] = {
        "ab",
        "xxkeepxrxkeeper",
        "keeper keeper keeper keeper keeper keeper keeper keeper keeper.",
        std::string(15, 'k') + "keeper" + std::string(17, 'r') + "kr" + "keeper",
        "kxxxxr kxxxxr kxxxxr kxxxxr kxxxxr kxxxxr keeperkeeper",
    };
    for (const std::string& text : texts)
        for (const std::string_view pattern : {"ab", "kr", "keeper", "keeperkeeper", "r"})
            for (std::size_t from = 0; from <= text.size() + 1; ++from) {
                SCOPED_TRACE(text + " / " + std::string(pattern) + " / " + std::to_string(from));
                const std::size_t expected = std::string_view(text).find(pattern, from);
                const auto found = TextPattern(pattern, {.matchCase = true}).FindNext(text, from);
                EXPECT_EQ(found ? found->offset : std::string_view::npos, expected);
            }
}

TEST(TextPattern, RegularExpressionsMatchByParagraphAndNeverEmpty)
{
    EXPECT_EQ(Found("^Chapter \\d+", {.regex = true}, "Chapter 1\nnot Chapter 2\nChapter 3"),
              (Strings{"Chapter 1", "Chapter 3"}));
    EXPECT_EQ(Found("x*", {.regex = true}, "axxb"), Strings{"xx"});
    EXPECT_EQ(Found("colou?r", {.wholeWords = true, .regex = true}, "color colours colour"),
              (Strings{"color", "colour"}));
    EXPECT_THROW(TextPattern("(unclosed", {.regex = true}), PatternError);
    // A pattern that backtracking engines take exponential time on: linear here.
    const std::string longText(200000, 'a');
    EXPECT_EQ(TextPattern("(a+)+$", {.regex = true}).FindAll(longText + "b").size(), 0u);
}

TEST(TextPattern, ReplacementsUseGroupsOnlyForRegularExpressions)
{
    const std::string text = "Smith, John";
    const TextPattern regex("(\\w+), (\\w+)", {.regex = true});
    const TextMatch match = *regex.FindNext(text);
    EXPECT_EQ(regex.Replacement(text, match, "\\2 \\1 (\\0) \\\\"), "John Smith (Smith, John) \\");
    const TextPattern plain("Smith", {});
    EXPECT_EQ(plain.Replacement(text, *plain.FindNext(text), "\\1"), "\\1");
}

}  // namespace
}  // namespace penmoor
