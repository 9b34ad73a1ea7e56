/*
 * Manages the ".recovery" copy kept beside a scene document. Write and Discard act on
 * SceneRecoveryName. FindSceneRecovery decides whether a left-over copy still matters and deletes
 * it when it does not. RestoreSceneRecovery replaces the document with the copy and then deletes
 * the copy.
 */
#include "core/editor/SceneRecovery.h"

#include "core/editor/SceneDocument.h"
#include "core/editor/WordCount.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"

#include <system_error>

namespace penmoor {
namespace {

std::size_t WordsOf(std::string_view bytes)
{
    // The format comes from the bytes, so a copy is counted as RTF or as text whatever its name.
    return CountWords(ReadSceneDocumentBytes(bytes, DetectSceneDocumentFormat(bytes)).PlainText());
}

}  // namespace

std::filesystem::path SceneRecoveryName(const std::filesystem::path& document)
{
    std::filesystem::path copy = document;
    copy += ".recovery";
    return copy;
}

void WriteSceneRecovery(const std::filesystem::path& document, std::string_view bytes)
{
    WriteFileAtomically(SceneRecoveryName(document), bytes);
}

void DiscardSceneRecovery(const std::filesystem::path& document) noexcept
{
    std::error_code error;
    std::filesystem::remove(SceneRecoveryName(document), error);
}

std::optional<PendingSceneRecovery> FindSceneRecovery(const std::filesystem::path& document)
{
    PendingSceneRecovery pending;
    pending.copy = SceneRecoveryName(document);
    std::error_code error;
    // Any file-system error here counts as no recovery copy.
    if (!std::filesystem::is_regular_file(pending.copy, error))
        return std::nullopt;
    pending.copyTime = std::filesystem::last_write_time(pending.copy, error);
    if (error)
        return std::nullopt;
    const std::optional<std::string> copyBytes = ReadWholeFile(pending.copy);
    if (!copyBytes)
        return std::nullopt;

    std::optional<std::string> documentBytes;
    if (std::filesystem::is_regular_file(document, error)) {
        pending.documentExists = true;
        pending.documentTime = std::filesystem::last_write_time(document, error);
        documentBytes = ReadWholeFile(document);
    }
    // Stale only when the document exists and is strictly newer, or holds identical bytes. Equal
    // times keep the copy. A document that could not be read is never equal.
    const bool stale =
        pending.documentExists && (pending.documentTime > pending.copyTime || documentBytes == copyBytes);
    if (stale) {
        DiscardSceneRecovery(document);
        return std::nullopt;
    }
    pending.copyWords = WordsOf(*copyBytes);
    // documentWords stays 0 when the document is missing or unreadable.
    if (documentBytes)
        pending.documentWords = WordsOf(*documentBytes);
    return pending;
}

void RestoreSceneRecovery(const std::filesystem::path& document)
{
    const std::filesystem::path copy = SceneRecoveryName(document);
    const std::optional<std::string> bytes = ReadWholeFile(copy);
    if (!bytes)
        throw IoError(copy, "The recovery copy is gone");
    // The copy is removed only after the write succeeds; if the write throws, it stays to be
    // offered again.
    WriteFileAtomically(document, *bytes);
    DiscardSceneRecovery(document);
}

}  // namespace penmoor
