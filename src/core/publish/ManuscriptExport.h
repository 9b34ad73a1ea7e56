#pragma once
// Manuscripts: one Scene, one Chapter (all its Scenes) or one Part (all its Chapters and their
// Scenes) as one RTF document or one plain-text file in the project's Export folder.
//
// Chapter and Part documents are assembled line by line: the manuscript header, underlined bold
// headings, the body lines of the scene documents and a separator after every scene, then "}" and
// an empty line. The whole text then has its template tags replaced, and goes through the document
// converter once more, which writes it as RTF in the program's own layout or as plain text.

#include "core/editor/RichDocument.h"
#include "core/outline/OutlineTree.h"
#include "core/publish/PublishSource.h"
#include "core/storage/TBigIniFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace penmoor {

// The first line of every assembled manuscript, 314 characters.
inline constexpr std::string_view kManuscriptHeader =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2057{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Cambria;}{\\f1\\fswiss"
    "\\fprq2\\fcharset0 Arial;}{\\f2\\fnil\\fcharset0 Segoe UI;}}{\\stylesheet{ Normal;}{\\s1 heading 1;}{\\s2 "
    "heading 2;}}{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\keepn\\s2\\sb240\\sa60\\sl276"
    "\\slmult1\\b\\i\\f0\\b0\\i0\\u0";
static_assert(kManuscriptHeader.size() == 314);

inline constexpr std::string_view kBlankParagraph = "\\par";
// Centred on its own paragraph; the paragraph after it starts from the default layout again, so
// neither takes the alignment of the text around it.
inline constexpr std::string_view kSceneSeparator = "\\pard\\qc * * *\\par\\pard";

// Node names go into headings as text: characters outside Windows-1252 become \uN? escapes, and
// "\\", "{" and "}" are escaped.
std::string PartHeading(std::string_view partName);
// With " - " and the tags when there are tags.
std::string ChapterHeading(std::string_view chapterName, std::string_view warningTags);

// "[S]", "[V]", "[H]", "[D]", "[A]" for the set flags of the Chapter's section, in that order.
std::string WarningTags(const TBigIniFile& projectFile, std::int32_t chapterId);

// Warning tags of the Chapters of one export. With IncludeWarnTag off every Chapter has none and
// the project file is never opened; otherwise it is read once, at the first Chapter.
class ChapterWarnings {
  public:
    ChapterWarnings(std::filesystem::path projectFile, bool includeWarnTag);
    ~ChapterWarnings();
    std::string TagsOf(std::int32_t chapterId);

  private:
    std::filesystem::path projectFile_;
    bool include_;
    std::unique_ptr<TBigIniFile> file_;
};

// The body lines of a scene document: all but its first two and last two lines. Documents laid
// out otherwise (written by a word processor, or damaged) are read and written in the program's
// own layout first, so that their lines can be copied into another document safely.
StringList SceneBodyLines(std::string_view documentBytes);

// Appends the scene document's body lines and the separator. A missing document adds nothing;
// returns whether it was there. Throws IoError when it exists but cannot be read.
bool AppendSceneBody(StringList& lines, const std::filesystem::path& scenesFolder, std::int32_t sceneId);

// The assembled documents, before tags are replaced. The Chapter document is empty when the
// Chapter has no Scenes.
StringList ChapterDocument(const PublishSource& source, OutlineTree::Handle chapter, ChapterWarnings& warnings,
                           const PublishProgress& progress = {});
StringList PartDocument(const PublishSource& source, OutlineTree::Handle part, ChapterWarnings& warnings,
                        const PublishProgress& progress = {});

enum class ExportUnit { Scene, Chapter, Part };
enum class ExportFormat { Rtf, Txt };

enum class ExportStatus {
    Written,
    WrongLevel,  // the node is not of the unit's level: nothing written
    NoScenes,    // a Chapter without Scenes: nothing written
};

struct ExportOutcome {
    ExportStatus status = ExportStatus::Written;
    std::filesystem::path file;  // Written: the file
};

// The level a unit's export needs: 0 Part, 1 Chapter, 2 Scene.
std::int32_t LevelOf(ExportUnit unit);

// Export folder + the node's name made safe as a file name + ".rtf" or ".txt".
std::filesystem::path ExportFileName(const std::filesystem::path& exportFolder, std::string_view nodeName,
                                     ExportFormat format);

// Exports the node. A Scene exports the given content (what its editor holds); the Scene document
// is not read. Throws IoError when the Export folder is missing or a file cannot be read or
// written; nothing is left half-written.
ExportOutcome ExportNode(const PublishSource& source, ExportUnit unit, OutlineTree::Handle node, ExportFormat format,
                         const RichDocument* sceneContent = nullptr, const PublishProgress& progress = {});

// Text with its template tags replaced and every line break made CR LF, ending in CR LF.
std::string FinishManuscript(const StringList& lines, const TemplateTags& tags);

// Removes the characters that the header's closing "\u0" leaves at the start of the first heading
// when the document is read back, so that no stray character or fragment reaches the file.
void RemoveNullCharacters(RichDocument& document);

}  // namespace penmoor
