#pragma once
// Chapter import: an RTF document (a Chapter export, or any manuscript laid out the same way)
// becomes a new Chapter at the end of a Part, with one Scene per stretch of text between the
// scene separators "* * *".

#include "core/outline/OutlineTree.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace penmoor {

struct ChapterImportOutcome {
    OutlineTree::Handle chapter = OutlineTree::kNone;
    std::string chapterName;
    std::int32_t sceneCount = 0;
};

// Reads the document (RTF, or plain text when it is not RTF) and adds the Chapter, named after its
// heading (the first paragraph holding "Chapter " before the first separator; without one, the
// file's name), and its Scenes "Scene1", "Scene2", ... with new node IDs, writing each Scene's
// document into the Scenes folder. A stretch after the last separator that holds no text makes no
// Scene. The Scene documents are written before the outline changes; if one cannot be written the
// ones already written are removed, the outline is unchanged and IoError is thrown.
ChapterImportOutcome ImportChapter(const std::filesystem::path& file, OutlineTree& outline, OutlineTree::Handle part,
                                   const std::filesystem::path& scenesFolder);

// The same for a document already in memory; fileName names the Chapter when it has no heading.
ChapterImportOutcome ImportChapterDocument(std::string_view bytes, std::string_view fileName, OutlineTree& outline,
                                           OutlineTree::Handle part, const std::filesystem::path& scenesFolder);

}  // namespace penmoor
