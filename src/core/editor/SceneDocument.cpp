/*
 * Reads scene documents by content. DetectSceneDocumentFormat looks at the bytes and ignores the
 * file name. ReadStoredSceneDocument keeps a copy of damaged RTF before anything else happens, and
 * LoadSceneDocument parses the bytes only after that copy step. Rtf and DamagedRtf go through the
 * same ReadRtf; only PlainText takes the text path.
 */
#include "core/editor/SceneDocument.h"

#include "core/editor/DocumentConverter.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/rtf/SceneDocumentCheck.h"
#include "core/storage/FileIo.h"

namespace penmoor {
namespace {

// Keeps the damaged bytes beside the document. Gives the copy's name, or nothing when it could
// not be written; a copy that already holds these bytes is not written again.
std::filesystem::path KeepDamagedCopy(const std::filesystem::path& file, std::string_view bytes)
{
    // Any exception while reading or writing the copy gives an empty path instead of propagating,
    // so loading goes on and callers see that no copy exists.
    const std::filesystem::path backup = DamagedBackupName(file);
    try {
        // A missing copy reads as nothing, which never equals the bytes, so it is written.
        if (ReadWholeFile(backup, kDocumentReadLimit) != bytes)
            WriteFileAtomically(backup, bytes);
        return backup;
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

SceneDocumentFormat DetectSceneDocumentFormat(std::string_view bytes)
{
    if (!LooksLikeRtf(bytes))
        return SceneDocumentFormat::PlainText;
    return IsDamagedRtf(bytes) ? SceneDocumentFormat::DamagedRtf : SceneDocumentFormat::Rtf;
}

RichDocument ReadSceneDocumentBytes(std::string_view bytes, SceneDocumentFormat format)
{
    if (format == SceneDocumentFormat::PlainText)
        return RichDocument::FromPlainText(PlainTextToUtf8(bytes));
    return ReadRtf(bytes);
}

std::filesystem::path DamagedBackupName(const std::filesystem::path& file)
{
    std::filesystem::path backup = file;
    backup += ".damaged";
    return backup;
}

std::optional<StoredSceneDocument> ReadStoredSceneDocument(const std::filesystem::path& file)
{
    std::optional<std::string> bytes = ReadWholeFile(file, kDocumentReadLimit);
    if (!bytes)
        return std::nullopt;
    StoredSceneDocument stored;
    stored.format = DetectSceneDocumentFormat(*bytes);
    // Only damaged documents get a backup; for every other format it stays empty.
    if (stored.format == SceneDocumentFormat::DamagedRtf)
        stored.backup = KeepDamagedCopy(file, *bytes);
    stored.bytes = std::move(*bytes);
    return stored;
}

std::optional<SceneDocument> LoadSceneDocument(const std::filesystem::path& file)
{
    const std::optional<StoredSceneDocument> stored = ReadStoredSceneDocument(file);
    if (!stored)
        return std::nullopt;
    return SceneDocument{ReadSceneDocumentBytes(stored->bytes, stored->format), stored->format, stored->backup};
}

}  // namespace penmoor
