#pragma once
// Boilerplates: whole RTF documents kept in the settings home's Boilerplates folder, one file per
// passage (name + ".rtf"), that the author drops into a scene. Prompt markers in them, written
// @[Hero's name]@, are answered one by one as the passage goes in.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace penmoor {

std::filesystem::path BoilerplateFolder(const std::filesystem::path& settingsHome);

// Saves the passage as the folder + name + ".rtf" (the name made safe as a file name), replacing
// a passage of that name, and makes the folder when it is missing. Nothing is saved for an empty
// name. Returns the file written; throws IoError.
std::optional<std::filesystem::path> SaveBoilerplate(const std::filesystem::path& folder, std::string_view name,
                                                     std::string_view rtf);

// The names (without ".rtf") of the passages in the folder, sorted without regard
// to case; none when the folder is missing.
std::vector<std::string> ListBoilerplates(const std::filesystem::path& folder);

// Asks for one marker's answer; nothing (or an empty answer) leaves that marker as it is.
using MarkerQuestion = std::function<std::optional<std::string>(std::string_view prompt)>;

// Answers the markers from the first to the last: each marker's prompt is asked once, and its
// answer replaces every marker with that prompt (letter case aside). A marker answered with
// nothing, or one without its closing "]@", stays and the next one is asked; text put in by an
// answer is not searched for markers, so the asking always ends.
std::string AnswerMarkers(std::string text, const MarkerQuestion& ask);

// An answer (UTF-8) as RTF text: braces and backslashes escaped, line breaks as \line, every
// character beyond ASCII as \uN?, so an answer can neither break the document nor add commands.
std::string RtfTextOfAnswer(std::string_view utf8);

}  // namespace penmoor
