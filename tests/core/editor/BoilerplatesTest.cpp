/*
 * Checks boilerplate passages. Markers written @[prompt]@ are filled by asking a callback,
 * passages are saved and listed as .rtf files in a folder, and an answer is turned into RTF text.
 * AnswerMarkers asks each distinct prompt once, in the order found, and replaces every marker in a
 * single pass, so inserted answers are never scanned again. RtfTextOfAnswer keeps an answer from
 * being read as RTF control text.
 */
#include "core/editor/Boilerplates.h"
#include "core/rtf/RichDocumentRtf.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace penmoor {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// Answers from a table, noting every prompt asked.
struct Answers {
    std::map<std::string, std::string> table;
    std::vector<std::string> asked;

    // The returned function holds this, so the Answers object must outlive every call to it.
    MarkerQuestion Ask()
    {
        return [this](std::string_view prompt) -> std::optional<std::string> {
            asked.emplace_back(prompt);
            const auto found = table.find(std::string(prompt));
            // A prompt with no table entry gets no answer, and its markers stay in the text.
            return found == table.end() ? std::nullopt : std::optional(found->second);
        };
    }
};

TEST(Boilerplates, MarkersAreAskedOnceAndFilledEverywhere)
{
    Answers answers{{{"Name", "Ada"}, {"Town", ""}}, {}};
    // The lower-case @[name]@ gets Name's answer, so prompts match in any case and Name is asked
    // only once.
    EXPECT_EQ(AnswerMarkers("@[Name]@ met @[Town]@; @[name]@ left @[Town]@.", answers.Ask()),
              "Ada met @[Town]@; Ada left @[Town]@.");
    EXPECT_EQ(answers.asked, (std::vector<std::string>{"Name", "Town"})) << "an empty answer is not asked again";
}

TEST(Boilerplates, TheAskingAlwaysEnds)
{
    struct Case {
        const char* text;
        const char* filled;
        std::vector<std::string> asked;
    };
    // An unclosed marker stays as text, a marker holding @ is not a prompt, an empty prompt is
    // still asked, and adjacent markers each get the one answer.
    const Case cases[] = {
        {"open @[Name and no close", "open @[Name and no close", {}},
        {"@[mail@x]@ then @[Name]@", "@[mail@x]@ then Bo", {"Name"}},
        {"@[]@ empty", "@[]@ empty", {""}},
        {"@[Name]@@[Name]@", "BoBo", {"Name"}},
    };
    for (const Case& c : cases) {
        Answers answers{{{"Name", "Bo"}}, {}};
        EXPECT_EQ(AnswerMarkers(c.text, answers.Ask()), c.filled) << c.text;
        EXPECT_EQ(answers.asked, c.asked) << c.text;
    }
    // An answer that holds a marker is not asked about again.
    Answers loop{{{"A", "@[A]@ and @[B]@"}}, {}};
    EXPECT_EQ(AnswerMarkers("@[A]@!", loop.Ask()), "@[A]@ and @[B]@!");
    EXPECT_EQ(loop.asked.size(), 1u);

    // A thousand markers go in one pass.
    std::string many;
    for (int i = 0; i < 1000; ++i)
        many += "@[P" + std::to_string(i) + "]@ ";
    std::size_t asked = 0;
    const std::string filled = AnswerMarkers(many, [&asked](std::string_view) {
        ++asked;
        return std::optional<std::string>("x");
    });
    EXPECT_EQ(asked, 1000u);
    // Each of the thousand markers becomes x and keeps its following blank, 2 characters each.
    EXPECT_EQ(filled.size(), 2000u);
}

TEST(Boilerplates, SavedUnderSafeNamesReplacedAndListed)
{
    TempFolder home;
    const auto folder = BoilerplateFolder(home.Path());
    EXPECT_TRUE(ListBoilerplates(folder).empty()) << "no folder yet";
    EXPECT_FALSE(SaveBoilerplate(folder, "", "{\\rtf1 x}"));

    const auto file = SaveBoilerplate(folder, "Letter", "{\\rtf1 one}");
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, folder / "Letter.rtf");
    SaveBoilerplate(folder, "Letter", "{\\rtf1 two}");
    EXPECT_EQ(ReadFile(folder / "Letter.rtf"), "{\\rtf1 two}");
    // The dots and the slashes become underscores and the blank stays, so the saved name cannot
    // leave the folder.
    EXPECT_EQ(SaveBoilerplate(folder, "../up/and away", "{\\rtf1}"), folder / "___up_and away.rtf");
    WriteFile(folder / "notes.txt", "not a passage");
    std::filesystem::create_directory(folder / "dir.rtf");
    SaveBoilerplate(folder, "battle", "{\\rtf1}");
    // Only regular .rtf files are listed, without their extension and sorted ignoring case, so
    // battle comes before Letter.
    EXPECT_EQ(ListBoilerplates(folder), (std::vector<std::string>{"___up_and away", "battle", "Letter"}));
}

TEST(Boilerplates, AnAnswerGoesIntoTheRtfAsTextOnly)
{
    EXPECT_EQ(RtfTextOfAnswer("Ann"), "Ann");
    EXPECT_EQ(RtfTextOfAnswer("{\\b} C:\\x"), "\\{\\\\b\\} C:\\\\x");
    EXPECT_EQ(RtfTextOfAnswer("Zo\xC3\xAB \xF0\x9F\x98\x80"), "Zo\\u235? \\u-10179?\\u-8704?");
    // A line feed becomes \line, a carriage return is dropped and a tab becomes \tab.
    EXPECT_EQ(RtfTextOfAnswer("one\ntwo\r\tthree"), "one\\line two\\tab three");
    const std::string rtf = AnswerMarkers("{\\rtf1 Dear @[Name]@.\\par}", [](std::string_view) {
        return std::optional<std::string>(RtfTextOfAnswer("}{\\rtf1 X"));
    });
    // The escaped answer reads back as plain text, so its brace cannot close the document early.
    EXPECT_EQ(ReadRtf(rtf).PlainText().substr(0, 15), "Dear }{\\rtf1 X.");
}

}  // namespace
}  // namespace penmoor
