/*
 * Applies one replacement to hits chosen across the book's scene documents, scene by scene, and
 * keeps what is needed to take it back. ReplaceInBook groups the hits by scene and reads each
 * scene's stored document, refusing one that is missing or damaged. It replaces only the chosen
 * matches, serializes the result and writes it over the file, recording the original bytes and the
 * new word count. A failure in any scene restores the files already written and returns with
 * nothing counted as replaced; StoreSceneWordCounts saves the counts, and UndoReplaceInBook can
 * later restore the recorded bytes.
 */
#include "core/search/BookReplace.h"

#include "core/editor/DocumentConverter.h"
#include "core/editor/SceneDocument.h"
#include "core/editor/WordCount.h"
#include "core/outline/NodeSections.h"
#include "core/search/DocumentReplace.h"
#include "core/storage/FileIo.h"

#include <algorithm>
#include <exception>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

namespace penmoor {

BookReplaceOutcome ReplaceInBook(const std::filesystem::path& scenesFolder, const TextPattern& pattern,
                                 std::string_view replacement, const std::vector<BookHit>& chosen)
{
    // The chosen hits of each scene, by paragraph and offset.
    std::map<std::int32_t, std::set<std::pair<std::size_t, std::size_t>>> byScene;
    // A hit chosen twice counts once, and the map visits scenes in ascending id order.
    for (const BookHit& hit : chosen)
        byScene[hit.sceneId].insert({hit.paragraph, hit.match.offset});

    BookReplaceOutcome outcome;
    for (const auto& scene : byScene) {
        // Named apart from the loop: lambdas cannot capture structured bindings in every compiler.
        const std::int32_t sceneId = scene.first;
        const auto& wanted = scene.second;
        const std::filesystem::path file = SceneDocumentName(scenesFolder, sceneId);
        try {
            const std::optional<StoredSceneDocument> stored = ReadStoredSceneDocument(file);
            if (!stored)
                throw std::runtime_error("the scene has no document");
            if (stored->format == SceneDocumentFormat::DamagedRtf)
                throw std::runtime_error("the scene's document could be read only in part, so it is left as it is");
            RichDocument document = ReadSceneDocumentBytes(stored->bytes, stored->format);
            // Only matches whose paragraph and start offset are among the chosen hits for this
            // scene are replaced.
            const std::size_t replaced = ReplaceInDocument(document, pattern, replacement, [&](const DocumentMatch& m) {
                return wanted.contains({m.paragraph, m.match.offset});
            });
            // This counts chosen hits that no longer matched: three chosen and two replaced leaves
            // one not found. The min keeps the unsigned difference from wrapping when more were
            // replaced than chosen.
            outcome.notFound += wanted.size() - std::min(wanted.size(), replaced);
            // A scene where nothing was replaced is neither written nor put in the undo record.
            if (replaced == 0)
                continue;
            DocumentConverter converter;
            converter.SetDocument(std::move(document));
            const std::string bytes = converter.Serialize();
            WriteFileAtomically(file, bytes);
            // The original bytes are recorded only after the write returns, so the undo record
            // lists just the files this call has written.
            outcome.undo.documents.push_back({sceneId, file, stored->bytes});
            outcome.replaced += replaced;
            // The count comes from the bytes just written, read back the way their stored format
            // is read.
            outcome.wordCounts.push_back({sceneId, static_cast<std::int32_t>(CountWords(
                                                       ReadSceneDocumentBytes(bytes, stored->format).PlainText()))});
        } catch (const std::exception& error) {
            // Nothing half done: what was written goes back.
            UndoReplaceInBook(outcome.undo);
            // The undo record and counts are emptied so the caller neither undoes nor stores
            // anything for this call; failedSceneId names the scene whose step threw.
            outcome.failure = error.what();
            outcome.failedSceneId = sceneId;
            outcome.replaced = 0;
            outcome.wordCounts.clear();
            outcome.undo = {};
            return outcome;
        }
    }
    return outcome;
}

void StoreSceneWordCounts(TBigIniFile& projectFile, const std::vector<SceneWordCount>& counts)
{
    // Each count goes into the details section of its scene, under the key written here.
    for (const SceneWordCount& count : counts)
        projectFile.WriteInteger(NodeSectionName(NodeKind::Scene, count.sceneId, node_suffix::kDetails), "WordCOunt",
                                 count.words);
}

std::vector<std::pair<std::int32_t, std::string>> UndoReplaceInBook(const BookReplaceUndo& undo)
{
    std::vector<std::pair<std::int32_t, std::string>> failures;
    // A file that cannot be restored is reported with its scene id and message, and the remaining
    // files are still tried. An empty result means all of them were written back.
    for (const BookReplaceUndo::Document& document : undo.documents) {
        try {
            WriteFileAtomically(document.file, document.bytes);
        } catch (const std::exception& error) {
            failures.emplace_back(document.sceneId, error.what());
        }
    }
    return failures;
}

}  // namespace penmoor
