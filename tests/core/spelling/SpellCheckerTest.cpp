/*
 * Checks the spelling code: CheckableWords splits text into the spans worth checking, and
 * SpellChecker loads a .aff/.dic dictionary pair and flags words that no list knows, with bible,
 * personal and ignored words also accepted. The word-list helpers read and write those lists from
 * a personal file, a project ini section and the story records. The fixture writes a tiny
 * dictionary, so most checks need no installed one; the last test uses the system dictionary and
 * skips when it is absent.
 */
#include "core/spelling/SpellChecker.h"
#include "core/spelling/SpellingWordLists.h"
#include "core/storage/IoError.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace penmoor::spelling {
namespace {

using test::TempFolder;
using test::WriteFile;

// Turns the spans from CheckableWords back into substrings; all-capitals words are skipped unless
// the caller passes false.
std::vector<std::string> Words(std::string_view text, bool skipAllCaps = true)
{
    std::vector<std::string> words;
    for (const WordSpan& span : CheckableWords(text, {.skipAllCaps = skipAllCaps}))
        words.emplace_back(text.substr(span.offset, span.length));
    return words;
}

TEST(WordTokenizer, FindsTheWordsWordProcessorsCheck)
{
    using W = std::vector<std::string>;
    // Each case pairs a text with its expected words. Apostrophes inside a word stay, while quotes
    // and dashes around it go. Hyphenated words stay whole, but stray or doubled hyphens drop.
    // Tokens with digits or underscores, links and mail addresses are skipped, and a byte that is
    // not valid UTF-8 splits a word.
    const struct {
        std::string_view text;
        W words;
    } cases[] = {
        {"Teh cat sat.", W{"Teh", "cat", "sat"}},
        {"\"Don't,\" she said; 'twas late\xE2\x80\x94ok?", W{"Don't", "she", "said", "twas", "late", "ok"}},
        {"don\xE2\x80\x99t \xE2\x80\x98quoted\xE2\x80\x99", W{"don\xE2\x80\x99t", "quoted"}},
        {"a well-known mother-in-law -- end- -start", W{"a", "well-known", "mother-in-law", "end", "start"}},
        {"R2D2 and 3rd and snake_case skip", W{"and", "and", "skip"}},
        {"see https://x.org/teh or www.teh.com, mail anna@gull.org.", W{"see", "or", "mail"}},
        {"NASA and BBC's Ok I", W{"and", "Ok", "I"}},
        {"caf\xC3\xA9 na\xC3\xAFve \xE6\xB5\xB7\xE9\xB8\xA5",
         W{"caf\xC3\xA9", "na\xC3\xAFve", "\xE6\xB5\xB7\xE9\xB8\xA5"}},
        {"bad\xFF"
         "bytes",
         W{"bad", "bytes"}},
        {"", W{}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Words(c.text), c.words) << c.text;
    // With skipAllCaps off, all-capitals words come back, possessive ending included.
    EXPECT_EQ(Words("NASA and BBC's", false), (W{"NASA", "and", "BBC's"}));
}

TEST(WordTokenizer, NormalizesApostrophesAndHyphens)
{
    // Normalizing maps the non-ASCII apostrophe and hyphen forms to their ASCII ones, which is how
    // the dictionary's ASCII entry also covers the typographic spelling in the checks below.
    EXPECT_EQ(NormalizedWord("don\xE2\x80\x99t"), "don't");
    EXPECT_EQ(NormalizedWord("well\xE2\x80\x90known"), "well-known");
}

// A small dictionary pair the tests write: a handful of words and one suffix.
class SpellCheckerTest : public ::testing::Test {
  protected:
    // The .dic file opens with its word count, 9, matching the nine words; the S flag on cat and
    // dog applies the .aff suffix rule that adds s, so cats and dogs are known too.
    void SetUp() override
    {
        WriteFile(folder / "tiny.aff", "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz'\n\nSFX S Y 1\nSFX S 0 s .\n");
        WriteFile(folder / "tiny.dic", "9\nthe\ncat/S\ndog/S\ndon't\nwell\nknown\ncaf\xC3\xA9\nsea\nsat\n");
        std::string error;
        ASSERT_EQ(checker.LoadDictionary(folder.Path(), "tiny", error), DictionaryLoad::Loaded) << error;
    }

    std::vector<std::string> Wrong(std::string_view text)
    {
        std::vector<std::string> words;
        for (const WordSpan& span : checker.Misspellings(text))
            words.emplace_back(text.substr(span.offset, span.length));
        return words;
    }

    TempFolder folder;
    SpellChecker checker;
};

TEST_F(SpellCheckerTest, UnderlinesOnlyWordsNoListKnows)
{
    // Bible words pass with a possessive ending, a capitalized dictionary word passes, and an
    // all-capitals word is skipped while skipping is on.
    checker.SetBibleWords({"Anna", "Gull"});
    using W = std::vector<std::string>;
    EXPECT_EQ(Wrong("teh cat, Anna's dogs; don\xE2\x80\x99t The CATS"), W{"teh"});
    // A hyphenated word is reported as one whole span when any part is unknown; its known parts do
    // not clear it.
    EXPECT_EQ(Wrong("well-known cat-dgo Gull's sea-dog"), W{"cat-dgo"});
    EXPECT_EQ(Wrong("The caf\xC3\xA9 \xE6\xB5\xB7\xE9\xB8\xA5 \xD0\xBA\xD0\xBE\xD1\x82"), W{})
        << "words in scripts the dictionary does not use are not checked";
    // The possessive ending only helps a word whose base is known, so an unknown name with it is
    // still flagged.
    EXPECT_EQ(Wrong("Bob's cat"), W{"Bob's"});

    checker.SetSkipAllCaps(false);
    // Once all-capitals words are checked, dictionary and bible words pass in capitals too.
    EXPECT_EQ(Wrong("CATS ANNA TEH"), W{"TEH"});
}

TEST_F(SpellCheckerTest, IgnoredAndPersonalWordsCountInEveryCase)
{
    EXPECT_EQ(Wrong("gullpoint Gullpoint"), (std::vector<std::string>{"gullpoint", "Gullpoint"}));
    // A personal word added in small letters then covers its capitalized form, but an ignored word
    // covers only the case it was ignored in.
    checker.AddPersonal("gullpoint");
    checker.Ignore("Zyx");
    EXPECT_TRUE(Wrong("gullpoint Gullpoint Zyx").empty());
    EXPECT_EQ(Wrong("zyx"), std::vector<std::string>{"zyx"})
        << "a capitalized ignored word does not cover small letters";

    // SetIgnoredWords replaces the whole ignore list, so an empty list undoes the earlier Ignore.
    checker.SetIgnoredWords({});
    EXPECT_EQ(Wrong("Zyx"), std::vector<std::string>{"Zyx"});
}

TEST_F(SpellCheckerTest, SuggestsAtMostSeven)
{
    const auto suggestions = checker.Suggestions("dgo");
    ASSERT_FALSE(suggestions.empty());
    EXPECT_EQ(suggestions.front(), "dog");
    EXPECT_LE(checker.Suggestions("ta").size(), SpellChecker::kMostSuggestions);
}

TEST_F(SpellCheckerTest, AVeryLongWordIsWrongAtOnce)
{
    // A 100,000-letter word must give one span and no suggestions within two seconds.
    const std::string word(100'000, 'a');
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(checker.Misspellings(word).size(), 1u);
    EXPECT_TRUE(checker.Suggestions(word).empty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(SpellDictionary, MissingOrDamagedPairsAreOutcomes)
{
    TempFolder folder;
    WriteFile(folder / "half.aff", "SET UTF-8\n");
    WriteFile(folder / "bad.aff", "SET UTF-8\nSFX S Y 3\nSFX S\n");
    WriteFile(folder / "bad.dic", "not a number\n\xFF\xFE/\n");
    WriteFile(folder / "ok.aff", "SET UTF-8\n");
    WriteFile(folder / "ok.dic", "1\nword\n");
    // Only names with both an .aff and a .dic file are listed, so the name with just an .aff file
    // is left out.
    EXPECT_EQ(SpellDictionary::InstalledLanguages(folder.Path()), (std::vector<std::string>{"bad", "ok"}));

    SpellChecker checker;
    std::string error;
    // A name with no files, a half pair and a name that climbs out of the folder all count as
    // missing. A damaged pair gives some other outcome plus error text. After these failures no
    // dictionary is loaded, so nothing is flagged.
    EXPECT_EQ(checker.LoadDictionary(folder.Path(), "none", error), DictionaryLoad::Missing);
    EXPECT_EQ(checker.LoadDictionary(folder.Path(), "half", error), DictionaryLoad::Missing);
    EXPECT_EQ(checker.LoadDictionary(folder.Path(), "../ok", error), DictionaryLoad::Missing);
    EXPECT_NE(checker.LoadDictionary(folder.Path(), "bad", error), DictionaryLoad::Loaded);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(checker.Misspellings("anything at all").empty()) << "without a dictionary nothing is underlined";
    EXPECT_EQ(SpellDictionary::InstalledLanguages(folder / "nowhere"), std::vector<std::string>{});
}

TEST(SpellingWordLists, PersonalListKeepsItsLinesAndSkipsBadOnes)
{
    TempFolder folder;
    const auto file = PersonalWordListIn(folder.Path());
    EXPECT_TRUE(ReadPersonalWords(file).empty());
    // The bytes hold a byte-order mark, CRLF endings, a blank line, a line that is not valid UTF-8
    // and a word padded with spaces. Reading drops the mark, the blank line and the unreadable
    // line, and it trims the spaces.
    WriteFile(file, "\xEF\xBB\xBFGullpoint\r\n\nbad\xFF\xFEline\n  Ma\xC3\xABl  ");
    AddPersonalWord(file, "Tr\xC3\xA9vor");
    EXPECT_EQ(ReadPersonalWords(file), (std::vector<std::string>{"Gullpoint", "Ma\xC3\xABl", "Tr\xC3\xA9vor"}));
    EXPECT_NE(test::ReadFile(file).find("bad\xFF\xFEline"), std::string::npos) << "lines it cannot read are kept";
    // Reading a folder instead of a file throws IoError rather than giving an empty list.
    EXPECT_THROW(ReadPersonalWords(folder.Path()), IoError);
}

TEST(SpellingWordLists, IgnoreListLivesInItsOwnSection)
{
    TempFolder folder;
    {
        // The file is written and closed in its own scope before a second TBigIniFile reads it,
        // and the other section's key must survive the word list.
        TBigIniFile ini(folder / "p.penmoorProj");
        ini.WriteString("Project", "Title", "Gull Point");
        WriteIgnoredWords(ini, {"Zyx", "caf\xC3\xA9"});
        ini.UpdateFile();
    }
    const TBigIniFile ini(folder / "p.penmoorProj");
    EXPECT_EQ(ReadIgnoredWords(ini), (std::vector<std::string>{"Zyx", "caf\xC3\xA9"}));
    EXPECT_EQ(ini.ReadString("Project", "Title", ""), "Gull Point");
}

TEST(SpellingWordLists, BibleWordsTakeEveryNameAndAlternate)
{
    TCharsList characters;
    TCharRec anna;
    anna.ShortName = "Anna";
    anna.FirstName = "Anna-Lise";
    anna.LastName = "O'Rourke";
    anna.NickName = "Nan";
    anna.AlternatesName = "Miss Lise;;The Widow ";
    anna.Origins = "Notaname";
    characters.Add(anna);
    TCharRec gone;
    gone.FirstName = "Deleted";
    characters.Add(gone);
    TLocRecList locations;
    tLocRec place;
    place.Name = "Gull Point";
    place.Alt = "the Point;Cr\xC3\xA9"
                "ag";
    locations.Add(place);
    TItemsList items;
    tItemsRec item;
    item.Name = "Lantern";
    items.Add(item);

    // Every name field of a character is taken whole, hyphen and apostrophe included, while
    // alternates are split on semicolons and spaces with empty pieces dropped. Origins adds
    // nothing, nor does the second character, which has only a first name. Locations give their
    // name and alternates split the same way, repeats kept, then items give their name.
    const std::vector<std::string> expected{"Anna",
                                            "Anna-Lise",
                                            "O'Rourke",
                                            "Nan",
                                            "Miss",
                                            "Lise",
                                            "The",
                                            "Widow",
                                            "Gull",
                                            "Point",
                                            "the",
                                            "Point",
                                            "Cr\xC3\xA9"
                                            "ag",
                                            "Lantern"};
    EXPECT_EQ(BibleWords(characters, locations, items), expected);
}

// The system's American English dictionary, where it is installed.
TEST(SpellCheckerSystem, AmericanEnglish)
{
    SpellChecker checker;
    std::string error;
    // Without the system's en_US dictionary, the test is skipped with the load error as its
    // message.
    if (checker.LoadDictionary(kSystemDictionaryFolder, "en_US", error) != DictionaryLoad::Loaded)
        GTEST_SKIP() << error;
    checker.SetBibleWords({"Anna"});
    const std::string text = "teh Anna's don\xE2\x80\x99t well-known";
    const auto wrong = checker.Misspellings(text);
    ASSERT_EQ(wrong.size(), 1u);
    EXPECT_EQ(text.substr(wrong[0].offset, wrong[0].length), "teh");
    const auto suggestions = checker.Suggestions("teh");
    EXPECT_LE(suggestions.size(), SpellChecker::kMostSuggestions);
    EXPECT_NE(std::ranges::find(suggestions, "the"), suggestions.end());
}

}  // namespace
}  // namespace penmoor::spelling
