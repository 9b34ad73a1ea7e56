#pragma once
// Reading a scene document, the one rule for every reader (editor, counts, exports, command line):
// the format follows from the content, and a damaged RTF document is copied aside before anything
// can write what could be read over it.
//
//   auto scene = LoadSceneDocument(file);   // nothing when there is no document yet
//   if (scene && scene->format == SceneDocumentFormat::DamagedRtf) ... scene->backup ...

#include "core/editor/RichDocument.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace penmoor {

enum class SceneDocumentFormat {
    Rtf,
    PlainText,   // not RTF: read as text (UTF-8 when valid, else Windows-1252)
    DamagedRtf,  // RTF that could not be read whole: what could be read is given
};

// RTF when the bytes begin with "{\rtf" (damaged when its groups do not close where they should),
// else plain text.
SceneDocumentFormat DetectSceneDocumentFormat(std::string_view bytes);

// The document the bytes hold, read as the format says.
RichDocument ReadSceneDocumentBytes(std::string_view bytes, SceneDocumentFormat format);

// The name of the copy a damaged document is kept as: the file's name + ".damaged".
std::filesystem::path DamagedBackupName(const std::filesystem::path& file);

// A scene document as stored, for readers that use its bytes.
struct StoredSceneDocument {
    std::string bytes;
    SceneDocumentFormat format = SceneDocumentFormat::Rtf;
    // DamagedRtf: the copy of the file as it was (DamagedBackupName); empty when it could not be
    // written.
    std::filesystem::path backup;
};

// Reads the document and detects its format; a damaged one is copied to DamagedBackupName
// (left alone when it already holds these bytes). Nothing when there is no such file; throws
// IoError when it exists but cannot be read.
std::optional<StoredSceneDocument> ReadStoredSceneDocument(const std::filesystem::path& file);

struct SceneDocument {
    RichDocument document;
    SceneDocumentFormat format = SceneDocumentFormat::Rtf;
    std::filesystem::path backup;  // as StoredSceneDocument::backup
};

// ReadStoredSceneDocument, then the document read from the bytes.
std::optional<SceneDocument> LoadSceneDocument(const std::filesystem::path& file);

}  // namespace penmoor
