/*
 * Edits paragraphs run by run. ReplaceParagraphText rebuilds a paragraph's runs around a byte
 * range. ReplaceInDocument finds each paragraph's matches and passes each one it takes, with the
 * pattern's replacement text, to ReplaceParagraphText. FindInDocument gives the same matches
 * without changing anything.
 */
#include "core/search/DocumentReplace.h"

#include <algorithm>
#include <string>
#include <utility>

namespace penmoor {

void ReplaceParagraphText(Paragraph& paragraph, std::size_t begin, std::size_t end, std::string_view text)
{
    std::vector<TextRun> before;
    // The old runs are taken out, and the paragraph is rebuilt from them by appending, starting
    // from no runs.
    before.swap(paragraph.runs);
    std::vector<TextRun> picturesInRange;
    std::optional<CharFormat> replacedFormat;  // the format of the first character replaced
    bool inserted = false;
    // Puts the new text and then the range's pictures in place, once only, at whichever of the
    // three calls reaches it first.
    const auto insert = [&](const CharFormat& fallback) {
        if (std::exchange(inserted, true))
            return;
        AppendText(paragraph, text, replacedFormat.value_or(fallback));
        for (TextRun& picture : picturesInRange)
            paragraph.runs.push_back(std::move(picture));
    };
    std::size_t at = 0;  // where the run starts in the paragraph's text
    const CharFormat* lastFormat = nullptr;
    for (TextRun& run : before) {
        if (run.picture) {
            // Pictures add no bytes, so at is unchanged. A picture strictly inside the range moves
            // after the new text; one at begin stays before it, and one at end stays after it.
            if (at > begin && at < end) {
                picturesInRange.push_back(std::move(run));
                continue;
            }
            if (at >= end && at > begin)
                insert(run.format);
            paragraph.runs.push_back(std::move(run));
            continue;
        }
        const std::size_t runEnd = at + run.text.size();
        if (at < begin)
            AppendText(paragraph, std::string_view(run.text).substr(0, std::min(run.text.size(), begin - at)),
                       run.format);
        if (!replacedFormat && at <= begin && begin < runEnd)
            replacedFormat = run.format;
        // For example, run "hello" at 0 with range [1,3) gives "h", then the new text, then "lo",
        // all in the run's format.
        if (runEnd > end) {
            insert(run.format);
            AppendText(paragraph, std::string_view(run.text).substr(std::max(end, at) - at), run.format);
        }
        lastFormat = &run.format;
        at = runEnd;
    }
    // The range reaches the paragraph's end.
    insert(lastFormat ? *lastFormat : CharFormat{});
}

std::vector<DocumentMatch> FindInDocument(const RichDocument& document, const TextPattern& pattern, std::size_t limit)
{
    std::vector<DocumentMatch> found;
    for (std::size_t p = 0; p < document.paragraphs.size() && found.size() < limit; ++p)
        for (const TextMatch& match : pattern.FindAll(document.paragraphs[p].Text(), limit - found.size()))
            found.push_back({p, match});
    return found;
}

std::size_t ReplaceInDocument(RichDocument& document, const TextPattern& pattern, std::string_view replacement,
                              const std::function<bool(const DocumentMatch&)>& take)
{
    std::size_t replaced = 0;
    for (std::size_t p = 0; p < document.paragraphs.size(); ++p) {
        Paragraph& paragraph = document.paragraphs[p];
        // A copy made before any change: every match offset points into it, and Replacement reads
        // its groups from it.
        const std::string text = paragraph.Text();
        const std::vector<TextMatch> matches = pattern.FindAll(text);
        // From the last match back, so that the earlier offsets stay right.
        for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
            // take sees offsets as they were found, before any replacement in this paragraph.
            if (take && !take(DocumentMatch{p, *it}))
                continue;
            ReplaceParagraphText(paragraph, it->offset, it->offset + it->length,
                                 pattern.Replacement(text, *it, replacement));
            ++replaced;
        }
    }
    return replaced;
}

}  // namespace penmoor
