/*
 * Reads and writes a Scene's page, spread over sections named Scene plus node ID plus suffix:
 * Details holds counts, kinds, viewpoint, dates, times and ratings; Threads holds one flag per
 * thread; Description and the in-scene lists are numbered lists; Goals and Timer hold their own
 * strings. Read gives every field a default when its key is missing. The four ratings pass through
 * an array, via SetRatings and Ratings, so reading and writing share kRatingKeys. SetWordCount
 * takes the count from the written text when there is some, or else from the stored value.
 */
#include "core/outline/SceneNodeData.h"

#include "core/editor/WordCount.h"
#include "core/outline/NodeSections.h"

#include <algorithm>
#include <limits>

namespace penmoor {
namespace {

// Index i is the key of rating i, in the order SetRatings assigns them.
constexpr std::array<std::string_view, 4> kRatingKeys = {"RatingOne", "RatingTwo", "RatingThree", "RatingFour"};

// A Scene has no unsuffixed section, so every scene section name carries a suffix.
std::string Section(std::int32_t nodeId, std::string_view suffix)
{
    return NodeSectionName(NodeKind::Scene, nodeId, suffix);
}

}  // namespace

SceneNodeData SceneNodeData::Read(const TBigIniFile& ini, std::int32_t nodeId, std::size_t threadCount,
                                  std::string_view defaultViewpoint)
{
    SceneNodeData data;
    const std::string details = Section(nodeId, node_suffix::kDetails);
    data.WordCOunt = ini.ReadInteger(details, "WordCount", 0);
    data.KPress = ini.ReadInteger(details, "KPress", 0);
    data.SceneType = ini.ReadInteger(details, "SceneType", 0);
    data.Importance = ini.ReadInteger(details, "Importance", 0);
    data.SceneStatus = ini.ReadInteger(details, "SceneStatus", 0);
    data.Viewpoint = ini.ReadString(details, "Viewpoint", "");
    // An empty or missing viewpoint takes the caller's default.
    if (data.Viewpoint.empty())
        data.Viewpoint = defaultViewpoint;

    const std::string threads = Section(nodeId, node_suffix::kThreads);
    // Exactly threadCount flags, keyed "0", "1" and so on; a missing key reads false, and keys at
    // threadCount or above are not read.
    data.Threads.resize(threadCount);
    for (std::size_t i = 0; i < threadCount; ++i)
        data.Threads[i] = ini.ReadBool(threads, std::to_string(i), false);

    data.StartDate = ini.ReadString(details, "StartDate", "");
    data.EndDate = ini.ReadString(details, "EndDate", "");
    data.StartTime = ini.ReadString(details, "StartTime", "");
    data.EndTime = ini.ReadString(details, "EndTime", "");
    // Read into an array first, so SetRatings assigns all four in one place.
    std::array<std::int32_t, 4> ratings{};
    for (std::size_t i = 0; i < ratings.size(); ++i)
        ratings[i] = ini.ReadInteger(details, kRatingKeys[i], 0);
    data.SetRatings(ratings);

    ini.ReadNumberedList(Section(nodeId, node_suffix::kDescription), data.Description, "");
    ini.ReadNumberedList(Section(nodeId, node_suffix::kCharsInScene), data.CharsInScene, "");
    ini.ReadNumberedList(Section(nodeId, node_suffix::kLocationsInScene), data.LocationsInScene, "");
    ini.ReadNumberedList(Section(nodeId, node_suffix::kItemsInScene), data.ItemsInScene, "");
    ini.ReadNumberedList(Section(nodeId, node_suffix::kSceneNotes), data.SceneNotes, "");

    const std::string goals = Section(nodeId, node_suffix::kGoals);
    data.Goal = ini.ReadString(goals, "Goal", "");
    data.Conflict = ini.ReadString(goals, "Conflict", "");
    data.Outcome = ini.ReadString(goals, "Outcome", "");

    const std::string timer = Section(nodeId, node_suffix::kTimer);
    // Timer parts default to the text "0", not to empty, when their keys are missing.
    data.DAys = ini.ReadString(timer, "Days", "0");
    data.Hours = ini.ReadString(timer, "Hours", "0");
    data.Minutes = ini.ReadString(timer, "Minutes", "0");
    data.Seconds = ini.ReadString(timer, "Seconds", "0");
    return data;
}

void SceneNodeData::Write(TBigIniFile& ini, std::int32_t nodeId) const
{
    const std::string details = Section(nodeId, node_suffix::kDetails);
    ini.WriteInteger(details, "WordCOunt", WordCOunt);
    ini.WriteInteger(details, "SceneType", SceneType);
    ini.WriteInteger(details, "Importance", Importance);
    ini.WriteInteger(details, "SceneStatus", SceneStatus);
    ini.WriteString(details, "Viewpoint", Viewpoint);

    const std::string threads = Section(nodeId, node_suffix::kThreads);
    // Only as many flags as Threads holds are written; keys at higher indexes are not written
    // here.
    for (std::size_t i = 0; i < Threads.size(); ++i)
        ini.WriteBool(threads, std::to_string(i), Threads[i]);

    ini.WriteString(details, "StartDate", StartDate);
    ini.WriteString(details, "EndDate", EndDate);
    ini.WriteString(details, "StartTime", StartTime);
    ini.WriteString(details, "EndTime", EndTime);
    // Ratings() supplies the four values, written by index under kRatingKeys.
    const auto ratings = Ratings();
    for (std::size_t i = 0; i < ratings.size(); ++i)
        ini.WriteInteger(details, kRatingKeys[i], ratings[i]);

    ini.WriteNumberedList(Section(nodeId, node_suffix::kDescription), Description);
    ini.WriteNumberedList(Section(nodeId, node_suffix::kCharsInScene), CharsInScene);
    ini.WriteNumberedList(Section(nodeId, node_suffix::kLocationsInScene), LocationsInScene);
    ini.WriteNumberedList(Section(nodeId, node_suffix::kItemsInScene), ItemsInScene);
    ini.WriteNumberedList(Section(nodeId, node_suffix::kSceneNotes), SceneNotes);

    const std::string goals = Section(nodeId, node_suffix::kGoals);
    ini.WriteString(goals, "Goal", Goal);
    ini.WriteString(goals, "Conflict", Conflict);
    ini.WriteString(goals, "Outcome", Outcome);

    const std::string timer = Section(nodeId, node_suffix::kTimer);
    ini.WriteString(timer, "DAys", DAys);
    ini.WriteString(timer, "Hours", Hours);
    ini.WriteString(timer, "Minutes", Minutes);
    ini.WriteString(timer, "Seconds", Seconds);

    ini.WriteInteger(details, "KPress", KPress);
}

void SceneNodeData::SetRatings(const std::array<std::int32_t, 4>& ratings)
{
    RatingOne = ratings[0];
    RatingTwo = ratings[1];
    RatingThree = ratings[2];
    RatingFour = ratings[3];
}

void SceneNodeData::SetWordCount(const TBigIniFile& ini, std::int32_t nodeId,
                                 const std::optional<std::string>& writtenText)
{
    // Without text, the count falls back to the value stored in the Details section.
    if (!writtenText) {
        WordCOunt = ini.ReadInteger(Section(nodeId, node_suffix::kDetails), "WordCount", 0);
        return;
    }
    constexpr std::size_t kMost = std::numeric_limits<std::int32_t>::max();
    // A count above the int32 maximum is clamped to it before the cast, so it never wraps
    // negative.
    WordCOunt = static_cast<std::int32_t>(std::min(CountWords(*writtenText), kMost));
}

}  // namespace penmoor
