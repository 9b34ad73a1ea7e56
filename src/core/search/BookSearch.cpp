#include "core/search/BookSearch.h"

#include "core/editor/SceneDocument.h"
#include "core/outline/NodeSections.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <unordered_set>

namespace penmoor {
namespace {

constexpr std::size_t kContextBytes = 48;

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// At most kContextBytes of the text before or after, cut at a character's edge, on one line.
std::string ContextPiece(std::string_view text, std::size_t from, std::size_t to)
{
    std::string piece(text.substr(from, to - from));
    std::replace_if(
        piece.begin(), piece.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    return piece;
}

std::string ContextBefore(std::string_view text, std::size_t end)
{
    std::size_t start = end > kContextBytes ? end - kContextBytes : 0;
    while (start > 0 && start < end && IsContinuationByte(text[start]))
        ++start;
    return ContextPiece(text, start, end);
}

std::string ContextAfter(std::string_view text, std::size_t start)
{
    std::size_t end = std::min(text.size(), start + kContextBytes);
    while (end < text.size() && end > start && IsContinuationByte(text[end]))
        --end;
    return ContextPiece(text, start, end);
}

}  // namespace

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
    std::vector<Unreadable> unreadable;
    std::unordered_set<std::int32_t> inOutline;
    outline.ForEachInTreeOrder([&](OutlineTree::Handle, const OutlineTree::Node& node) {
        if (KindOfLevel(node.Level) != NodeKind::Scene || !inOutline.insert(node.NodeId).second)
            return;
        const std::filesystem::path file = SceneDocumentName(scenesFolder, node.NodeId);
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        const auto written = error ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(file, error);
        if (error) {
            scenes_[node.NodeId] = Scene{};  // no document (yet): no text
            return;
        }
        const auto held = scenes_.find(node.NodeId);
        if (held != scenes_.end() && held->second.size == size && held->second.written == written)
            return;
        try {
            const std::optional<SceneDocument> document = LoadSceneDocument(file);
            Scene scene = document ? FromDocument(document->document) : Scene{};
            scene.size = size;
            scene.written = written;
            scenes_[node.NodeId] = std::move(scene);
        } catch (const std::exception& failure) {
            scenes_.erase(node.NodeId);
            unreadable.push_back({node.NodeId, failure.what()});
        }
    });
    std::erase_if(scenes_, [&](const auto& entry) { return !inOutline.contains(entry.first); });
    return unreadable;
}

void BookTexts::SetSceneText(std::int32_t sceneId, const RichDocument& document)
{
    Scene scene = FromDocument(document);
    // Kept until its document is written again: a Refresh then reads what was stored.
    if (const auto held = scenes_.find(sceneId); held != scenes_.end()) {
        scene.size = held->second.size;
        scene.written = held->second.written;
    }
    scene.fromEditor = true;
    scenes_[sceneId] = std::move(scene);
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
    const std::size_t end = hit.paragraph + 1 < scene->paragraphStarts.size()
                                ? scene->paragraphStarts[hit.paragraph + 1] - 1
                                : scene->text.size();
    const std::string_view paragraph = std::string_view(scene->text).substr(start, end - start);
    if (hit.match.offset + hit.match.length > paragraph.size())
        return {};
    return {ContextBefore(paragraph, hit.match.offset),
            std::string(paragraph.substr(hit.match.offset, hit.match.length)),
            ContextAfter(paragraph, hit.match.offset + hit.match.length)};
}

BookSearchResult SearchBook(const BookTexts& texts, const OutlineTree& outline, const TextPattern& pattern,
                            std::size_t limit)
{
    BookSearchResult result;
    std::unordered_set<std::int32_t> searched;
    outline.ForEachInTreeOrder([&](OutlineTree::Handle, const OutlineTree::Node& node) {
        if (result.truncated || KindOfLevel(node.Level) != NodeKind::Scene || !searched.insert(node.NodeId).second)
            return;
        const BookTexts::Scene* scene = texts.Find(node.NodeId);
        if (!scene)
            return;
        const std::string_view text = scene->text;
        std::size_t from = 0;
        while (const std::optional<TextMatch> found = pattern.FindNext(text, from)) {
            from = found->offset + found->length;
            // The paragraph that holds the match; one that runs into the next paragraph is not a match.
            const auto next =
                std::upper_bound(scene->paragraphStarts.begin(), scene->paragraphStarts.end(), found->offset);
            const std::size_t paragraph = static_cast<std::size_t>(next - scene->paragraphStarts.begin()) - 1;
            const std::size_t paragraphStart = scene->paragraphStarts[paragraph];
            const std::size_t paragraphEnd =
                next == scene->paragraphStarts.end() ? text.size() : *next - 1;  // the '\n' before it
            if (found->offset + found->length > paragraphEnd)
                continue;
            if (result.hits.size() == limit) {
                result.truncated = true;
                return;
            }
            result.hits.push_back({node.NodeId, paragraph, {found->offset - paragraphStart, found->length}});
        }
    });
    return result;
}

}  // namespace penmoor
