/*
 * Handles the update check's version decisions. IsVersionText accepts one to four decimal parts
 * separated by dots. LocalVersionText widens a build version to exactly four numbers.
 * JudgeVersionFile compares the received file's first line, as text, with that local text. Both
 * checking and widening use SplitDots, so they see the same parts.
 */
#include "core/periphery/VersionCheck.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace penmoor {
namespace {

constexpr std::size_t kMaxVersionLength = 64;
constexpr int kVersionParts = 4;

std::vector<std::string_view> SplitDots(std::string_view text)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        // A trailing dot or two dots together give an empty part, which IsNumber then rejects:
        // "1..2" splits into "1", "", "2".
        parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos)
            return parts;
        start = dot + 1;
    }
}

bool IsNumber(std::string_view part)
{
    // At most nine digits, so every accepted part fits an int when LocalVersionText parses it.
    return !part.empty() && part.size() <= 9 &&
           std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view FirstLine(std::string_view body)
{
    return body.substr(0, body.find_first_of("\r\n"));
}

}  // namespace

bool IsVersionText(std::string_view text)
{
    if (text.empty() || text.size() > kMaxVersionLength)
        return false;
    const auto parts = SplitDots(text);
    return parts.size() <= kVersionParts && std::all_of(parts.begin(), parts.end(), IsNumber);
}

std::string LocalVersionText(std::string_view buildVersion)
{
    if (!IsVersionText(buildVersion))
        return "0.0.0.0";
    auto parts = SplitDots(buildVersion);
    std::string text;
    for (int i = 0; i < kVersionParts; ++i) {
        int number = 0;
        if (i < static_cast<int>(parts.size()))
            std::from_chars(parts[i].data(), parts[i].data() + parts[i].size(), number);
        if (i > 0)
            text += '.';
        text += std::to_string(number);
    }
    return text;
}

VersionFileVerdict JudgeVersionFile(std::string_view body, std::string_view localVersion)
{
    VersionFileVerdict result;
    if (body.empty()) {
        result.siteVersion = std::string(localVersion);
        return result;
    }
    result.receivedText = std::string(body.substr(0, kShownBytes));
    // Cutting one byte past the limit keeps an over-long first line too long, so it fails
    // IsVersionText instead of being shortened into a valid version.
    result.siteVersion = std::string(FirstLine(body).substr(0, kMaxVersionLength + 1));
    if (!IsVersionText(result.siteVersion))
        result.verdict = VersionVerdict::NotAVersionFile;
    else if (result.siteVersion != localVersion)
        result.verdict = VersionVerdict::UpdateAvailable;
    return result;
}

}  // namespace penmoor
