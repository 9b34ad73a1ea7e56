/*
 * Checks CastMatcher, which finds in one pass every bible record a text names, against a slow
 * reference that searches for each needle separately. The reference spells out the rules. A short
 * name or nickname must match its case and be followed by a blank. A first name matches in any
 * ASCII case with a blank, or exactly as first and last name. Alternates split at ';' into trimmed
 * pieces followed by a blank. Places and items match their name anywhere in any case. A table of
 * one-record cases, slot order, random agreement, rich documents, a full bible of long names and
 * needle building are all covered.
 */
#include "core/bible/CastMatcher.h"

#include <gtest/gtest.h>

#include <random>

namespace penmoor {
namespace {

// The detection rules written out the slow way, one search per needle, for comparison.
bool Occurs(std::string_view text, std::string_view needle)
{
    // This is a plain substring search with no word boundary, so "JimBob said" contains "Bob ".
    return text.find(needle) != std::string_view::npos;
}

// Only a to z are folded. Accented letters keep their case, which is why "élise" as a first name
// misses "Élise".
std::string UpperAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Every byte up to 32 is stripped from both ends, so tabs, CR and LF count as blanks here.
std::string Trimmed(std::string piece)
{
    while (!piece.empty() && static_cast<unsigned char>(piece.front()) <= 32)
        piece.erase(0, 1);
    while (!piece.empty() && static_cast<unsigned char>(piece.back()) <= 32)
        piece.pop_back();
    return piece;
}

bool AlternatesOccur(const std::string& alternates, const std::string& text)
{
    if (alternates.empty())
        return false;
    // Without a ';' the whole stored text is the needle, untrimmed and with no blank added, so
    // "Robbie" matches "Robbie, come".
    if (alternates.find(';') == std::string::npos)
        return Occurs(text, alternates);
    std::size_t start = 0;
    // The bound is start <= size, so the piece after the last ';' is visited even when it is
    // empty. After it, start = end + 1 passes size and the loop ends. For example ";Rob" gives the
    // pieces "" (skipped) and "Rob", which needs "Rob ".
    while (start <= alternates.size()) {
        std::size_t end = alternates.find(';', start);
        if (end == std::string::npos)
            end = alternates.size();
        const std::string piece = Trimmed(alternates.substr(start, end - start));
        if (!piece.empty() && Occurs(text, piece + " "))
            return true;
        start = end + 1;
    }
    return false;
}

// An empty short name marks a deleted slot and names nothing, whatever the other fields hold. With
// no last name, the exact first-and-last form reduces to the first name plus a blank.
bool ReferenceNames(const TCharRec& c, const std::string& text)
{
    if (c.ShortName.empty())
        return false;
    if (Occurs(text, c.ShortName + " "))
        return true;
    if (!c.FirstName.empty() &&
        (Occurs(UpperAscii(text), UpperAscii(c.FirstName + " ")) || Occurs(text, c.FirstName + " " + c.LastName)))
        return true;
    if (!c.NickName.empty() && Occurs(text, c.NickName + " "))
        return true;
    return AlternatesOccur(c.AlternatesName, text);
}

// The place name needs no trailing blank, but alternate pieces follow the same case-sensitive,
// blank-ended rule as a character's.
bool ReferenceNames(const tLocRec& place, const std::string& text)
{
    if (place.Name.empty())
        return false;
    return Occurs(UpperAscii(text), UpperAscii(place.Name)) || AlternatesOccur(place.Alt, text);
}

struct Bible {
    TCharsList characters;
    TLocRecList locations;
    TItemsList items;
};

// Slots are visited from 0 up to LastIndex, so each kind's hit list comes out ascending and
// includes duplicate names in separate slots. Items are checked by the same rule as locations.
CastHits ReferenceHits(const Bible& bible, const std::string& text)
{
    CastHits hits;
    for (std::int32_t slot = 0; slot <= bible.characters.LastIndex(); ++slot)
        if (ReferenceNames(bible.characters[slot], text))
            hits[CastKind::Character].push_back(slot);
    for (std::int32_t slot = 0; slot <= bible.locations.LastIndex(); ++slot)
        if (ReferenceNames(bible.locations[slot], text))
            hits[CastKind::Location].push_back(slot);
    for (std::int32_t slot = 0; slot <= bible.items.LastIndex(); ++slot)
        if (ReferenceNames(bible.items[slot], text))
            hits[CastKind::Item].push_back(slot);
    return hits;
}

// A fresh matcher is built from the bible on every call.
CastHits FastHits(const Bible& bible, const std::string& text)
{
    return CastMatcher(bible.characters, bible.locations, bible.items).Find(text);
}

TCharRec Character(std::string shortName, std::string first = {}, std::string last = {}, std::string nick = {},
                   std::string alternates = {})
{
    TCharRec c;
    c.ShortName = std::move(shortName);
    c.FirstName = std::move(first);
    c.LastName = std::move(last);
    c.NickName = std::move(nick);
    c.AlternatesName = std::move(alternates);
    return c;
}

// One table row: a single character, or a single place added as both a location and an item,
// together with the text and whether it should be named.
struct OneRecordCase {
    const char* name;
    TCharRec character;  // used when place is empty
    tLocRec place;       // a location, and the same as an item
    std::string text;    // UTF-8 plain text
    bool named;
};

// Lets googletest print only the row's name when a case fails.
void PrintTo(const OneRecordCase& c, std::ostream* out)
{
    *out << c.name;
}

class OneRecord : public testing::TestWithParam<OneRecordCase> {};

TEST_P(OneRecord, IsNamedAsTheRulesSay)
{
    const OneRecordCase& c = GetParam();
    Bible bible;
    // A row counts as a place only when its place has a name or alternates, so a deleted place
    // with alternates still goes through the place branch.
    if (c.place.Name.empty() && c.place.Alt.empty()) {
        bible.characters.Add(c.character);
    } else {
        bible.locations.Add(c.place);
        bible.items.Add(tItemsRec{c.place});
    }
    const CastHits hits = FastHits(bible, c.text);
    // A row is named if either a character or a location hit is found. Item hits must equal the
    // location hits, as checked next.
    const bool named = !hits[CastKind::Character].empty() || !hits[CastKind::Location].empty();
    EXPECT_EQ(named, c.named);
    EXPECT_EQ(hits[CastKind::Location], hits[CastKind::Item]) << "locations and items follow one rule";
    EXPECT_EQ(hits, ReferenceHits(bible, c.text));
}

// Worked rows: "Bob, come here" and "It was Bob\r\n" miss because "Bob " needs a blank. "Dinner at
// eight" names "Inn" inside a word. " ;\t;Rob" trims to the pieces "", "" and "Rob", so a text
// without "Rob " misses.
const OneRecordCase kOneRecordCases[] = {
    {"ShortNameAndBlank", Character("Bob"), {}, "Then Bob said", true},
    {"ShortNameBeforeComma", Character("Bob"), {}, "Bob, come here", false},
    {"ShortNameBeforeStop", Character("Bob"), {}, "It was Bob.", false},
    {"ShortNameAtLineEnd", Character("Bob"), {}, "It was Bob\r\nand more", false},
    {"ShortNameCaseCounts", Character("Bob"), {}, "BOB said", false},
    {"ShortNameInsideWord", Character("Bob"), {}, "JimBob said", true},
    {"FirstNameAnyCase", Character("A1", "anna"), {}, "Anna went out", true},
    {"LastNameAlone", Character("A1", "Anna", "Lee"), {}, "Lee went out", false},
    {"FirstAndLastName", Character("A1", "Anna", "Lee"), {}, "I saw ANNA LEE", true},
    {"FirstNameLettersOnlyAscii", Character("E1", "\xC3\xA9lise"), {}, "\xC3\x89lise went", false},
    {"ShortNameAccented", Character("\xC3\x89lise"), {}, "\xC3\x89lise went", true},
    {"ShortNameCyrillic", Character("\xD0\x96\xD0\xB8\xD0\xB7"), {}, "\xD0\x96\xD0\xB8\xD0\xB7 went", true},
    {"NickName", Character("B1", {}, {}, "Bobby"), {}, "Bobby ran", true},
    {"NickNameCaseCounts", Character("B1", {}, {}, "Bobby"), {}, "bobby ran", false},
    {"AlternatesPieces", Character("R1", {}, {}, {}, "Rob; Bobby"), {}, "and Bobby ran", true},
    {"AlternatesFirstPiece", Character("R1", {}, {}, {}, "Rob; Bobby"), {}, "Rob ran", true},
    {"AlternatesPieceNeedsBlank", Character("R1", {}, {}, {}, "Rob; Bobby"), {}, "Robert ran", false},
    {"AlternatesLeadingEmptyPiece", Character("R1", {}, {}, {}, ";Rob"), {}, "any text with blanks", false},
    {"AlternatesBlankPiece", Character("R1", {}, {}, {}, " ;\t;Rob"), {}, "any text with blanks", false},
    {"AlternatesTrailingSemicolon", Character("R1", {}, {}, {}, "Rob;"), {}, "Rob ran", true},
    {"AlternatesOnlySemicolons", Character("R1", {}, {}, {}, ";;"), {}, "any text with blanks", false},
    {"AlternatesWithoutSemicolonAsStored", Character("R1", {}, {}, {}, "Robbie"), {}, "Robbie, come", true},
    {"DeletedSlot", Character("", "Anna", {}, "Nan", "Ann;"), {}, "Anna and Nan and Ann went", false},
    {"PlaceInsideWordAnyCase", {}, {"Inn", {}, {}, {}, {}}, "Dinner at eight", true},
    {"PlaceUpperCase", {}, {"inn", {}, {}, {}, {}}, "THE INN", true},
    {"PlaceAltCaseCounts", {}, {"Keep", {}, "Old Tower; Spire", {}, {}}, "the spire fell", false},
    {"PlaceAltPiece", {}, {"Keep", {}, "Old Tower; Spire", {}, {}}, "the Spire fell", true},
    {"DeletedPlace", {}, {"", {}, "Spire", {}, {}}, "the Spire fell", false},
};

// Each row's name becomes its test name, so names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Rules, OneRecord, testing::ValuesIn(kOneRecordCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(CastMatcher, ReportsEveryNamedRecordInSlotOrder)
{
    Bible bible;
    bible.characters.Add(Character("Bob"));
    bible.characters.Add(Character("Ann", "Ann", "Lee"));
    bible.characters.Add(Character("Bob"));  // duplicate names are allowed
    bible.locations.Add({"Inn", {}, {}, {}, {}});
    bible.locations.Add({"Harbour", {}, "Quay; Pier", {}, {}});
    bible.items.Add(tItemsRec{{"Lamp", {}, {}, {}, {}}});
    // "Bob " names slots 0 and 2 alike, and "ann " names slot 1 by its first name. "Pier " is an
    // alternate of the Harbour, "dinner" holds "Inn", and "LAMP" matches "Lamp" in any case.
    const CastHits hits = FastHits(bible, "Bob met ann at the Pier and lit a LAMP in the dinner hall");
    EXPECT_EQ(hits[CastKind::Character], (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(hits[CastKind::Location], (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(hits[CastKind::Item], (std::vector<std::int32_t>{0}));
}

// Random bibles and texts from one small vocabulary of names, case variants and separators, so
// needles overlap, nest and share suffixes: the fast matcher must agree with the slow one.
TEST(CastMatcher, AgreesWithTheSlowRulesOnGeneratedText)
{
    // Upper- and lower-case copies, pieces of names ("nn", "Bo", "o"), a non-ASCII name and names
    // longer than most needles make matches overlap and nest.
    static const char* const kWords[] = {"Bob",
                                         "bob",
                                         "BOB",
                                         "Bobby",
                                         "Rob",
                                         "Anna",
                                         "anna",
                                         "Lee",
                                         "Inn",
                                         "dINN",
                                         "er",
                                         "Mr",
                                         "Ann",
                                         "nn",
                                         "B",
                                         "\xC3\x89lise",
                                         "Kebob",
                                         "Bo",
                                         "o",
                                         "Pier",
                                         "Bartholomew-Featherstonehaugh",
                                         "bARTHOLOMEW-featherstonehaugh",
                                         "Bartholomew-F"};
    // The empty separator glues words together, and CR LF and the tab are not the blank the name
    // rules need.
    static const char* const kSeparators[] = {" ", " ", " ", ",", ".", ";", "\r\n", "", "\t"};
    // A fixed seed makes a failing round reproducible.
    std::mt19937 random(20261213);
    const auto pick = [&random](const auto& table) {
        return std::string(table[random() % (sizeof table / sizeof table[0])]);
    };
    const auto phrase = [&](int words) {
        std::string text;
        for (int i = 0; i < words; ++i)
            text += pick(kWords) + pick(kSeparators);
        return text;
    };
    for (int round = 0; round < 300; ++round) {
        Bible bible;
        for (int i = 0; i < 6; ++i) {
            // About one short name in seven is empty, giving deleted slots. Alternates are
            // two-word phrases, so they can hold ';' and the other separators.
            bible.characters.Add(Character(random() % 7 ? pick(kWords) : "", random() % 2 ? pick(kWords) : "",
                                           random() % 2 ? pick(kWords) : "", random() % 3 ? "" : pick(kWords),
                                           random() % 2 ? "" : phrase(2)));
            bible.locations.Add({random() % 7 ? pick(kWords) : "", {}, random() % 2 ? "" : phrase(2), {}, {}});
            bible.items.Add(tItemsRec{{pick(kWords), {}, random() % 3 ? "" : pick(kWords), {}, {}}});
        }
        // Some texts long enough to be searched in several stretches at once.
        const std::string text = phrase(round % 10 == 0 ? 3000 : 40);
        // The first disagreeing round stops the test and prints its number with the first 400
        // bytes of the text.
        ASSERT_EQ(FastHits(bible, text), ReferenceHits(bible, text))
            << "round " << round << ": " << text.substr(0, 400);
    }
}

// A rich document must give the same hits as its plain text. A picture run between "Bo" and "b
// said" adds nothing, so "Bob " is still found, and paragraphs are joined by CR LF.
TEST(CastMatcher, SearchesADocumentAsItsPlainText)
{
    Bible bible;
    bible.characters.Add(Character("Bob"));
    bible.characters.Add(Character("Ann", "Ann", "Lee"));
    bible.locations.Add({"Inn", {}, {}, {}, {}});
    bible.items.Add(tItemsRec{{"Lamp", {}, "Old\r\nLamp", {}, {}}});
    RichDocument document;
    CharFormat bold;
    bold.bold = true;
    Paragraph& first = document.paragraphs.emplace_back();
    AppendText(first, "Then Bo", {});
    first.runs.push_back({{}, {}, Picture{}});
    AppendText(first, "b said", bold);  // a name across runs and a picture
    AppendText(document.paragraphs.emplace_back(), "to ann\nLee: the I", {});
    AppendText(document.paragraphs.emplace_back(), "nn, the Old", {});
    AppendText(document.paragraphs.emplace_back(), "Lamp", {});
    const CastMatcher matcher(bible.characters, bible.locations, bible.items);
    const CastHits hits = matcher.Find(document);
    EXPECT_EQ(hits, matcher.Find(document.PlainText()));
    EXPECT_EQ(hits[CastKind::Character], std::vector<std::int32_t>{0}) << "Ann is followed by a line break";
    EXPECT_EQ(hits[CastKind::Location], std::vector<std::int32_t>{}) << "paragraphs are joined by CR LF";
    EXPECT_EQ(hits[CastKind::Item], std::vector<std::int32_t>{0}) << "the alternate holds the CR LF";
}

// A full bible of names as long as the file keeps, alternates split into many pieces: the matcher
// stays small and finds them.
TEST(CastMatcher, HandlesAFullBibleOfLongNames)
{
    // Names are 255 random lower-case letters. The fixed seed keeps the bible the same on every
    // run.
    std::mt19937 random(251);
    const auto longName = [&random] {
        std::string name(255, ' ');
        for (char& c : name)
            c = static_cast<char>('a' + random() % 26);
        return name;
    };
    Bible bible;
    // Records are added to all three lists until the character list is full. Each character also
    // gets twenty 12-letter alternate pieces.
    while (!bible.characters.Full()) {
        std::string alternates;
        for (int piece = 0; piece < 20; ++piece)
            alternates += longName().substr(0, 12) + ';';
        bible.characters.Add(Character(longName(), longName(), longName(), longName(), alternates));
        bible.locations.Add({longName(), {}, longName() + ";" + longName(), {}, {}});
        bible.items.Add(tItemsRec{{longName(), {}, longName(), {}, {}}});
    }
    // " y " gives slot 250's first name the blank it needs. The item name needs none, so "z" can
    // follow it directly.
    const std::string text = "x " + bible.characters[250].FirstName + " y " + bible.items[7].Name + "z";
    const CastHits hits = FastHits(bible, text);
    EXPECT_EQ(hits[CastKind::Character], std::vector<std::int32_t>{250});
    EXPECT_EQ(hits[CastKind::Item], std::vector<std::int32_t>{7});
    EXPECT_EQ(hits, ReferenceHits(bible, text));
}

// CharacterNeedles yields the short name's needle first, which is erased here. Every other field
// is empty, so what remains comes from the alternates.
TEST(CastNeedles, AlternatesGiveTrimmedPiecesWithABlank)
{
    const auto needles = [](std::string alternates) {
        std::vector<std::string> texts;
        for (const CastNeedle& needle : CharacterNeedles(Character("X", {}, {}, {}, std::move(alternates))))
            texts.push_back(needle.bytes);
        texts.erase(texts.begin());  // the short name's
        return texts;
    };
    EXPECT_EQ(needles("Rob; Bobby"), (std::vector<std::string>{"Rob ", "Bobby "}));
    EXPECT_EQ(needles(";Rob"), (std::vector<std::string>{"Rob "}));
    EXPECT_EQ(needles("Rob;"), (std::vector<std::string>{"Rob "}));
    // Without a ';' the stored text is the needle as is, with its blanks kept and none added.
    EXPECT_EQ(needles(" Rob "), (std::vector<std::string>{" Rob "})) << "without ';' the text is used as stored";
}

}  // namespace
}  // namespace penmoor
