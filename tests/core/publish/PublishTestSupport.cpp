/*
 * Builds a small book project in a temporary folder for the publishing tests, and compares
 * produced text with stored expected files. The constructor creates the project folders and a
 * minimal project file. AddPart, AddChapter and AddScene grow the in-memory outline, and AddScene
 * can also write the scene's RTF document into the scenes folder. The Set methods write warning
 * flags, variables and categories straight into the project or settings INI file; each one opens
 * the file, writes and updates it within the same call. Source bundles the paths, the header, the
 * outline and the public flags into the PublishSource that the code under test reads.
 */
#include "publish/PublishTestSupport.h"
#include "support/LineDiff.h"

#include "core/editor/RichDocument.h"
#include "core/outline/NodeSections.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/storage/FileIo.h"
#include "core/storage/ProjectFiles.h"
#include "core/storage/TBigIniFile.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace penmoor::test {
namespace {

// Writes variable number index into section "Var<index>". VarHeader/Count is raised so it covers
// the index but is never lowered: setting index 2 in a file whose Count is 5 keeps 5, while in a
// file with no Count (read as 0) it becomes 3.
void SetVariable(const std::filesystem::path& file, std::int32_t index, std::string_view name, std::string_view value)
{
    TBigIniFile ini(file);
    const std::string section = "Var" + std::to_string(index);
    ini.WriteInteger("VarHeader", "Count", std::max(index + 1, ini.ReadInteger("VarHeader", "Count", 0)));
    ini.WriteString(section, "Name", name);
    ini.WriteString(section, "Value", value);
    // Called once after all the writes, so the file is updated a single time per variable.
    ini.UpdateFile();
}

}  // namespace

PublishProject::PublishProject()
{
    // The settings file sits beside the project file in the temporary folder, so project variables
    // and global variables go to separate files.
    file_ = folder_ / "Book.penmoorProj";
    settings_ = folder_ / "penmoor.settings";
    CreateProjectFolders(folder_.Path());
    // The file on disk holds only a Header title; the in-memory header below also carries an
    // author, which reaches the code under test only through Source.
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
    // Parts are added at level 0 with no parent, chapters at level 1 under a part, and scenes at
    // level 3 under a chapter.
    return outline.Add(OutlineTree::kNone, std::move(name), 0, id);
}

OutlineTree::Handle PublishProject::AddChapter(OutlineTree::Handle part, std::string name, std::int32_t id)
{
    return outline.Add(part, std::move(name), 1, id);
}

OutlineTree::Handle PublishProject::AddScene(OutlineTree::Handle chapter, std::string name, std::int32_t id,
                                             std::string_view utf8Text)
{
    // With empty text no document is written, so a scene can exist in the outline with no file on
    // disk.
    if (!utf8Text.empty())
        WriteSceneDocument(id, WriteRtf(RichDocument::FromPlainText(utf8Text)));
    return outline.Add(chapter, std::move(name), 3, id);
}

void PublishProject::WriteSceneDocument(std::int32_t id, std::string_view bytes) const
{
    // The file is named by SceneDocumentName for this id in the scenes folder, which lets a test
    // store RTF bytes that did not come from WriteRtf.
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
    // All five keys are written, each true when its letter is in flags and false otherwise. So
    // "SA" sets Warn_Sex and Warn_Action and clears the other three, and letters outside the table
    // are ignored.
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
    // Built from the members as they are at the moment of the call, so changes to header, outline,
    // includeWarnTag or wordTotal made after construction show up in the next Source.
    return PublishSource{file_, header, outline, settings_, includeWarnTag, wordTotal};
}

void ExpectMatchesFile(std::string_view actual, const std::string& name)
{
    const std::filesystem::path file = std::filesystem::path(PENMOOR_TEST_DATA) / "publish" / name;
    // Only the presence of the variable is tested, so any value, even empty, counts. The expected
    // file is then rewritten from actual and the comparison is skipped, so the check passes.
    if (std::getenv("PENMOOR_UPDATE_EXPECTED")) {
        WriteFile(file, actual);
        return;
    }
    const std::string expected = ReadFile(file);
    // The comparison is byte-exact, so a difference in line ends alone is a failure.
    if (expected != actual)
        ADD_FAILURE() << "differs from " << file.string() << " (-expected +actual):\n" << LineDiff(expected, actual);
}

}  // namespace penmoor::test
