#pragma once
// The operating system's file calls that the standard library does not offer: reading a whole
// file in one go, replacing a file atomically, creating a file exclusively, and the few facts
// about a file that other code asks for. Failures come back as values naming the step and the
// system's reason; the callers word the messages.

#include "core/platform/LargeBlocks.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace penmoor::platform {

struct FileFailure {
    enum class Step {
        None,        // no failure
        Open,        // the file could not be opened or created
        Read,        // it could not be read (errc::is_a_directory for a folder)
        NotRegular,  // it is a pipe, a device or a socket (or a link to one): never read
        TooLarge,    // it holds more bytes than the reader takes
        Write,       // its bytes could not be written or flushed
        Replace,     // the written file could not take the place of the old one
    };
    Step step = Step::None;
    std::error_code error;

    explicit operator bool() const noexcept { return step != Step::None; }
};

struct ReadResult {
    std::optional<std::string> bytes;  // nothing when there is no such file, or on failure
    FileFailure failure;
};

// The whole file as bytes, when it is a regular file (links followed) of at most maxBytes. A
// missing file is no failure: it gives no bytes. A pipe or device is never waited on.
ReadResult ReadFile(const std::filesystem::path& file, std::uint64_t maxBytes);

// Writes the bytes to a temporary file in the same folder, flushes it to disk, renames it over
// the file and flushes the folder, so that the new name survives a power cut. The replaced file's
// permissions are kept (a new file gets the usual ones). On failure before the rename the former
// file is untouched and no temporary file is left; a folder that fails to flush after the rename
// (an I/O error) is reported at Replace, the new bytes being in place but perhaps not yet on disk.
FileFailure ReplaceFile(const std::filesystem::path& file, std::string_view bytes);

// When name is the shape of the temporary file ReplaceFile makes for a file ("." + target name +
// "." + six letters or digits), the target's name; otherwise nothing.
std::optional<std::string> TemporaryTargetOf(std::string_view name);

// Creates the file holding the bytes, only when no file of that name exists: otherwise fails at
// Open with errc::file_exists. A file that could not be written whole is removed again.
FileFailure CreateFileExclusively(const std::filesystem::path& file, std::string_view bytes);

// A folder this process may create files in.
bool IsWritableFolder(const std::filesystem::path& folder);

// A file this process may run.
bool IsExecutableFile(const std::filesystem::path& file);

// What tells one state of a file from another without reading it.
struct FileStamp {
    std::uintmax_t device = 0, inode = 0, size = 0;
    std::int64_t modified = 0;  // nanoseconds
    bool operator==(const FileStamp&) const = default;
};

// Nothing when the file cannot be looked at (it is missing, say).
std::optional<FileStamp> StampOf(const std::filesystem::path& file);

// As ReadFile, into bytes, whose memory is used again (a reader of many files allocates once),
// and with the stamp of the file that was read. No stamp and no failure: there is no such file.
FileFailure ReadFileInto(const std::filesystem::path& file, std::uint64_t maxBytes, std::string& bytes,
                         std::optional<FileStamp>& stamp);
// As ReadFileInto, into a buffer that is not cleared before the read: for files that may be large.
FileFailure ReadFileInto(const std::filesystem::path& file, std::uint64_t maxBytes, LargeBytes& bytes,
                         std::optional<FileStamp>& stamp);

// Reads a regular file (links followed) from its start to its end through the buffer, handing
// each piece to `take` as it comes: a file of any size is read in the buffer's memory, with no
// fresh memory per file. A missing file fails at Open; a pipe or device is never waited on.
FileFailure ReadFileInPieces(const std::filesystem::path& file, std::span<char> buffer,
                             const std::function<void(std::string_view)>& take);

// A folder opened once, whose files are then read and looked at by name alone: the folder's path
// is not looked up again for each. When the folder cannot be opened, its path is used instead, so
// every call behaves as the one of the same name above on path / name.
class OpenFolder {
  public:
    explicit OpenFolder(std::filesystem::path folder);
    ~OpenFolder();
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    FileFailure ReadFileInto(const std::string& name, std::uint64_t maxBytes, std::string& bytes,
                             std::optional<FileStamp>& stamp) const;
    std::optional<FileStamp> StampOf(const std::string& name) const;
    const std::filesystem::path& Path() const noexcept { return path_; }

  private:
    std::filesystem::path path_;
    int fd_ = -1;
};

}  // namespace penmoor::platform
