#include "publish/PublishTestSupport.h"

#include "core/editor/RichDocument.h"
#include "core/outline/NodeSections.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/storage/FileIo.h"
#include "core/storage/ProjectFiles.h"
#include "core/storage/TBigIniFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace penmoor::test {
namespace {

std::vector<std::string> Lines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start + 1));
        start = end + 1;
    }
    return lines;
}

std::string Visible(std::string_view line)
{
    std::string shown;
    for (const char c : line) {
        if (c == '\r')
            shown += "\\r";
        else if (c == '\n')
            shown += "\\n";
        else if (c == '\t')
            shown += "\\t";
        else if (c == '\0')
            shown += "\\0";
        else
            shown += c;
    }
    return shown;
}

void SetVariable(const std::filesystem::path& file, std::int32_t index, std::string_view name, std::string_view value)
{
    TBigIniFile ini(file);
    const std::string section = "Var" + std::to_string(index);
    ini.WriteInteger("VarHeader", "Count", std::max(index + 1, ini.ReadInteger("VarHeader", "Count", 0)));
    ini.WriteString(section, "Name", name);
    ini.WriteString(section, "Value", value);
    ini.UpdateFile();
}

}  // namespace

PublishProject::PublishProject()
{
    file_ = folder_ / "Book.penmoorProj";
    settings_ = folder_ / "penmoor.settings";
    CreateProjectFolders(folder_.Path());
    WriteFileAtomically(file_, "[Header]\r\nTitle=Book\r\n");
    header.Title = "Book";
    header.Author = "Ann Author";
}

std::filesystem::path PublishProject::ScenesFolder() const
{
    return penmoor::ScenesFolder(file_);
}

std::filesystem::path PublishProject::ExportFolder() const
{
    return penmoor::ExportFolder(file_);
}

OutlineTree::Handle PublishProject::AddPart(std::string name, std::int32_t id)
{
    return outline.Add(OutlineTree::kNone, std::move(name), 0, id);
}

OutlineTree::Handle PublishProject::AddChapter(OutlineTree::Handle part, std::string name, std::int32_t id)
{
    return outline.Add(part, std::move(name), 1, id);
}

OutlineTree::Handle PublishProject::AddScene(OutlineTree::Handle chapter, std::string name, std::int32_t id,
                                             std::string_view utf8Text)
{
    if (!utf8Text.empty())
        WriteSceneDocument(id, WriteRtf(RichDocument::FromPlainText(utf8Text)));
    return outline.Add(chapter, std::move(name), 3, id);
}

void PublishProject::WriteSceneDocument(std::int32_t id, std::string_view bytes) const
{
    WriteFile(SceneDocumentName(ScenesFolder(), id), bytes);
}

void PublishProject::SetWarnings(std::int32_t chapterId, std::string_view flags) const
{
    TBigIniFile ini(file_);
    const std::string section = NodeSectionName(NodeKind::Chapter, chapterId);
    const std::pair<char, const char*> keys[] = {{'S', "Warn_Sex"},
                                                 {'V', "Warn_Violence"},
                                                 {'H', "Warn_Horror"},
                                                 {'D', "Warn_Disturbing"},
                                                 {'A', "Warn_Action"}};
    for (const auto& [letter, key] : keys)
        ini.WriteBool(section, key, flags.find(letter) != std::string_view::npos);
    ini.UpdateFile();
}

void PublishProject::SetProjectVariable(std::int32_t index, std::string_view name, std::string_view value) const
{
    SetVariable(file_, index, name, value);
}

void PublishProject::SetGlobalVariable(std::int32_t index, std::string_view name, std::string_view value) const
{
    SetVariable(settings_, index, name, value);
}

void PublishProject::SetCategories(const StringList& categories) const
{
    TBigIniFile ini(settings_);
    ini.WriteNumberedList("Category", categories);
    ini.UpdateFile();
}

PublishSource PublishProject::Source() const
{
    return PublishSource{file_, header, outline, settings_, includeWarnTag, wordTotal};
}

std::string LineDiff(std::string_view expected, std::string_view actual)
{
    const std::vector<std::string> a = Lines(expected);
    const std::vector<std::string> b = Lines(actual);
    // Longest common subsequence of lines; the files compared are small.
    std::vector<std::vector<std::size_t>> common(a.size() + 1, std::vector<std::size_t>(b.size() + 1, 0));
    for (std::size_t i = a.size(); i-- > 0;) {
        for (std::size_t j = b.size(); j-- > 0;)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    }
    std::string diff;
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && a[i] == b[j]) {
            ++i;
            ++j;
        } else if (j < b.size() && (i == a.size() || common[i][j + 1] >= common[i + 1][j])) {
            diff += "+" + std::to_string(j + 1) + ": " + Visible(b[j]) + "\n";
            ++j;
        } else {
            diff += "-" + std::to_string(i + 1) + ": " + Visible(a[i]) + "\n";
            ++i;
        }
    }
    return diff;
}

void ExpectMatchesFile(std::string_view actual, const std::string& name)
{
    const std::filesystem::path file = std::filesystem::path(PENMOOR_TEST_DATA) / "publish" / name;
    if (std::getenv("PENMOOR_UPDATE_EXPECTED")) {
        WriteFile(file, actual);
        return;
    }
    const std::string expected = ReadFile(file);
    if (expected != actual)
        ADD_FAILURE() << "differs from " << file.string() << " (-expected +actual):\n" << LineDiff(expected, actual);
}

}  // namespace penmoor::test
