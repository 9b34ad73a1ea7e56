#pragma once
// Replacing chosen hits across the book's scene documents, as one step that can be undone.
// Every changed document is written whole and atomically; when one cannot be read or written, the
// documents already written are put back as they were and the failure names the scene.

#include "core/search/BookSearch.h"
#include "core/search/TextPattern.h"
#include "core/storage/TBigIniFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace penmoor {

// The documents a replace changed, as they were before it: undoing writes them back byte for byte.
struct BookReplaceUndo {
    struct Document {
        std::int32_t sceneId = 0;
        std::filesystem::path file;
        std::string bytes;
    };
    std::vector<Document> documents;

    bool Empty() const noexcept { return documents.empty(); }
};

struct SceneWordCount {
    std::int32_t sceneId = 0;
    std::int32_t words = 0;
};

struct BookReplaceOutcome {
    std::size_t replaced = 0;
    std::vector<SceneWordCount> wordCounts;  // of every scene changed, to store in the project file
    BookReplaceUndo undo;
    // Empty when every chosen hit was replaced; else why the replace stopped (nothing changed then).
    std::string failure;
    std::int32_t failedSceneId = 0;
    // Chosen hits no longer found where they were (the scene changed since the search).
    std::size_t notFound = 0;
};

// Replaces the chosen hits, which come from SearchBook with the same pattern. A scene document that
// could only be read in part (damaged) is not changed: the replace stops there.
BookReplaceOutcome ReplaceInBook(const std::filesystem::path& scenesFolder, const TextPattern& pattern,
                                 std::string_view replacement, const std::vector<BookHit>& chosen);

// Stores the changed scenes' word counts in their pages' Details sections of the project file.
void StoreSceneWordCounts(TBigIniFile& projectFile, const std::vector<SceneWordCount>& counts);

// Writes every document of the undo back. Returns the scenes that could not be written, with why
// (the others are restored all the same).
std::vector<std::pair<std::int32_t, std::string>> UndoReplaceInBook(const BookReplaceUndo& undo);

}  // namespace penmoor
