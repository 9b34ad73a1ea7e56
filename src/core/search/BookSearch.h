#pragma once
// Searching the whole book. The plain text of every scene is read once and kept: later searches
// re-read only the documents this program wrote since (the page store, a replace tells which) and,
// when the outline changed or another program may have written, those whose file changed on disk.
// The scene being edited can be given as the editor holds it. Hits come in the outline's order
// with a line of context each.

#include "core/editor/RichDocument.h"
#include "core/outline/OutlineTree.h"
#include "core/platform/Files.h"
#include "core/search/TextPattern.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace penmoor {

class BookTexts {
  public:
    struct Scene {
        std::string text;                          // the paragraphs' texts joined with '\n'
        std::vector<std::size_t> paragraphStarts;  // where each paragraph starts in text
        std::optional<platform::FileStamp> stamp;  // the document's when read; none without a document
        bool fromEditor = false;                   // given by SetSceneText, not read
    };
    struct Unreadable {
        std::int32_t sceneId = 0;
        std::string reason;
    };

    // Brings the texts up to the outline: reads the scenes not held yet and those whose documents
    // were written since (DocumentWritten), and forgets scenes no longer in the outline. Every other
    // document's size and time is looked at only at the first Refresh, after the outline changed
    // and after CheckDocuments(); a document changed since is read again. A scene without a
    // document has no text; one that cannot be read is listed, and the others are still read.
    std::vector<Unreadable> Refresh(const OutlineTree& outline, const std::filesystem::path& scenesFolder);
    // This program wrote the scene's document (or may have): the next Refresh reads it again.
    void DocumentWritten(std::int32_t sceneId);
    // Another program may have written documents: the next Refresh looks at each one's size and time.
    void CheckDocuments() { checkAll_ = true; }
    // The scene's text as the editor holds it, until its document is written or found changed.
    void SetSceneText(std::int32_t sceneId, const RichDocument& document);
    void Clear();

    const Scene* Find(std::int32_t sceneId) const;

    static Scene FromDocument(const RichDocument& document);

  private:
    // Reads the scene's document when its stamp differs from the one held (always, when forced).
    void Read(std::int32_t sceneId, const std::filesystem::path& scenesFolder, bool forced);

    std::unordered_map<std::int32_t, Scene> scenes_;
    std::vector<std::int32_t> written_;   // since the last Refresh
    std::vector<Unreadable> unreadable_;  // tried again at every Refresh
    bool checkAll_ = true;
    const OutlineTree* outline_ = nullptr;  // the outline of the last Refresh, at that revision
    std::uint64_t outlineRevision_ = 0;
};

struct BookHit {
    std::int32_t sceneId = 0;
    std::size_t paragraph = 0;
    TextMatch match;  // in the paragraph's text
};

// The paragraph's text around a hit, on one line (UTF-8): a little before, the match, a little after.
struct HitContext {
    std::string before;
    std::string matched;
    std::string after;
};

// Made when shown, not for every hit of a search. Empty when the scene is no longer held.
HitContext ContextOf(const BookTexts& texts, const BookHit& hit);
// The same for a match in one line (a paragraph); empty when the match lies outside it.
HitContext ContextInLine(std::string_view line, TextMatch match);

struct BookSearchResult {
    std::vector<BookHit> hits;
    bool truncated = false;  // more hits than the limit: the first ones are given
};

// Every match in the book's scenes, in the outline's order.
BookSearchResult SearchBook(const BookTexts& texts, const OutlineTree& outline, const TextPattern& pattern,
                            std::size_t limit = 100000);

}  // namespace penmoor
