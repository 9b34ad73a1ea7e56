#pragma once
// A small book on disk for the publishing tests, and comparison with expected-output files.

#include "core/outline/OutlineTree.h"
#include "core/publish/PublishSource.h"
#include "core/storage/TProjectFile.h"
#include "support/TempFolder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace penmoor::test {

class PublishProject {
  public:
    PublishProject();

    const std::filesystem::path& File() const { return file_; }
    std::filesystem::path Folder() const { return folder_.Path(); }
    std::filesystem::path ScenesFolder() const;
    std::filesystem::path ExportFolder() const;
    std::filesystem::path SettingsFile() const { return settings_; }

    OutlineTree::Handle AddPart(std::string name, std::int32_t id);
    OutlineTree::Handle AddChapter(OutlineTree::Handle part, std::string name, std::int32_t id);
    // Adds a Scene; with text, its document is written in the program's own layout (one paragraph
    // per line of the text).
    OutlineTree::Handle AddScene(OutlineTree::Handle chapter, std::string name, std::int32_t id,
                                 std::string_view utf8Text = {});
    void WriteSceneDocument(std::int32_t id, std::string_view bytes) const;

    // Sets warning flags of a Chapter in the project file: letters of "SVHDA".
    void SetWarnings(std::int32_t chapterId, std::string_view flags) const;
    void SetProjectVariable(std::int32_t index, std::string_view name, std::string_view value) const;
    void SetGlobalVariable(std::int32_t index, std::string_view name, std::string_view value) const;
    void SetCategories(const StringList& categories) const;

    PublishSource Source() const;

    TProjectFile header;
    OutlineTree outline;
    bool includeWarnTag = true;
    std::int32_t wordTotal = 1234;

  private:
    TempFolder folder_;
    std::filesystem::path file_;
    std::filesystem::path settings_;
};

// Compares the text with the expected file tests/core/data/publish/<name>. On a difference the
// failure shows the differing lines (LineDiff), with CR and LF written out. With PENMOOR_UPDATE_EXPECTED set,
// the file is written from the text instead.
void ExpectMatchesFile(std::string_view actual, const std::string& name);

}  // namespace penmoor::test
