#pragma once
// Every unknown word of the book: how often it stands, in which scenes, and where first.

#include "core/outline/OutlineTree.h"
#include "core/search/BookSearch.h"
#include "core/spelling/SpellChecker.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace penmoor::spelling {

struct UnknownWord {
    std::string word;  // UTF-8, as written
    std::size_t count = 0;
    std::vector<std::int32_t> sceneIds;  // in the outline's order, each once
    // The first occurrence: its scene and its byte offset in that scene's text.
    std::int32_t firstScene = 0;
    std::size_t firstOffset = 0;
};

// The scenes' texts must be refreshed for the outline. Sorted by count, most first, then by word.
std::vector<UnknownWord> SpellingReport(const BookTexts& texts, const OutlineTree& outline, SpellChecker& checker);

}  // namespace penmoor::spelling
