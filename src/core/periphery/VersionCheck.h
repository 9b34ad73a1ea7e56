#pragma once
// The update check's decisions: the program's own version in four numbers, and what a version
// file from the product's site says about it. The first line of the file is the site's version,
// compared as text: any difference, an older site version included, is offered as an update.

#include <cstddef>
#include <string>
#include <string_view>

namespace penmoor {

// The build's version ("1.2.3", "1.2.3.4") written as four numbers, missing ones as 0:
// "1.2.3.0". "0.0.0.0" when it is not a version.
std::string LocalVersionText(std::string_view buildVersion);

// Whether the text is a version: one to four decimal numbers separated by dots.
bool IsVersionText(std::string_view text);

enum class VersionVerdict {
    UpToDate,         // the site names this version, or sent nothing
    UpdateAvailable,  // the site names another version
    NotAVersionFile,  // the answer's first line is not a version (an error page, a binary file)
};

struct VersionFileVerdict {
    VersionVerdict verdict = VersionVerdict::UpToDate;
    std::string siteVersion;   // the first line; the local version when nothing was received
    std::string receivedText;  // what was received, at most kShownBytes of it, for showing
};

// So much of a version file is shown; the rest is never needed.
inline constexpr std::size_t kShownBytes = 4096;

VersionFileVerdict JudgeVersionFile(std::string_view body, std::string_view localVersion);

}  // namespace penmoor
