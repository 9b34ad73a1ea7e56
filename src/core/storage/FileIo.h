#pragma once
// The one read path and the one write path for every file the program keeps.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace penmoor {

// The whole file as bytes, or nothing when no file of that name exists.
// Throws IoError when the file exists but cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// Replaces the file atomically: the bytes go to a temporary file in the same folder, which is
// flushed to disk and then renamed over the target. A failure leaves the former file untouched
// and throws IoError naming the file and the reason.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace penmoor
