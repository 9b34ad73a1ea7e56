/*
 * Keeps each scene's plain text in BookTexts and searches it. Refresh walks the outline and calls
 * Read for each scene that needs it. Read compares the file's stamp and reloads the document,
 * joining its paragraphs into one string with the start offset of each. SetSceneText puts the
 * editor's text in place of a scene while keeping the old stamp, and DocumentWritten queues a
 * scene to be read again. SearchBook runs the pattern over each held scene in tree order, making
 * paragraph-relative hits, and ContextOf later cuts the hit's paragraph out of the same joined
 * text.
 */
#include "core/search/BookSearch.h"

#include "core/editor/SceneDocument.h"
#include "core/outline/NodeSections.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <unordered_set>

namespace penmoor {
namespace {

// Counted in bytes, not characters: in multi-byte UTF-8 the context holds fewer than 48
// characters, and each cut is moved inward to a character's start.
constexpr std::size_t kContextBytes = 48;
// Room for the hits of most searches from the start, without growing the list again and again.
constexpr std::size_t kHitsReserved = 4096;

bool IsContinuationByte(char c)
{
    // A continuation byte has the top bits 10: the second byte of é (0xC3 0xA9) gives 0xA9 & 0xC0
    // = 0x80, while 'e' (0x65) gives 0x40.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// At most kContextBytes of the text before or after, cut at a character's edge, on one line.
std::string ContextPiece(std::string_view text, std::size_t from, std::size_t to)
{
    // Each line break or tab becomes one space, byte for byte, so the piece keeps the length it
    // was cut to.
    std::string piece(text.substr(from, to - from));
    std::replace_if(
        piece.begin(), piece.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    return piece;
}

std::string ContextBefore(std::string_view text, std::size_t end)
{
    // For example, end 100 gives start 52, and end 30 gives start 0. A start that lands on a
    // continuation byte moves forward to the next lead byte, but never past end.
    std::size_t start = end > kContextBytes ? end - kContextBytes : 0;
    while (start > 0 && start < end && IsContinuationByte(text[start]))
        ++start;
    return ContextPiece(text, start, end);
}

std::string ContextAfter(std::string_view text, std::size_t start)
{
    // The end is clamped to the text. Moving it back off a continuation byte drops the character
    // the 48 bytes would split, and never goes back before start.
    std::size_t end = std::min(text.size(), start + kContextBytes);
    while (end < text.size() && end > start && IsContinuationByte(text[end]))
        --end;
    return ContextPiece(text, start, end);
}

}  // namespace

// Each paragraph after the first is preceded by one '\n', so paragraph i spans paragraphStarts[i]
// up to paragraphStarts[i+1] - 1. For example, "Hi" and "Yo" give "Hi\nYo" with starts 0 and 3. An
// empty document gives no text and no starts.
BookTexts::Scene BookTexts::FromDocument(const RichDocument& document)
{
    Scene scene;
    for (const Paragraph& paragraph : document.paragraphs) {
        if (!scene.paragraphStarts.empty())
            scene.text += '\n';
        scene.paragraphStarts.push_back(scene.text.size());
        scene.text += paragraph.Text();
    }
    return scene;
}

std::vector<BookTexts::Unreadable> BookTexts::Refresh(const OutlineTree& outline,
                                                      const std::filesystem::path& scenesFolder)
{
    // Forced scenes are read whatever their stamp: those written since the last Refresh, plus
    // those that failed last time, which are retried here. The clear makes written_ certainly
    // empty after the move.
    std::vector<std::int32_t> forced = std::move(written_);
    written_.clear();
    for (const Unreadable& scene : unreadable_)
        forced.push_back(scene.sceneId);
    unreadable_.clear();
    // A different outline object or a newer revision counts as a change, and then every scene in
    // it is visited so new scenes get read and stamps compared.
    const bool outlineChanged = &outline != outline_ || outline.Revision() != outlineRevision_;
    if (checkAll_ || outlineChanged) {
        std::unordered_set<std::int32_t> inOutline;
        inOutline.reserve(scenes_.size());
        outline.ForEachInTreeOrder([&](OutlineTree::Handle, const OutlineTree::Node& node) {
            // inOutline keeps a scene met twice in the tree from being read twice, and later
            // decides which held scenes survive.
            if (KindOfLevel(node.Level) != NodeKind::Scene || !inOutline.insert(node.NodeId).second)
                return;
            const bool isForced = std::find(forced.begin(), forced.end(), node.NodeId) != forced.end();
            Read(node.NodeId, scenesFolder, isForced);
        });
        // Held scenes no longer in the outline are dropped, editor-given text included.
        std::erase_if(scenes_, [&](const auto& entry) { return !inOutline.contains(entry.first); });
    } else {
        // The same outline as last time: only the documents written since can differ.
        for (const std::int32_t sceneId : forced) {
            // A forced ID whose node is gone or is no longer a scene is skipped.
            const OutlineTree::Handle node = outline.FindNodeById(sceneId);
            if (node != OutlineTree::kNone && KindOfLevel(outline.At(node).Level) == NodeKind::Scene)
                Read(sceneId, scenesFolder, true);
        }
    }
    checkAll_ = false;
    outline_ = &outline;
    outlineRevision_ = outline.Revision();
    // unreadable_ was emptied above, so this holds only this call's failures; they are kept to be
    // forced next time.
    return unreadable_;
}

void BookTexts::Read(std::int32_t sceneId, const std::filesystem::path& scenesFolder, bool forced)
{
    const std::filesystem::path file = SceneDocumentName(scenesFolder, sceneId);
    const std::optional<platform::FileStamp> stamp = platform::StampOf(file);
    const auto held = scenes_.find(sceneId);
    // A scene given by the editor keeps the stamp it was read with, so it survives here until
    // forced or until its file changes.
    if (!forced && held != scenes_.end() && held->second.stamp == stamp)
        return;
    // With no file the scene holds no text and no stamp; once a file appears, its stamp differs
    // from none and it is read.
    if (!stamp) {
        scenes_[sceneId] = Scene{};  // no document (yet): no text
        return;
    }
    try {
        const std::optional<SceneDocument> document = LoadSceneDocument(file);
        // A load that yields nothing still stores the stamp, so the file is not read again until
        // it changes.
        Scene scene = document ? FromDocument(document->document) : Scene{};
        scene.stamp = stamp;
        scenes_[sceneId] = std::move(scene);
    } catch (const std::exception& failure) {
        // The old text is forgotten, so searches skip the scene rather than match stale text.
        scenes_.erase(sceneId);
        unreadable_.push_back({sceneId, failure.what()});
    }
}

void BookTexts::DocumentWritten(std::int32_t sceneId)
{
    // Each ID is queued only once, however often it is written.
    if (std::find(written_.begin(), written_.end(), sceneId) == written_.end())
        written_.push_back(sceneId);
}

void BookTexts::SetSceneText(std::int32_t sceneId, const RichDocument& document)
{
    Scene scene = FromDocument(document);
    // The stamp of the document as read stays: a document changed on disk since is read again.
    if (const auto held = scenes_.find(sceneId); held != scenes_.end())
        scene.stamp = held->second.stamp;
    // Read replaces the whole Scene, so this flag goes away once the document is read again.
    scene.fromEditor = true;
    scenes_[sceneId] = std::move(scene);
}

void BookTexts::Clear()
{
    scenes_.clear();
    written_.clear();
    unreadable_.clear();
    // With nothing held and outline_ null, the next Refresh visits and reads every scene of the
    // outline.
    checkAll_ = true;
    outline_ = nullptr;
}

const BookTexts::Scene* BookTexts::Find(std::int32_t sceneId) const
{
    const auto found = scenes_.find(sceneId);
    return found == scenes_.end() ? nullptr : &found->second;
}

HitContext ContextOf(const BookTexts& texts, const BookHit& hit)
{
    const BookTexts::Scene* scene = texts.Find(hit.sceneId);
    if (!scene || hit.paragraph >= scene->paragraphStarts.size())
        return {};
    const std::size_t start = scene->paragraphStarts[hit.paragraph];
    // The paragraph ends one byte before the next start, which leaves out the joining '\n'; the
    // last paragraph runs to the end of the text.
    const std::size_t end = hit.paragraph + 1 < scene->paragraphStarts.size()
                                ? scene->paragraphStarts[hit.paragraph + 1] - 1
                                : scene->text.size();
    return ContextInLine(std::string_view(scene->text).substr(start, end - start), hit.match);
}

HitContext ContextInLine(std::string_view line, TextMatch match)
{
    // The offset is checked first, so line.size() - match.offset cannot wrap below zero.
    if (match.offset > line.size() || match.length > line.size() - match.offset)
        return {};
    return {ContextBefore(line, match.offset), std::string(line.substr(match.offset, match.length)),
            ContextAfter(line, match.offset + match.length)};
}

BookSearchResult SearchBook(const BookTexts& texts, const OutlineTree& outline, const TextPattern& pattern,
                            std::size_t limit)
{
    BookSearchResult result;
    // At most 4096 hits are reserved, however large limit is.
    result.hits.reserve(std::min(limit, kHitsReserved));
    std::unordered_set<std::int32_t> searched;
    // searched keeps a scene that appears twice in the tree from giving its hits twice.
    outline.ForEachInTreeOrder([&](OutlineTree::Handle, const OutlineTree::Node& node) {
        if (result.truncated || KindOfLevel(node.Level) != NodeKind::Scene || !searched.insert(node.NodeId).second)
            return;
        const BookTexts::Scene* scene = texts.Find(node.NodeId);
        // A scene that is not held (not refreshed yet, or unreadable) gives no hits.
        if (!scene)
            return;
        const std::string_view text = scene->text;
        const std::vector<std::size_t>& starts = scene->paragraphStarts;
        std::size_t paragraph = 0;  // the paragraph of the last match: matches come in order
        std::size_t from = 0;
        while (const std::optional<TextMatch> found = pattern.FindNext(text, from)) {
            from = found->offset + found->length;
            // paragraph only moves forward, to the last start at or before the match's offset.
            while (paragraph + 1 < starts.size() && starts[paragraph + 1] <= found->offset)
                ++paragraph;
            // A match that runs into the next paragraph is not one.
            const std::size_t paragraphEnd = paragraph + 1 < starts.size() ? starts[paragraph + 1] - 1 : text.size();
            // from is the match's end. A match ending past paragraphEnd has crossed the '\n' (a
            // regex with \s can do this), so it is skipped and the search goes on after it.
            if (from > paragraphEnd)
                continue;
            // The limit is checked only when one more hit exists, so truncated means more than
            // limit hits. After it, the test at the top skips every later scene.
            if (result.hits.size() == limit) {
                result.truncated = true;
                return;
            }
            // The offset is made relative to the paragraph's start, the form BookHit holds.
            result.hits.push_back({node.NodeId, paragraph, {found->offset - starts[paragraph], found->length}});
        }
    });
    return result;
}

}  // namespace penmoor
