/*
 * Wraps the platform's file calls and turns each reported FileFailure into an IoError whose
 * message names the file and the step that failed. The read functions share ThrowReadFailure.
 * ReadFileInPieces words a missing file in its own way first. WriteFileAtomically tells a failed
 * replace apart from any other write failure.
 */
#include "core/storage/FileIo.h"

#include "core/platform/Files.h"
#include "core/storage/IoError.h"

#include <array>

namespace penmoor {
namespace {

std::string Reason(std::string_view what, const std::error_code& error)
{
    // Adds the system's text for the error in brackets, as in "Cannot open file (...)".
    return std::string(what) + " (" + error.message() + ")";
}

}  // namespace

namespace {

void ThrowReadFailure(const std::filesystem::path& file, const platform::FileFailure& failure, std::uint64_t maxBytes)
{
    switch (failure.step) {
    // Step::None returns without throwing, so callers go on only when no step failed.
    case platform::FileFailure::Step::None:
        return;
    case platform::FileFailure::Step::Open:
        throw IoError(file, Reason("Cannot open file", failure.error));
    case platform::FileFailure::Step::NotRegular:
        throw IoError(file, "Cannot read file (it is not a regular file but a pipe, device or socket)");
    case platform::FileFailure::Step::TooLarge:
        // The limit is shown in whole megabytes, rounded down by integer division.
        throw IoError(file, "Cannot read file (it is larger than " + std::to_string(maxBytes / kMegabyte) +
                                " MB, more than such a file ever holds)");
    // Any other step is a failure while reading; a folder opened as a file gets its own message.
    default:
        if (failure.error == std::errc::is_a_directory)
            throw IoError(file, "Cannot read file (it is a folder)");
        throw IoError(file, Reason("Cannot read file", failure.error));
    }
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::uint64_t maxBytes)
{
    platform::ReadResult read = platform::ReadFile(file, maxBytes);
    // The failure is checked before the bytes are moved out, so bytes are returned only when no
    // step failed.
    ThrowReadFailure(file, read.failure, maxBytes);
    return std::move(read.bytes);
}

std::optional<platform::FileStamp> ReadWholeFileInto(const std::filesystem::path& file, std::string& bytes,
                                                     std::uint64_t maxBytes)
{
    std::optional<platform::FileStamp> stamp;
    // The bytes go into the caller's buffer, and the stamp that the platform fills in is returned.
    ThrowReadFailure(file, platform::ReadFileInto(file, maxBytes, bytes, stamp), maxBytes);
    return stamp;
}

void ReadFileInPieces(const std::filesystem::path& file, const std::function<void(std::string_view)>& take)
{
    // On the stack, whose pages stay mapped from one call to the next: no fresh memory per file.
    // Pieces of 64 KB keep the system calls few and the buffer in the processor's cache.
    std::array<char, 64 * 1024> buffer;
    const platform::FileFailure failure = platform::ReadFileInPieces(file, buffer, take);
    // A missing file is reported here in its own words; every other failure goes on to
    // ThrowReadFailure.
    if (failure.step == platform::FileFailure::Step::Open && failure.error == std::errc::no_such_file_or_directory)
        throw IoError(file, "Cannot open file (there is no such file)");
    ThrowReadFailure(file, failure, 0);
}

std::optional<platform::FileStamp> ReadWholeFileInto(const std::filesystem::path& file, platform::LargeBytes& bytes,
                                                     std::uint64_t maxBytes)
{
    std::optional<platform::FileStamp> stamp;
    ThrowReadFailure(file, platform::ReadFileInto(file, maxBytes, bytes, stamp), maxBytes);
    return stamp;
}

void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes)
{
    const platform::FileFailure failure = platform::ReplaceFile(file, bytes);
    // A failure that tests false means the write went through.
    if (!failure)
        return;
    // The message tells a failed final replace apart from a failure at any earlier step.
    throw IoError(
        file, Reason(failure.step == platform::FileFailure::Step::Replace ? "Cannot replace file" : "Cannot write file",
                     failure.error));
}

}  // namespace penmoor
