#pragma once
// The scene being written survives a crash. The project's recovery copy holds the outline and the
// pages, not the text typed since the scene was last stored; so while the author types, the editor
// keeps a recovery copy of the scene beside its document (RTF000006.rtf.recovery), written
// atomically. Storing the scene normally removes it. When a project is opened or a scene shown, a
// recovery copy newer than its document means the program ended before the text was stored: the
// author is offered both texts' word counts and times and chooses.
//
//   WriteSceneRecovery(document, rtf);            // a few seconds after typing stops
//   DiscardSceneRecovery(document);               // after the scene is stored
//   if (auto pending = FindSceneRecovery(document)) { ... RestoreSceneRecovery(document) ... }

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

namespace penmoor {

// The document's name + ".recovery".
std::filesystem::path SceneRecoveryName(const std::filesystem::path& document);

// Replaces the recovery copy atomically. Throws IoError.
void WriteSceneRecovery(const std::filesystem::path& document, std::string_view bytes);

// Removes the recovery copy if there is one; a copy that cannot be removed is left (it is only
// offered again while it is newer than the document).
void DiscardSceneRecovery(const std::filesystem::path& document) noexcept;

struct PendingSceneRecovery {
    std::filesystem::path copy;
    std::filesystem::file_time_type copyTime;
    std::size_t copyWords = 0;
    bool documentExists = false;
    std::filesystem::file_time_type documentTime;  // when documentExists
    std::size_t documentWords = 0;                 // when documentExists
};

// The recovery copy, when one is left that is newer than the document (or the document is gone)
// and holds another text. A copy that is older or holds the same bytes is removed instead.
std::optional<PendingSceneRecovery> FindSceneRecovery(const std::filesystem::path& document);

// Makes the recovery copy the document (atomically) and removes the copy. Throws IoError.
void RestoreSceneRecovery(const std::filesystem::path& document);

}  // namespace penmoor
