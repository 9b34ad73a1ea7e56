/*
 * Builds the Part and Chapter reports from the outline's shape and the values stored in the
 * project file. The Part report goes over the Part's children as Chapters and their children as
 * Scenes, summing each Scene's WordCount and ratings from its details section. The Chapter report
 * reads, per Scene, the word count, the timer, the notes and the ratings. Sums are kept in int64
 * and cast to int32 at the end. Averages use integer division and drop the remainder.
 */
#include "core/outline/NodeReports.h"

#include "core/outline/ChapterNodeData.h"
#include "core/outline/NodeSections.h"
#include "core/text/IntegerText.h"

namespace penmoor {
namespace {

// Index r here is the index into meanRatings.
constexpr std::array<std::string_view, 4> kRatingKeys = {"RatingOne", "RatingTwo", "RatingThree", "RatingFour"};

std::string JoinLines(const StringList& lines)
{
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The separator goes only between lines: {"a", "b"} gives "a\r\nb", and an empty list
        // gives "".
        if (i > 0)
            joined += "\r\n";
        joined += lines[i];
    }
    return joined;
}

ReportRow RowOf(const OutlineTree::Node& node, std::size_t position, std::int32_t icon)
{
    ReportRow row;
    // Example: the third child (position 2) named Storm gives "3) Storm".
    row.caption = std::to_string(position + 1) + ") " + node.Text;
    row.nodeId = node.NodeId;
    row.iconIndex = icon;
    return row;
}

}  // namespace

PartReport ComputePartReport(const OutlineTree& outline, OutlineTree::Handle part, const TBigIniFile& projectFile)
{
    PartReport report;
    std::int64_t total = 0;
    std::array<std::int64_t, 4> ratingSums{};
    std::int32_t scenesCounted = 0;
    const auto& chapters = outline.ChildrenOf(part);
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        const auto& chapter = outline.At(chapters[i]);
        ++report.chapters;
        ReportRow row = RowOf(chapter, i, 1);
        const std::string section = NodeSectionName(NodeKind::Chapter, chapter.NodeId);
        // Warning tags are counted for every Chapter, including one with no Scenes.
        for (std::size_t w = 0; w < ChapterNodeData::kWarningKeys.size(); ++w)
            if (projectFile.ReadBool(section, ChapterNodeData::kWarningKeys[w], false))
                ++report.warnings[w];
        // A Chapter with no Scenes adds no bar and no words, but it still counts in
        // report.chapters and so in the averageSize divisor.
        if (!chapter.Children.empty()) {
            std::int64_t words = 0;
            for (const OutlineTree::Handle scene : chapter.Children) {
                const std::string details =
                    NodeSectionName(NodeKind::Scene, outline.At(scene).NodeId, node_suffix::kDetails);
                words += projectFile.ReadInteger(details, "WordCount", 0);
                for (std::size_t r = 0; r < kRatingKeys.size(); ++r)
                    ratingSums[r] += projectFile.ReadInteger(details, kRatingKeys[r], 0);
                // Ratings are averaged over every Scene of the Part, not per Chapter.
                ++scenesCounted;
            }
            row.hasCells = true;
            row.words = static_cast<std::int32_t>(words);
            row.wordCount = text::GroupThousands(words);
            StringList notes;
            projectFile.ReadNumberedList(NodeSectionName(NodeKind::Chapter, chapter.NodeId, node_suffix::kNotes), notes,
                                         " ");
            row.notes = JoinLines(notes);
            // The bar keeps the Chapter's own position, so an empty second Chapter leaves labels 1
            // and 3.
            report.chapterLengths.push_back({static_cast<std::int32_t>(i + 1), row.words});
            total += words;
        }
        report.rows.push_back(std::move(row));
    }
    report.total = static_cast<std::int32_t>(total);
    // Example: Chapters of 1001 words and of no Scenes give a total of 1001 and an averageSize of
    // 1001 / 2 = 500.
    report.averageSize = report.chapters > 0 ? static_cast<std::int32_t>(total / report.chapters) : 0;
    // With no Scenes the mean ratings stay 0 and no division by zero happens.
    if (scenesCounted > 0)
        for (std::size_t r = 0; r < ratingSums.size(); ++r)
            report.meanRatings[r] = static_cast<std::int32_t>(ratingSums[r] / scenesCounted);
    return report;
}

ChapterReport ComputeChapterReport(const OutlineTree& outline, OutlineTree::Handle chapter,
                                   const TBigIniFile& projectFile)
{
    ChapterReport report;
    std::int64_t total = 0, wpmSum = 0, minutesSum = 0;
    std::array<std::int64_t, 4> ratingSums{};
    const auto& scenes = outline.ChildrenOf(chapter);
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const auto& scene = outline.At(scenes[i]);
        const auto label = static_cast<std::int32_t>(i + 1);
        ++report.scenes;
        ReportRow row = RowOf(scene, i, 3);
        const std::string details = NodeSectionName(NodeKind::Scene, scene.NodeId, node_suffix::kDetails);
        const std::string timer = NodeSectionName(NodeKind::Scene, scene.NodeId, node_suffix::kTimer);
        row.hasCells = true;
        row.words = projectFile.ReadInteger(details, "WordCount", 0);
        row.wordCount = text::GroupThousands(row.words);
        total += row.words;
        report.sceneLengths.push_back({label, row.words});

        // Example: 1 day, 2 hours, 30 minutes gives (24 + 2) * 60 + 30 = 1590. The first factor is
        // widened to int64 before the products are taken.
        const std::int64_t minutes = (static_cast<std::int64_t>(projectFile.ReadInteger(timer, "Days", 0)) * 24 +
                                      projectFile.ReadInteger(timer, "Hours", 0)) *
                                         60 +
                                     projectFile.ReadInteger(timer, "Minutes", 0);
        report.minutes.push_back({label, static_cast<std::int32_t>(minutes)});
        // A Scene with under one minute gets 0 rather than a division by zero. Otherwise the
        // result is truncated: 3000 words in 120 minutes gives 25.
        const std::int64_t wpm = minutes < 1 ? 0 : row.words / minutes;
        // averageWpm is the mean of the per-Scene rates, not total words over total minutes: 100
        // words in 10 minutes and 100 in 0 give (10 + 0) / 2 = 5.
        wpmSum += wpm;
        minutesSum += minutes;
        report.wpm.push_back({label, static_cast<std::int32_t>(wpm)});

        StringList notes;
        projectFile.ReadNumberedList(NodeSectionName(NodeKind::Scene, scene.NodeId, node_suffix::kSceneNotes), notes,
                                     "");
        row.notes = JoinLines(notes);
        for (std::size_t r = 0; r < kRatingKeys.size(); ++r)
            ratingSums[r] += projectFile.ReadInteger(details, kRatingKeys[r], 0);
        report.rows.push_back(std::move(row));
    }
    report.total = static_cast<std::int32_t>(total);
    // With no Scenes every total and average stays 0.
    if (report.scenes > 0) {
        report.averageSize = static_cast<std::int32_t>(total / report.scenes);
        report.averageWpm = static_cast<std::int32_t>(wpmSum / report.scenes);
        report.averageMinutes = static_cast<std::int32_t>(minutesSum / report.scenes);
        for (std::size_t r = 0; r < ratingSums.size(); ++r)
            report.meanRatings[r] = static_cast<std::int32_t>(ratingSums[r] / report.scenes);
    }
    return report;
}

}  // namespace penmoor
