#pragma once
// What a Scene's page stores, section by section ("Scene" + ID + suffix). Field names are the keys
// that store them, in the spelling written: WordCOunt and DAys are read by others as WordCount and
// Days, which is the same key because keys compare without regard to case.

#include "core/storage/TBigIniFile.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace penmoor {

struct SceneNodeData {
    static constexpr std::int32_t kRatingMax = 10;

    // Details
    std::int32_t WordCOunt = 0;  // words of the scene document when the page was last stored
    std::int32_t SceneType = 0;
    std::int32_t Importance = 0;
    std::int32_t SceneStatus = 0;
    std::string Viewpoint;
    std::string StartDate, EndDate, StartTime, EndTime;  // free text as typed
    std::int32_t RatingOne = 0, RatingTwo = 0, RatingThree = 0, RatingFour = 0;
    std::int32_t KPress = 0;
    // Threads: one mark per position in the project's thread list.
    std::vector<bool> Threads;
    // Numbered lists
    StringList Description;
    StringList CharsInScene;
    StringList LocationsInScene;
    StringList ItemsInScene;
    StringList SceneNotes;
    // Goals
    std::string Goal, Conflict, Outcome;
    // Timer, as the decimal texts the page holds
    std::string DAys = "0", Hours = "0", Minutes = "0", Seconds = "0";

    // Reads the scene's sections; missing keys give the defaults above. threadCount marks are read
    // (keys "0" to threadCount - 1). An empty stored viewpoint reads as defaultViewpoint.
    static SceneNodeData Read(const TBigIniFile& ini, std::int32_t nodeId, std::size_t threadCount,
                              std::string_view defaultViewpoint = {});
    // Writes every key, in the order the page stores them. Thread keys beyond Threads.size() that
    // an earlier, longer thread list left are kept.
    void Write(TBigIniFile& ini, std::int32_t nodeId) const;

    // The count a stored page carries: the words of the scene's text when its document was just
    // written with it; otherwise (a document left alone because it could not be read) the count
    // stored before, so that storing a page never loses it.
    void SetWordCount(const TBigIniFile& ini, std::int32_t nodeId, const std::optional<std::string>& writtenText);

    std::array<std::int32_t, 4> Ratings() const { return {RatingOne, RatingTwo, RatingThree, RatingFour}; }
    void SetRatings(const std::array<std::int32_t, 4>& ratings);

    bool operator==(const SceneNodeData&) const = default;
};

}  // namespace penmoor
