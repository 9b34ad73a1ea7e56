#include "core/publish/ManuscriptExport.h"

#include "core/editor/DocumentConverter.h"
#include "core/editor/SceneDocument.h"
#include "core/outline/NodeSections.h"
#include "core/publish/TextLines.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/rtf/RtfTextBytes.h"
#include "core/storage/FileIo.h"
#include "core/storage/SafeFileName.h"
#include "core/text/FileEncoding.h"

#include <algorithm>
#include <array>

namespace penmoor {
namespace {

struct WarningFlag {
    std::string_view key;
    std::string_view tag;
};

constexpr std::array<WarningFlag, 5> kWarningFlags = {{{"Warn_Sex", "[S]"},
                                                       {"Warn_Violence", "[V]"},
                                                       {"Warn_Horror", "[H]"},
                                                       {"Warn_Disturbing", "[D]"},
                                                       {"Warn_Action", "[A]"}}};

// Brace depth after the line, starting from depth; nullopt when it drops below floor on the way.
std::optional<int> DepthAfter(std::string_view line, int depth, int floor)
{
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\\') {
            ++i;  // "\{", "\}" and "\\" are text
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth < floor)
                return std::nullopt;
        }
    }
    return depth;
}

// Our layout: a two-line prologue that leaves the document's group open and holds no paragraph,
// body lines that keep it open, then "}" and an empty line.
bool HasCanonicalLayout(const StringList& lines)
{
    const std::size_t n = lines.size();
    if (n < 4 || !lines[0].starts_with("{\\rtf") || lines[n - 2] != "}" || !lines[n - 1].empty())
        return false;
    if (lines[0].find("\\par") != std::string::npos || lines[1].find("\\par") != std::string::npos)
        return false;
    std::optional<int> depth = DepthAfter(lines[0], 0, 0);
    if (depth)
        depth = DepthAfter(lines[1], *depth, 1);
    if (depth != 1)
        return false;
    for (std::size_t i = 2; i + 2 < n; ++i) {
        depth = DepthAfter(lines[i], *depth, 1);
        if (!depth)
            return false;
    }
    return depth == 1;
}

StringList BodyOf(const StringList& lines)
{
    if (lines.size() < 5)
        return {};
    return StringList(lines.begin() + 2, lines.end() - 2);
}

bool HasScenes(const OutlineTree& outline, OutlineTree::Handle chapter)
{
    return !outline.At(chapter).Children.empty();
}

void AppendChapter(StringList& lines, const PublishSource& source, OutlineTree::Handle chapter,
                   ChapterWarnings& warnings, int blankLines, const PublishProgress& progress)
{
    const OutlineTree::Node& node = source.outline.At(chapter);
    lines.push_back(ChapterHeading(node.Text, warnings.TagsOf(node.NodeId)));
    for (int i = 0; i < blankLines; ++i)
        lines.emplace_back(kBlankParagraph);
    const std::filesystem::path scenes = source.ScenesFolder();
    const std::size_t count = node.Children.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (progress)
            progress(i, count);
        AppendSceneBody(lines, scenes, source.outline.At(node.Children[i]).NodeId);
    }
}

void AppendClosing(StringList& lines)
{
    lines.emplace_back("}");
    lines.emplace_back();
}

// The document read back through the converter, in its own layout or as plain text.
//
// The header ends in "\u0", whose one fallback character readers skip after it: some skip the next
// control word (the first heading's "\ul", so the heading loses its underline), others the next
// character (the heading loses its first letter). The converter is given "?" as that fallback, so
// the first heading reads like every other; the null character "\u0" stands for is dropped.
std::string Converted(std::string_view rtf, ExportFormat format)
{
    std::string input(rtf);
    if (input.starts_with(kManuscriptHeader))
        input.insert(kManuscriptHeader.size(), "?");
    DocumentConverter converter;
    converter.LoadRtf(input);
    RichDocument document = converter.Document();
    RemoveNullCharacters(document);
    converter.SetDocument(std::move(document));
    converter.SetPlainTextSwitch(format == ExportFormat::Txt);
    return converter.Serialize();
}

// The converted Chapter RTF with the fragment that the header leaves in the first heading's line
// removed, should a converter ever write one.
std::string WithoutHeaderFragment(std::string rtf)
{
    StringList lines = SplitLines(rtf);
    if (lines.size() < 3 || lines[2].find("\\'00ul") == std::string::npos)
        return rtf;
    lines[2] = ReplaceAll(std::move(lines[2]), "\\'00ul", "");
    return JoinLines(lines);
}

std::filesystem::path ExportScene(const PublishSource& source, const OutlineTree::Node& node, ExportFormat format,
                                  const RichDocument& content)
{
    const TemplateTags tags = source.LoadTags();
    const std::filesystem::path file = ExportFileName(source.ExportFolder(), node.Text, format);
    if (format == ExportFormat::Rtf) {
        WriteFileAtomically(file, NormalizeLineEnds(tags.Apply(WriteRtf(content))));
        return file;
    }
    DocumentConverter converter;
    converter.SetDocument(content);
    converter.SetPlainTextSwitch(true);
    // Tags are put in the text itself, so the file is Windows-1252 only when the values fit too.
    const std::string text = text::DecodeFileText(converter.Serialize());
    WriteFileAtomically(file, text::EncodeFileText(NormalizeLineEnds(tags.Apply(text, TagTextEncoding::Utf8))));
    return file;
}

std::filesystem::path ExportChapter(const PublishSource& source, const OutlineTree::Node& node,
                                    OutlineTree::Handle handle, ExportFormat format, const PublishProgress& progress)
{
    ChapterWarnings warnings(source.projectFile, source.includeWarnTag);
    const std::string text = FinishManuscript(ChapterDocument(source, handle, warnings, progress), source.LoadTags());
    const std::filesystem::path file = ExportFileName(source.ExportFolder(), node.Text, format);
    std::string bytes = Converted(text, format);
    if (format == ExportFormat::Rtf)
        bytes = WithoutHeaderFragment(std::move(bytes));
    WriteFileAtomically(file, bytes);
    return file;
}

std::filesystem::path ExportPart(const PublishSource& source, const OutlineTree::Node& node, OutlineTree::Handle handle,
                                 ExportFormat format, const PublishProgress& progress)
{
    ChapterWarnings warnings(source.projectFile, source.includeWarnTag);
    const std::string text = FinishManuscript(PartDocument(source, handle, warnings, progress), source.LoadTags());
    const std::filesystem::path file = ExportFileName(source.ExportFolder(), node.Text, format);
    // The Part RTF goes through the converter too: as assembled, a reader that skips the character
    // after the header's "\u0" would show the Part's name without its first letter.
    std::string bytes = Converted(text, format);
    if (format == ExportFormat::Rtf)
        bytes = WithoutHeaderFragment(std::move(bytes));
    else
        bytes = JoinLines(SplitLines(bytes));
    WriteFileAtomically(file, bytes);
    return file;
}

}  // namespace

namespace {

// A node name as heading text after a control word: "\\", "{" and "}" escaped, so a name cannot end
// or open a group or start a command; and a space to end the control word when the name starts
// with a digit or a space, which would otherwise be read as part of the font size or swallowed.
std::string HeadingText(std::string_view name)
{
    std::string escaped;
    escaped.reserve(name.size() + 1);
    if (!name.empty() && ((name.front() >= '0' && name.front() <= '9') || name.front() == ' '))
        escaped += ' ';
    for (const char c : name) {
        if (c == '\\' || c == '{' || c == '}')
            escaped += '\\';
        escaped += c;
    }
    return rtf::RtfTextBytes(escaped);
}

}  // namespace

std::string PartHeading(std::string_view partName)
{
    return "\\ul\\b\\fs64" + HeadingText(partName) + "\\ulnone\\b0\\fs24\\par";
}

std::string ChapterHeading(std::string_view chapterName, std::string_view warningTags)
{
    std::string heading = "\\ul\\b\\fs48" + HeadingText(chapterName);
    if (!warningTags.empty()) {
        heading += " - ";
        heading += warningTags;
    }
    heading += "\\ulnone\\b0\\fs24\\par";
    return heading;
}

std::string WarningTags(const TBigIniFile& projectFile, std::int32_t chapterId)
{
    const std::string section = NodeSectionName(NodeKind::Chapter, chapterId);
    std::string tags;
    for (const WarningFlag& flag : kWarningFlags) {
        if (projectFile.ReadBool(section, flag.key, false))
            tags += flag.tag;
    }
    return tags;
}

ChapterWarnings::ChapterWarnings(std::filesystem::path projectFile, bool includeWarnTag)
    : projectFile_(std::move(projectFile)), include_(includeWarnTag)
{
}

ChapterWarnings::~ChapterWarnings() = default;

std::string ChapterWarnings::TagsOf(std::int32_t chapterId)
{
    if (!include_)
        return {};
    if (!file_)
        file_ = std::make_unique<TBigIniFile>(projectFile_);
    return WarningTags(*file_, chapterId);
}

StringList SceneBodyLines(std::string_view documentBytes)
{
    StringList lines = SplitLines(documentBytes);
    if (HasCanonicalLayout(lines))
        return BodyOf(lines);
    const RichDocument document = ReadSceneDocumentBytes(documentBytes, DetectSceneDocumentFormat(documentBytes));
    return BodyOf(SplitLines(WriteRtf(document)));
}

bool AppendSceneBody(StringList& lines, const std::filesystem::path& scenesFolder, std::int32_t sceneId)
{
    const std::optional<StoredSceneDocument> stored = ReadStoredSceneDocument(SceneDocumentName(scenesFolder, sceneId));
    if (!stored)
        return false;
    StringList body = SceneBodyLines(stored->bytes);
    lines.insert(lines.end(), std::make_move_iterator(body.begin()), std::make_move_iterator(body.end()));
    lines.emplace_back(kSceneSeparator);
    return true;
}

StringList ChapterDocument(const PublishSource& source, OutlineTree::Handle chapter, ChapterWarnings& warnings,
                           const PublishProgress& progress)
{
    if (!HasScenes(source.outline, chapter))
        return {};
    StringList lines{std::string(kManuscriptHeader)};
    AppendChapter(lines, source, chapter, warnings, 1, progress);
    AppendClosing(lines);
    return lines;
}

StringList PartDocument(const PublishSource& source, OutlineTree::Handle part, ChapterWarnings& warnings,
                        const PublishProgress& progress)
{
    const OutlineTree::Node& node = source.outline.At(part);
    StringList lines{std::string(kManuscriptHeader), PartHeading(node.Text), std::string(kBlankParagraph)};
    const std::size_t count = node.Children.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (progress)
            progress(i, count);
        const OutlineTree::Handle chapter = node.Children[i];
        if (HasScenes(source.outline, chapter))
            AppendChapter(lines, source, chapter, warnings, 2, {});
    }
    AppendClosing(lines);
    return lines;
}

std::int32_t LevelOf(ExportUnit unit)
{
    switch (unit) {
    case ExportUnit::Part:
        return 0;
    case ExportUnit::Chapter:
        return 1;
    case ExportUnit::Scene:
        break;
    }
    return 2;
}

std::filesystem::path ExportFileName(const std::filesystem::path& exportFolder, std::string_view nodeName,
                                     ExportFormat format)
{
    return exportFolder / FileNameFor(nodeName, format == ExportFormat::Rtf ? ".rtf" : ".txt");
}

ExportOutcome ExportNode(const PublishSource& source, ExportUnit unit, OutlineTree::Handle node, ExportFormat format,
                         const RichDocument* sceneContent, const PublishProgress& progress)
{
    const OutlineTree::Node& data = source.outline.At(node);
    if (data.Level != LevelOf(unit))
        return {ExportStatus::WrongLevel, {}};
    if (unit == ExportUnit::Chapter && !HasScenes(source.outline, node))
        return {ExportStatus::NoScenes, {}};
    RequireExportFolder(source.ExportFolder());
    switch (unit) {
    case ExportUnit::Scene: {
        const RichDocument empty;
        return {ExportStatus::Written, ExportScene(source, data, format, sceneContent ? *sceneContent : empty)};
    }
    case ExportUnit::Chapter:
        return {ExportStatus::Written, ExportChapter(source, data, node, format, progress)};
    case ExportUnit::Part:
        break;
    }
    return {ExportStatus::Written, ExportPart(source, data, node, format, progress)};
}

std::string FinishManuscript(const StringList& lines, const TemplateTags& tags)
{
    return NormalizeLineEnds(tags.Apply(JoinLines(lines)));
}

void RemoveNullCharacters(RichDocument& document)
{
    for (Paragraph& paragraph : document.paragraphs) {
        for (TextRun& run : paragraph.runs)
            std::erase(run.text, '\0');
    }
}

}  // namespace penmoor
