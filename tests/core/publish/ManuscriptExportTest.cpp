/*
 * Tests manuscript export of Scenes, Chapters and Parts to RTF and plain text. The fixture builds
 * a Part with a Chapter of three scenes (one without a document), an empty Chapter and a second
 * Chapter, and gives both full Chapters warning letters. Export writes a file through ExportNode;
 * Assembled runs PartDocument or ChapterDocument and FinishManuscript without touching the disk.
 * Tests compare assembled lines, read written RTF back with ReadRtf, or match whole files against
 * stored expected output. Later tests check SceneBodyLines alone and how scene documents in other
 * layouts, or damaged ones, are rewritten, with the damaged original kept as a backup.
 */
#include "core/publish/ManuscriptExport.h"
#include "core/publish/TextLines.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/storage/IoError.h"
#include "publish/PublishTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>

namespace penmoor {
namespace {

using test::ReadFile;

// Part One (4): Chapter One (5, all warnings) with scenes 6, 7 (no document) and 8; Empty (9);
// Chapter Two (10, Disturbing only) with scene 11.
class ManuscriptExport : public ::testing::Test {
  protected:
    // The ids matter below: scene 7 has no document, chapter 9 has no scenes, and warnings are set
    // by id on chapters 5 and 10.
    ManuscriptExport()
    {
        part = project.AddPart("Part One", 4);
        chapter = project.AddChapter(part, "Chapter One", 5);
        // The $ProjAuthor$ tag stays in the scene text, so the assembled output shows it replaced
        // ("Ann Author" in the expected lines).
        scene = project.AddScene(chapter, "Arrival", 6, "Alpha line.\nBy $ProjAuthor$.");
        project.AddScene(chapter, "Lost", 7);
        project.AddScene(chapter, "Gamma", 8, "Gamma line.");
        empty = project.AddChapter(part, "Empty", 9);
        const auto two = project.AddChapter(part, "Chapter Two", 10);
        project.AddScene(two, "Delta", 11, "Delta caf\xC3\xA9.");
        project.SetWarnings(5, "SVHDA");
        project.SetWarnings(10, "D");
    }

    // content, when given, is passed on to ExportNode; the tests pass it for Scene exports and for
    // the golden files.
    ExportOutcome Export(ExportUnit unit, OutlineTree::Handle node, ExportFormat format,
                         const RichDocument* content = nullptr)
    {
        return ExportNode(project.Source(), unit, node, format, content);
    }

    // Level 0 marks a Part; anything else is treated as a Chapter. The lines go through
    // FinishManuscript with the project's tags and are split again, so the last element is the
    // empty text after the final line break.
    StringList Assembled(OutlineTree::Handle node)
    {
        const PublishSource source = project.Source();
        ChapterWarnings warnings(source.projectFile, source.includeWarnTag);
        const StringList lines = project.outline.At(node).Level == 0 ? PartDocument(source, node, warnings)
                                                                     : ChapterDocument(source, node, warnings);
        return SplitLines(FinishManuscript(lines, source.LoadTags()));
    }

    test::PublishProject project;
    OutlineTree::Handle part, chapter, scene, empty;
};

// kManuscriptHeader copied into a std::string, so it can sit in a StringList.
const std::string kHeader(kManuscriptHeader);

// Runs plain text through the same RTF writer and SceneBodyLines as the code under test, so the
// expected body line matches the paragraph markup the writer makes. front() means only
// one-paragraph text should be passed.
std::string Body(std::string_view utf8Text)
{
    return SceneBodyLines(WriteRtf(RichDocument::FromPlainText(utf8Text))).front();
}

TEST_F(ManuscriptExport, ChapterDocumentSkipsMissingScenesAndEndsEveryFoundSceneWithASeparator)
{
    // The heading is underlined, bold and 48 half-points, with the warning letters bracketed after
    // " - ", and one \par follows it. Lost is skipped, so only two separators appear.
    const StringList expected = {kHeader,
                                 "\\ul\\b\\fs48Chapter One - [S][V][H][D][A]\\ulnone\\b0\\fs24\\par",
                                 "\\par",
                                 Body("Alpha line."),
                                 Body("By Ann Author."),
                                 std::string(kSceneSeparator),
                                 Body("Gamma line."),
                                 std::string(kSceneSeparator),
                                 "}",
                                 ""};
    EXPECT_EQ(Assembled(chapter), expected);
}

// A separator stands centred whatever the scene before it ends with, and what follows it (the next
// scene, the next Chapter's heading) does not take the centring.
TEST_F(ManuscriptExport, SceneSeparatorsAreCentredOnTheirOwnParagraph)
{
    // Scene 8 is rewritten as a right-aligned paragraph. The separator after it must still be
    // centred, and the text after that must be back to left.
    RichDocument rightAligned = RichDocument::FromPlainText("Flush right.");
    rightAligned.paragraphs[0].alignment = Alignment::Right;
    project.WriteSceneDocument(8, WriteRtf(rightAligned));
    const RichDocument written = ReadRtf(ReadFile(Export(ExportUnit::Part, part, ExportFormat::Rtf).file));
    int separators = 0;
    for (const Paragraph& paragraph : written.paragraphs) {
        if (paragraph.Text() == "* * *") {
            ++separators;
            EXPECT_EQ(paragraph.alignment, Alignment::Center);
        } else {
            const Alignment expected = paragraph.Text() == "Flush right." ? Alignment::Right : Alignment::Left;
            EXPECT_EQ(paragraph.alignment, expected) << paragraph.Text();
        }
    }
    // One separator after each found scene, Arrival, Gamma and Delta; Lost gets none.
    EXPECT_EQ(separators, 3);
}

TEST_F(ManuscriptExport, WarningTagsFollowTheSetting)
{
    // With includeWarnTag off, the " - [..]" suffix is dropped. Turned on again, Chapter Two shows
    // only its D.
    project.includeWarnTag = false;
    EXPECT_EQ(Assembled(chapter)[1], "\\ul\\b\\fs48Chapter One\\ulnone\\b0\\fs24\\par");
    project.includeWarnTag = true;
    const StringList partLines = Assembled(part);
    EXPECT_NE(std::find(partLines.begin(), partLines.end(), "\\ul\\b\\fs48Chapter Two - [D]\\ulnone\\b0\\fs24\\par"),
              partLines.end());
}

// The Part heading uses size 64. A Chapter heading inside a Part is followed by two \par lines
// (indexes 4 and 5), and the Empty chapter leaves no line at all.
TEST_F(ManuscriptExport, PartDocumentGivesChapterHeadingsTwoBlankParagraphsAndLeavesOutEmptyChapters)
{
    const StringList lines = Assembled(part);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], kHeader);
    EXPECT_EQ(lines[1], "\\ul\\b\\fs64Part One\\ulnone\\b0\\fs24\\par");
    EXPECT_EQ(lines[2], "\\par");
    EXPECT_EQ(lines[3], "\\ul\\b\\fs48Chapter One - [S][V][H][D][A]\\ulnone\\b0\\fs24\\par");
    EXPECT_EQ(lines[4], "\\par");
    EXPECT_EQ(lines[5], "\\par");
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("Empty"), std::string::npos);
}

TEST_F(ManuscriptExport, PartWithoutScenesStillGivesItsDocument)
{
    // A Part whose only Chapter has no Scenes still gets the header, its heading, one blank
    // paragraph and the closing brace, so reading it back gives two paragraphs. A Chapter export
    // in that case gives NoScenes instead.
    const auto lonely = project.AddPart("Lonely", 20);
    project.AddChapter(lonely, "Hollow", 21);
    const StringList expected = {kHeader, "\\ul\\b\\fs64Lonely\\ulnone\\b0\\fs24\\par", "\\par", "}", ""};
    EXPECT_EQ(Assembled(lonely), expected);
    const RichDocument written = ReadRtf(ReadFile(Export(ExportUnit::Part, lonely, ExportFormat::Rtf).file));
    ASSERT_EQ(written.paragraphs.size(), 2u);
    EXPECT_EQ(written.paragraphs[0].Text(), "Lonely");
    EXPECT_EQ(written.paragraphs[1].Text(), "");
}

TEST_F(ManuscriptExport, NamesOutsideWindows1252ReachRtfAndTextWhole)
{
    // The same UTF-8 name is used for the chapter, the scene and the author.
    const std::string name = "\xC5\x81\xC3\xB3\x64\xC5\xBA \xE2\x80\x94 \xD0\x96\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C";
    const auto foreign = project.AddChapter(part, name, 30);
    const auto foreignScene = project.AddScene(foreign, name, 31, "Caf\xC3\xA9.");
    project.header.Author = name;
    const RichDocument rtf = ReadRtf(ReadFile(Export(ExportUnit::Chapter, foreign, ExportFormat::Rtf).file));
    ASSERT_FALSE(rtf.paragraphs.empty());
    EXPECT_EQ(rtf.paragraphs[0].Text(), name);
    const std::string text = ReadFile(Export(ExportUnit::Chapter, foreign, ExportFormat::Txt).file);
    // The text file starts with the UTF-8 byte order mark, then the name and CR LF.
    EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF" + name + "\r\n")) << text;

    // The scene's own text is the same as before; the name reaches it only through $ProjAuthor$,
    // yet the file still gets the byte order mark.
    const RichDocument content = RichDocument::FromPlainText("By $ProjAuthor$, caf\xC3\xA9.");
    const std::string sceneText = ReadFile(Export(ExportUnit::Scene, foreignScene, ExportFormat::Txt, &content).file);
    EXPECT_EQ(sceneText, "\xEF\xBB\xBF"
                         "By " +
                             name + ", caf\xC3\xA9.\r\n")
        << "the tag's value decides the encoding too";
    EXPECT_EQ(ReadRtf(ReadFile(Export(ExportUnit::Scene, foreignScene, ExportFormat::Rtf, &content).file)).PlainText(),
              "By " + name + ", caf\xC3\xA9.");
}

// A name is text in the heading, whatever it starts with or holds.
TEST_F(ManuscriptExport, HeadingsKeepNamesThatLookLikeRtf)
{
    // Each name would be misread if it were placed straight after \fs64 or \fs48. "1984" would run
    // on as the size number, "-5" would make it negative, a leading blank would be eaten as the
    // control word's delimiter, and braces or a backslash would open groups or control words.
    // Parsing the heading plus " after" must give exactly the name, then "after".
    for (const std::string name : {"1984", " Leading blank", "Braces {and} a back\\slash", "-5 degrees"}) {
        for (const std::string& heading : {PartHeading(name), ChapterHeading(name, "")}) {
            const RichDocument read = ReadRtf("{\\rtf1\\ansi " + heading + " after}");
            ASSERT_EQ(read.paragraphs.size(), 2u) << heading;
            EXPECT_EQ(read.paragraphs[0].Text(), name) << heading;
            EXPECT_EQ(read.paragraphs[1].Text(), "after") << heading;
        }
    }
}

// The header's closing "\u0" must cost the first heading neither its underline nor a letter.
TEST_F(ManuscriptExport, FirstHeadingReadsLikeEveryOther)
{
    // Sizes are in half-points, so 64 and 48 mean 32 and 24 point.
    for (const auto& [unit, node, name] : {std::tuple{ExportUnit::Chapter, chapter, "Chapter One - [S][V][H][D][A]"},
                                           std::tuple{ExportUnit::Part, part, "Part One"}}) {
        const RichDocument written = ReadRtf(ReadFile(Export(unit, node, ExportFormat::Rtf).file));
        ASSERT_FALSE(written.paragraphs.empty());
        const Paragraph& heading = written.paragraphs[0];
        EXPECT_EQ(heading.Text(), name);
        ASSERT_FALSE(heading.runs.empty());
        EXPECT_TRUE(heading.runs[0].format.underline);
        EXPECT_TRUE(heading.runs[0].format.bold);
        EXPECT_EQ(heading.runs[0].format.sizeHalfPoints, unit == ExportUnit::Part ? 64 : 48);
    }
}

TEST_F(ManuscriptExport, FinishedFilesMatchTheExpectedOutput)
{
    // Every export uses the same supplied content, with the tag and curly quotes, and must report
    // Written.
    const auto written = [this](ExportUnit unit, OutlineTree::Handle node, ExportFormat format) {
        const RichDocument content =
            RichDocument::FromPlainText("The scene as $ProjAuthor$ left it.\n\xE2\x80\x9CQuoted\xE2\x80\x9D");
        const ExportOutcome outcome = Export(unit, node, format, &content);
        EXPECT_EQ(outcome.status, ExportStatus::Written);
        return ReadFile(outcome.file);
    };
    test::ExpectMatchesFile(written(ExportUnit::Chapter, chapter, ExportFormat::Rtf), "chapter.rtf");
    test::ExpectMatchesFile(written(ExportUnit::Chapter, chapter, ExportFormat::Txt), "chapter.txt");
    test::ExpectMatchesFile(written(ExportUnit::Part, part, ExportFormat::Rtf), "part.rtf");
    test::ExpectMatchesFile(written(ExportUnit::Part, part, ExportFormat::Txt), "part.txt");
    test::ExpectMatchesFile(written(ExportUnit::Scene, scene, ExportFormat::Rtf), "scene.rtf");
    test::ExpectMatchesFile(written(ExportUnit::Scene, scene, ExportFormat::Txt), "scene.txt");
    // Exported files are named after the node, with the format's extension.
    EXPECT_TRUE(std::filesystem::exists(project.ExportFolder() / "Chapter One.rtf"));
    EXPECT_TRUE(std::filesystem::exists(project.ExportFolder() / "Part One.txt"));
    EXPECT_TRUE(std::filesystem::exists(project.ExportFolder() / "Arrival.rtf"));
}

TEST_F(ManuscriptExport, ConvertedFilesHoldNoFragmentOfTheHeader)
{
    for (const auto& [unit, node] : {std::pair{ExportUnit::Chapter, chapter}, std::pair{ExportUnit::Part, part}}) {
        for (const ExportFormat format : {ExportFormat::Rtf, ExportFormat::Txt}) {
            const std::string text = ReadFile(Export(unit, node, format).file);
            // Traces of a misread header: an escaped NUL before "ul", a raw NUL byte, or " ul"
            // ahead of the heading text in the plain-text file.
            EXPECT_EQ(text.find("\\'00ul"), std::string::npos);
            EXPECT_EQ(text.find('\0'), std::string::npos);
            if (format == ExportFormat::Txt) {
                const std::string name = project.outline.At(node).Text;
                EXPECT_TRUE(text.starts_with(name)) << text.substr(0, 40);
                EXPECT_EQ(text.substr(0, text.find(name)).find(" ul"), std::string::npos);
            }
        }
    }
}

TEST_F(ManuscriptExport, WrongLevelsWriteNothing)
{
    // A unit that does not match the node's level gives WrongLevel, and a Chapter without Scenes
    // gives NoScenes; in all four cases the export folder stays empty.
    EXPECT_EQ(Export(ExportUnit::Chapter, scene, ExportFormat::Rtf).status, ExportStatus::WrongLevel);
    EXPECT_EQ(Export(ExportUnit::Part, chapter, ExportFormat::Txt).status, ExportStatus::WrongLevel);
    EXPECT_EQ(Export(ExportUnit::Scene, chapter, ExportFormat::Txt).status, ExportStatus::WrongLevel);
    EXPECT_EQ(Export(ExportUnit::Chapter, empty, ExportFormat::Rtf).status, ExportStatus::NoScenes);
    EXPECT_TRUE(std::filesystem::is_empty(project.ExportFolder()));
}

TEST_F(ManuscriptExport, MissingExportFolderIsAClearError)
{
    // Export does not create the folder. It throws an IoError naming the folder, and the folder is
    // still absent afterwards.
    std::filesystem::remove_all(project.ExportFolder());
    try {
        Export(ExportUnit::Part, part, ExportFormat::Rtf);
        FAIL() << "no error";
    } catch (const IoError& error) {
        EXPECT_EQ(error.File(), project.ExportFolder());
        EXPECT_EQ(error.Reason(), "The project has no Export folder");
    }
    EXPECT_FALSE(std::filesystem::exists(project.ExportFolder()));
}

TEST_F(ManuscriptExport, NamesBecomeSafeFileNamesAndTagsInNamesAreReplacedInTheText)
{
    // Each ., /, :, " and ? in the name becomes _. So "../" gives "___", ": " gives "_ ", and
    // "\"Notes\"?" gives "_Notes__". The tag stays literal in the file name, while the text
    // replaces it and keeps the rest of the name as written.
    project.outline.SetText(chapter, "../$ProjAuthor$: \"Notes\"?");
    const ExportOutcome outcome = Export(ExportUnit::Chapter, chapter, ExportFormat::Txt);
    EXPECT_EQ(outcome.file, project.ExportFolder() / "___$ProjAuthor$_ _Notes__.txt");
    EXPECT_TRUE(ReadFile(outcome.file).starts_with("../Ann Author: \"Notes\"? - [S][V][H][D][A]\r\n"));
}

// A document in the program's five-line layout gives only its third line; a layout with no body
// line gives an empty list.
TEST(SceneBody, FiveLineDocumentGivesItsThirdLine)
{
    const std::string document = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\r\n{\\colortbl ;}\\viewkind4\\uc1\r\n"
                                 "\\pard\\plain Only line.\\par\r\n}\r\n\r\n";
    EXPECT_EQ(SceneBodyLines(document), StringList{"\\pard\\plain Only line.\\par"});
    EXPECT_TRUE(SceneBodyLines("{\\rtf1\\ansi}\r\n{\\colortbl ;}\r\n}\r\n\r\n").empty());
}

// One scene-document case: name labels the test, text must appear in the exported Part, and
// damaged says whether a .damaged backup is expected.
struct ForeignCase {
    const char* name;
    std::string document;
    std::string text;
    bool damaged = false;
};

class ForeignSceneDocument : public ::testing::TestWithParam<ForeignCase> {};

// Documents not in the program's own layout are rewritten in it before their lines are copied, so
// the assembled document stays whole and no text is lost; a damaged one is also kept as it was.
TEST_P(ForeignSceneDocument, KeepsItsTextAndTheDocumentWhole)
{
    // The foreign scene comes before a normal one, so a brace left open or closed too early would
    // swallow or cut off "After text.".
    test::PublishProject project;
    const auto part = project.AddPart("P", 4);
    const auto chapter = project.AddChapter(part, "C", 5);
    project.AddScene(chapter, "Foreign", 6);
    project.WriteSceneDocument(6, GetParam().document);
    project.AddScene(chapter, "After", 7, "After text.");
    const ExportOutcome outcome = ExportNode(project.Source(), ExportUnit::Part, part, ExportFormat::Rtf);
    const std::string text = ReadRtf(ReadFile(outcome.file)).PlainText();
    EXPECT_NE(text.find(GetParam().text), std::string::npos) << text;
    EXPECT_NE(text.find("After text."), std::string::npos) << text;
    const auto backup = project.ScenesFolder() / "RTF000006.rtf.damaged";
    EXPECT_EQ(std::filesystem::exists(backup), GetParam().damaged);
    // When a backup is made, it holds the original bytes unchanged.
    if (GetParam().damaged) {
        EXPECT_EQ(ReadFile(backup), GetParam().document);
    }
}

// The cases run from a first paragraph sharing the header's line, single-line RTF and plain text
// to unbalanced braces, which must be backed up. Each case's name field becomes its test-name
// suffix.
INSTANTIATE_TEST_SUITE_P(
    Documents, ForeignSceneDocument,
    ::testing::Values(
        ForeignCase{"WordProcessorFirstParagraphOnSecondLine",
                    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\r\n"
                    "{\\*\\generator Writer;}\\viewkind4\\uc1\\pard\\f0\\fs20 First words\\par\r\nMore\\par\r\n}\r\n",
                    "First words"},
        ForeignCase{"OneLine", "{\\rtf1\\ansi Single line text\\par}", "Single line text"},
        ForeignCase{"StrayClosingBrace", "{\\rtf1\\ansi}\r\n{\\colortbl ;}\r\n\\pard Broken } here\\par\r\n}\r\n\r\n",
                    "Broken", true},
        ForeignCase{"UnclosedGroup", "{\\rtf1\\ansi}\r\n{\\colortbl ;}\r\n\\pard {\\b Open\\par\r\n}\r\n\r\n", "Open",
                    true},
        ForeignCase{"PlainText", "Just typed text\r\n", "Just typed text"},
        ForeignCase{"Garbage", std::string("\x01\xFF{{{\\\\}}", 10), ""}),
    [](const ::testing::TestParamInfo<ForeignCase>& param) { return param.param.name; });

}  // namespace
}  // namespace penmoor
