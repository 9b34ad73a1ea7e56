#pragma once
// Searching the whole book. The plain text of every scene is read once and kept: later searches
// re-read only the documents that changed on disk since, and the scene being edited can be given
// as the editor holds it. Hits come in the outline's order with a line of context each.

#include "core/editor/RichDocument.h"
#include "core/outline/OutlineTree.h"
#include "core/search/TextPattern.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace penmoor {

class BookTexts {
  public:
    struct Scene {
        std::string text;                          // the paragraphs' texts joined with '\n'
        std::vector<std::size_t> paragraphStarts;  // where each paragraph starts in text
        std::uintmax_t size = 0;                   // the document's size and time when read
        std::filesystem::file_time_type written{};
        bool fromEditor = false;  // given by SetSceneText, not read
    };
    struct Unreadable {
        std::int32_t sceneId = 0;
        std::string reason;
    };

    // Reads the scenes of the outline that are not held yet or whose document changed since they
    // were read, and forgets scenes no longer in the outline. A scene without a document has no
    // text; one that cannot be read is listed, and the others are still read.
    std::vector<Unreadable> Refresh(const OutlineTree& outline, const std::filesystem::path& scenesFolder);
    // The scene's text as the editor holds it, until the next Refresh finds its document changed.
    void SetSceneText(std::int32_t sceneId, const RichDocument& document);
    void Forget(std::int32_t sceneId) { scenes_.erase(sceneId); }
    void Clear() { scenes_.clear(); }

    const Scene* Find(std::int32_t sceneId) const;

    static Scene FromDocument(const RichDocument& document);

  private:
    std::unordered_map<std::int32_t, Scene> scenes_;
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

struct BookSearchResult {
    std::vector<BookHit> hits;
    bool truncated = false;  // more hits than the limit: the first ones are given
};

// Every match in the book's scenes, in the outline's order.
BookSearchResult SearchBook(const BookTexts& texts, const OutlineTree& outline, const TextPattern& pattern,
                            std::size_t limit = 100000);

}  // namespace penmoor
