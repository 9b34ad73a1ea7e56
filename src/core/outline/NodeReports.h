#pragma once
// The report lists of the Part and Chapter pages: one row per Chapter of a Part or per Scene of a
// Chapter, with its stored word count and notes, the totals of the header strip and the figures of
// the charts. Everything comes from the project file as stored; nothing here is written.

#include "core/outline/OutlineTree.h"
#include "core/storage/TBigIniFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace penmoor {

struct ReportRow {
    std::string caption;  // position from 1, ") ", the node's name
    std::int32_t nodeId = 0;
    std::int32_t iconIndex = 0;
    bool hasCells = false;  // a Chapter without Scenes has no word count or notes cells
    std::int32_t words = 0;
    std::string wordCount;  // GroupThousands(words)
    std::string notes;      // notes lines joined with CR LF
};

struct ReportBar {
    std::int32_t label = 0;  // position from 1
    std::int32_t value = 0;
};

struct PartReport {
    std::vector<ReportRow> rows;
    std::int32_t total = 0;
    std::int32_t chapters = 0;
    std::int32_t averageSize = 0;
    std::vector<ReportBar> chapterLengths;      // Chapters that have Scenes only
    std::array<std::int32_t, 4> meanRatings{};  // over all Scenes of the Part
    std::array<std::int32_t, 5> warnings{};     // Chapters with each warning tag
};

struct ChapterReport {
    std::vector<ReportRow> rows;
    std::int32_t total = 0;
    std::int32_t scenes = 0;
    std::int32_t averageSize = 0;
    std::int32_t averageWpm = 0;
    std::int32_t averageMinutes = 0;
    std::vector<ReportBar> sceneLengths, wpm, minutes;
    std::array<std::int32_t, 4> meanRatings{};
};

// part must be a node of the outline (its children are taken as Chapters, theirs as Scenes).
PartReport ComputePartReport(const OutlineTree& outline, OutlineTree::Handle part, const TBigIniFile& projectFile);
ChapterReport ComputeChapterReport(const OutlineTree& outline, OutlineTree::Handle chapter,
                                   const TBigIniFile& projectFile);

}  // namespace penmoor
