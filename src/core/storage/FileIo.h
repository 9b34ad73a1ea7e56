#pragma once
// The one read path and the one write path for every file the program keeps.

#include "core/platform/Files.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace penmoor {

// How much a reader takes, by what it reads. Far above what a sound file holds, low enough that a
// link to a device or a runaway file ends with a message instead of eating the memory.
inline constexpr std::uint64_t kMegabyte = 1024 * 1024;
inline constexpr std::uint64_t kSettingsReadLimit = 512 * kMegabyte;  // project, notes, settings files
inline constexpr std::uint64_t kDocumentReadLimit = 256 * kMegabyte;  // scene documents, imported RTF
inline constexpr std::uint64_t kPictureReadLimit = 48 * kMegabyte;    // covers and pictures

// The whole file as bytes, or nothing when no file of that name exists. Only a regular file (links
// followed) of at most maxBytes is read: a pipe, device or larger file throws IoError saying so,
// without waiting on it. Throws IoError when the file exists but cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file,
                                         std::uint64_t maxBytes = kSettingsReadLimit);

// As ReadWholeFile, into bytes, whose memory the next call uses again (a reader of many files
// allocates once); gives the stamp of the file read, or nothing when no file of that name exists.
std::optional<platform::FileStamp> ReadWholeFileInto(const std::filesystem::path& file, std::string& bytes,
                                                     std::uint64_t maxBytes = kSettingsReadLimit);
// As ReadWholeFileInto, into a buffer that is not cleared first and, when large, sits in big pages.
std::optional<platform::FileStamp> ReadWholeFileInto(const std::filesystem::path& file, platform::LargeBytes& bytes,
                                                     std::uint64_t maxBytes = kSettingsReadLimit);

// Reads a regular file (links followed) from its start to its end in pieces of up to 64 KB,
// handing each to `take`, so that reading costs the same small memory whatever the file's size.
// Throws IoError when the file is missing, is no regular file or cannot be read.
void ReadFileInPieces(const std::filesystem::path& file, const std::function<void(std::string_view)>& take);

// Replaces the file atomically: the bytes go to a temporary file in the same folder, which is
// flushed to disk and then renamed over the target. A failure leaves the former file untouched
// and throws IoError naming the file and the reason.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace penmoor
