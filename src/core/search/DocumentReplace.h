#pragma once
// Replacing found text inside a scene document without losing its formatting. Matches are found
// in each paragraph's text (its runs joined, pictures left out); the replacement takes the format
// of the first character it replaces, and the text around it keeps its own.

#include "core/editor/RichDocument.h"
#include "core/search/TextPattern.h"

#include <cstddef>
#include <functional>
#include <string_view>

namespace penmoor {

// Replaces the bytes [begin, end) of the paragraph's text. Pictures inside the range stay, after
// the new text. Runs of one format that come to stand side by side are joined.
void ReplaceParagraphText(Paragraph& paragraph, std::size_t begin, std::size_t end, std::string_view text);

// A match in a document: its paragraph and its place in that paragraph's text.
struct DocumentMatch {
    std::size_t paragraph = 0;
    TextMatch match;

    bool operator==(const DocumentMatch&) const = default;
};

// Every match in the document, paragraph by paragraph (a match never spans two paragraphs).
std::vector<DocumentMatch> FindInDocument(const RichDocument& document, const TextPattern& pattern,
                                          std::size_t limit = SIZE_MAX);

// Replaces the matches for which take() says yes (all when it is empty); returns how many.
std::size_t ReplaceInDocument(RichDocument& document, const TextPattern& pattern, std::string_view replacement,
                              const std::function<bool(const DocumentMatch&)>& take = {});

}  // namespace penmoor
