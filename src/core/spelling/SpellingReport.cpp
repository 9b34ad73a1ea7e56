/*
 * Builds the book's unknown-word list by walking the outline in tree order, running the checker
 * over each scene's text and folding the misspellings into one entry per distinct spelling, then
 * sorting by count. Since scenes are visited in outline order, the entry made on a word's first
 * sighting records its first scene and offset.
 */
#include "core/spelling/SpellingReport.h"

#include <algorithm>
#include <unordered_map>

namespace penmoor::spelling {

std::vector<UnknownWord> SpellingReport(const BookTexts& texts, const OutlineTree& outline, SpellChecker& checker)
{
    std::vector<UnknownWord> words;
    std::unordered_map<std::string, std::size_t> indexOf;
    outline.ForEachInTreeOrder([&](OutlineTree::Handle, const OutlineTree::Node& node) {
        if (KindOfLevel(node.Level) != NodeKind::Scene)
            return;
        const BookTexts::Scene* scene = texts.Find(node.NodeId);
        if (!scene)
            return;
        const std::string_view text = scene->text;
        for (const WordSpan& span : checker.Misspellings(text)) {
            std::string word(text.substr(span.offset, span.length));
            // Stores the new entry's index only on first sight; count starts at 0 and is raised
            // just below.
            auto [found, added] = indexOf.try_emplace(word, words.size());
            if (added)
                words.push_back({std::move(word), 0, {}, node.NodeId, span.offset});
            UnknownWord& entry = words[found->second];
            ++entry.count;
            // Comparing with the last id suffices, because all of one scene's spans arrive
            // together.
            if (entry.sceneIds.empty() || entry.sceneIds.back() != node.NodeId)
                entry.sceneIds.push_back(node.NodeId);
        }
    });
    std::ranges::stable_sort(words, [](const UnknownWord& a, const UnknownWord& b) {
        return a.count != b.count ? a.count > b.count : a.word < b.word;
    });
    return words;
}

}  // namespace penmoor::spelling
