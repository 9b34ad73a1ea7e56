/*
 * Turns one chapter document into a new Chapter node with Scene children. The bytes are read as
 * RTF or plain text, a heading is picked, and the paragraphs are split at "* * *" separators. Each
 * Scene is written as an RTF file named by its node ID, and only then are the nodes added to the
 * outline. The Chapter takes the ID NextNodeId gives and its Scenes the IDs that follow, so the
 * file names written first match the nodes added afterwards. Removing the written files on failure
 * keeps a failed import from leaving half a Chapter behind.
 */
#include "core/publish/ChapterImport.h"

#include "core/editor/DocumentConverter.h"
#include "core/outline/NodeSections.h"
#include "core/publish/ManuscriptExport.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"
#include "core/storage/SafeFileName.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace penmoor {
namespace {

constexpr std::int32_t kChapterIcon = 1;
constexpr std::int32_t kSceneIcon = 3;

// Strips every byte up to 32 (space and the control characters) from both ends; all bytes of UTF-8
// sequences are above 127, so they are never cut.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32)
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32)
        text.remove_suffix(1);
    return text;
}

bool IsSeparator(const Paragraph& paragraph)
{
    // Only a paragraph that is exactly "* * *" after trimming counts as a separator; "***" or "* *
    // * *" is ordinary text.
    return Trimmed(paragraph.Text()) == "* * *";
}

bool IsBlank(const Paragraph& paragraph)
{
    // A paragraph that holds only a picture is not blank, so a picture at a Scene's edge is kept.
    const bool hasPicture =
        std::any_of(paragraph.runs.begin(), paragraph.runs.end(), [](const TextRun& run) { return run.picture; });
    return !hasPicture && Trimmed(paragraph.Text()).empty();
}

// A Scene's paragraphs without blank paragraphs at either end.
RichDocument SceneOf(std::vector<Paragraph>::const_iterator begin, std::vector<Paragraph>::const_iterator end)
{
    // Example: [blank, "a", blank, "b", blank] gives ["a", blank, "b"], because blanks inside the
    // Scene stay.
    while (begin != end && IsBlank(*begin))
        ++begin;
    while (end != begin && IsBlank(*(end - 1)))
        --end;
    RichDocument scene;
    scene.paragraphs.assign(begin, end);
    return scene;
}

bool HoldsText(const RichDocument& scene)
{
    return !scene.paragraphs.empty();
}

std::string FileStem(std::string_view fileName)
{
    // Example: "My Chapter.rtf" gives "My Chapter", which names the Chapter when no heading is
    // found.
    return TextFromPath(PathFromText(fileName).stem());
}

void RemoveWritten(const std::vector<std::filesystem::path>& written)
{
    for (const auto& file : written) {
        // Errors are ignored so that cleanup during an exception never throws a second one.
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
}

}  // namespace

ChapterImportOutcome ImportChapter(const std::filesystem::path& file, OutlineTree& outline, OutlineTree::Handle part,
                                   const std::filesystem::path& scenesFolder)
{
    const std::optional<std::string> bytes = ReadWholeFile(file, kDocumentReadLimit);
    // A missing file gives no value, and that is reported as IoError.
    if (!bytes)
        throw IoError(file, "No such file");
    return ImportChapterDocument(*bytes, TextFromPath(file.filename()), outline, part, scenesFolder);
}

ChapterImportOutcome ImportChapterDocument(std::string_view bytes, std::string_view fileName, OutlineTree& outline,
                                           OutlineTree::Handle part, const std::filesystem::path& scenesFolder)
{
    // Bytes that do not look like RTF are taken as plain text and converted to UTF-8 first.
    RichDocument document = LooksLikeRtf(bytes) ? ReadRtf(bytes) : RichDocument::FromPlainText(PlainTextToUtf8(bytes));
    RemoveNullCharacters(document);
    const std::vector<Paragraph>& paragraphs = document.paragraphs;

    // The heading comes before the first Scene; a later "Chapter " is the story's own text.
    const auto firstSeparator = std::find_if(paragraphs.begin(), paragraphs.end(), IsSeparator);
    // The search stops at the first separator, so "Chapter " inside a later Scene is never taken
    // as the heading. The match is a case-sensitive substring: "Chapter 3: Rain" matches and
    // "CHAPTER 3" does not.
    const auto heading = std::find_if(paragraphs.begin(), firstSeparator, [](const Paragraph& paragraph) {
        return paragraph.Text().find("Chapter ") != std::string::npos;
    });
    ChapterImportOutcome outcome;
    auto reading = paragraphs.begin();
    if (heading != firstSeparator) {
        outcome.chapterName = std::string(Trimmed(heading->Text()));
        // Reading starts after the heading, so the heading and every paragraph before it are left
        // out of the Scenes.
        reading = heading + 1;
    }
    // The heading always holds "Chapter ", so it is never empty after trimming; this branch runs
    // only when no heading was found, and the name then falls back to the file's stem.
    if (outcome.chapterName.empty())
        outcome.chapterName = FileStem(fileName);

    std::vector<RichDocument> scenes;
    while (true) {
        // Example: [heading, "a", "* * *", "b", "* * *", blank] gives the Scenes ["a"] and ["b"],
        // and the last, blank stretch makes none. Two separators in a row give an empty Scene
        // between them.
        const auto separator = std::find_if(reading, paragraphs.end(), IsSeparator);
        RichDocument scene = SceneOf(reading, separator);
        if (separator == paragraphs.end()) {
            // A stretch after the last separator becomes a Scene only when it holds text; with no
            // separator at all, the whole text is one Scene, even an empty one.
            if (HoldsText(scene) || scenes.empty())
                scenes.push_back(std::move(scene));
            break;
        }
        scenes.push_back(std::move(scene));
        reading = separator + 1;
    }

    const std::int32_t chapterId = NextNodeId(outline);
    std::vector<std::filesystem::path> written;
    try {
        for (std::size_t j = 0; j < scenes.size(); ++j) {
            // Scene j (counted from 0) gets ID chapterId + 1 + j, so Chapter 40 gives Scenes 41
            // and 42, and its document file is named by that ID.
            const auto file = SceneDocumentName(scenesFolder, chapterId + 1 + static_cast<std::int32_t>(j));
            WriteFileAtomically(file, WriteRtf(scenes[j]));
            written.push_back(file);
        }
    } catch (...) {
        // Only the files of this import are removed; the outline has not been touched yet, so the
        // rethrown error leaves it as it was.
        RemoveWritten(written);
        throw;
    }

    outcome.chapter = outline.Add(part, outcome.chapterName, kChapterIcon, chapterId);
    outline.SetIcons(outcome.chapter, kChapterIcon, kChapterIcon);
    for (std::size_t j = 0; j < scenes.size(); ++j) {
        // Scenes are named by their position, "Scene1", "Scene2", and so on, not by their text;
        // their IDs match the files written above.
        const auto scene = outline.Add(outcome.chapter, "Scene" + std::to_string(j + 1), kSceneIcon,
                                       chapterId + 1 + static_cast<std::int32_t>(j));
        outline.SetIcons(scene, kSceneIcon, kSceneIcon);
    }
    outcome.sceneCount = static_cast<std::int32_t>(scenes.size());
    return outcome;
}

}  // namespace penmoor
