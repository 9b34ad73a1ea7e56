#include "core/platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace penmoor::platform {
namespace {

std::error_code LastError()
{
    return {errno, std::system_category()};
}

FileFailure Failed(FileFailure::Step step, std::error_code error = LastError())
{
    return {step, error};
}

// Closes a descriptor on every path out of a scope.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    int Release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

  private:
    int fd_;
};

mode_t CurrentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Writes all the bytes, going on after interruptions.
bool WriteAll(int fd, std::string_view bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        written += static_cast<std::size_t>(put);
    }
    return true;
}

// Flushes the folder's entries, so that a rename in it survives a power cut. File systems that
// cannot flush a folder say so with EINVAL; the rename stands there as well as it can.
FileFailure SyncFolder(const std::filesystem::path& folder)
{
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0 || ::fsync(fd.Get()) == 0 || errno == EINVAL || errno == EROFS)
        return {};
    return Failed(FileFailure::Step::Replace);
}

FileStamp StampOfInfo(const struct stat& info)
{
    return FileStamp{static_cast<std::uintmax_t>(info.st_dev), static_cast<std::uintmax_t>(info.st_ino),
                     static_cast<std::uintmax_t>(info.st_size),
                     static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// O_NONBLOCK: opening a pipe without a writer must not wait for one. Nothing but a regular file is
// read, so the flag never matters for the reads themselves.
constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

// Looks at a file opened for reading before it is read: a folder fails as a read
// (errc::is_a_directory), anything else that is not a regular file as NotRegular.
FileFailure CheckRegularFile(int fd, struct stat& info)
{
    if (::fstat(fd, &info) != 0)
        return Failed(FileFailure::Step::Read);
    if (S_ISDIR(info.st_mode))
        return Failed(FileFailure::Step::Read, std::make_error_code(std::errc::is_a_directory));
    if (!S_ISREG(info.st_mode))
        return Failed(FileFailure::Step::NotRegular, std::make_error_code(std::errc::invalid_argument));
    return {};
}

// Reads the file of that name, in the folder open as folderFd (or AT_FDCWD), as ReadFileInto does.
// Buffer: std::string or LargeBytes.
template <class Buffer>
FileFailure ReadFileIntoAt(int folderFd, const char* name, std::uint64_t maxBytes, Buffer& bytes,
                           std::optional<FileStamp>& stamp)
{
    stamp.reset();
    Descriptor fd(::openat(folderFd, name, kReadFlags));
    const auto failed = [&bytes](FileFailure::Step step, std::error_code error = LastError()) {
        bytes.clear();
        return Failed(step, error);
    };
    if (fd.Get() < 0) {
        if (errno == ENOENT) {
            bytes.clear();
            return {};
        }
        return failed(FileFailure::Step::Open);
    }
    struct stat info {};
    if (const FileFailure notRegular = CheckRegularFile(fd.Get(), info)) {
        bytes.clear();
        return notRegular;
    }
    const auto tooLarge = [&failed] {
        return failed(FileFailure::Step::TooLarge, std::make_error_code(std::errc::file_too_large));
    };
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes)
        return tooLarge();

    // One byte more than the size, so that the read that finds the end needs no larger buffer. A
    // buffer left larger by an earlier file is used as it is: only growing it costs.
    if (bytes.size() < static_cast<std::size_t>(info.st_size) + 1)
        bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > maxBytes)
                return tooLarge();               // it grew past the limit while being read
            bytes.resize(bytes.size() + 65536);  // the file grew, or reports no size
        }
        const ssize_t got = ::read(fd.Get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return failed(FileFailure::Step::Read);
        }
        if (got == 0)
            break;
        const bool shortRead = static_cast<std::size_t>(got) < bytes.size() - filled;
        filled += static_cast<std::size_t>(got);
        // A regular file reads short only at its end: holding the size it had when opened, it is
        // whole without asking once more.
        if (shortRead && filled == static_cast<std::size_t>(info.st_size))
            break;
    }
    if (filled > maxBytes)
        return tooLarge();
    bytes.resize(filled);
    stamp = StampOfInfo(info);
    return {};
}

}  // namespace

FileFailure ReadFileInto(const std::filesystem::path& file, std::uint64_t maxBytes, std::string& bytes,
                         std::optional<FileStamp>& stamp)
{
    return ReadFileIntoAt(AT_FDCWD, file.c_str(), maxBytes, bytes, stamp);
}

FileFailure ReadFileInto(const std::filesystem::path& file, std::uint64_t maxBytes, LargeBytes& bytes,
                         std::optional<FileStamp>& stamp)
{
    return ReadFileIntoAt(AT_FDCWD, file.c_str(), maxBytes, bytes, stamp);
}

OpenFolder::OpenFolder(std::filesystem::path folder)
    : path_(std::move(folder)), fd_(::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
}

OpenFolder::~OpenFolder()
{
    if (fd_ >= 0)
        ::close(fd_);
}

FileFailure OpenFolder::ReadFileInto(const std::string& name, std::uint64_t maxBytes, std::string& bytes,
                                     std::optional<FileStamp>& stamp) const
{
    if (fd_ < 0)
        return platform::ReadFileInto(path_ / name, maxBytes, bytes, stamp);
    return ReadFileIntoAt(fd_, name.c_str(), maxBytes, bytes, stamp);
}

std::optional<FileStamp> OpenFolder::StampOf(const std::string& name) const
{
    if (fd_ < 0)
        return platform::StampOf(path_ / name);
    struct stat info {};
    if (::fstatat(fd_, name.c_str(), &info, 0) != 0)
        return std::nullopt;
    return StampOfInfo(info);
}

ReadResult ReadFile(const std::filesystem::path& file, std::uint64_t maxBytes)
{
    std::string bytes;
    std::optional<FileStamp> stamp;
    if (const FileFailure failure = ReadFileInto(file, maxBytes, bytes, stamp))
        return {std::nullopt, failure};
    if (!stamp)
        return {};
    return {std::move(bytes), {}};
}

FileFailure ReplaceFile(const std::filesystem::path& file, std::string_view bytes)
{
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();

    Descriptor fd(::mkstemp(temporary.data()));
    if (fd.Get() < 0)
        return Failed(FileFailure::Step::Write);

    auto fail = [&](FileFailure::Step step) {
        const std::error_code error = LastError();
        if (fd.Get() >= 0)
            ::close(fd.Release());
        ::unlink(temporary.c_str());
        return Failed(step, error);
    };

    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    struct stat former {};
    const mode_t mode = ::stat(file.c_str(), &former) == 0 ? (former.st_mode & 07777) : (0666 & ~CurrentUmask());
    if (::fchmod(fd.Get(), mode) != 0 || !WriteAll(fd.Get(), bytes) || ::fsync(fd.Get()) != 0)
        return fail(FileFailure::Step::Write);
    if (::close(fd.Release()) != 0)
        return fail(FileFailure::Step::Write);
    if (::rename(temporary.c_str(), file.c_str()) != 0)
        return fail(FileFailure::Step::Replace);
    return SyncFolder(folder);
}

std::optional<std::string> TemporaryTargetOf(std::string_view name)
{
    constexpr std::size_t kRandomPart = 6;  // mkstemp's XXXXXX
    if (name.size() < 1 + 1 + 1 + kRandomPart || name.front() != '.' || name[name.size() - kRandomPart - 1] != '.')
        return std::nullopt;
    const std::string_view random = name.substr(name.size() - kRandomPart);
    const bool alphanumeric = std::all_of(random.begin(), random.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
    if (!alphanumeric)
        return std::nullopt;
    return std::string(name.substr(1, name.size() - kRandomPart - 2));
}

FileFailure CreateFileExclusively(const std::filesystem::path& file, std::string_view bytes)
{
    Descriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.Get() < 0)
        return Failed(FileFailure::Step::Open);
    std::error_code error;
    if (!WriteAll(fd.Get(), bytes))
        error = LastError();
    if (::close(fd.Release()) != 0 && !error)
        error = LastError();
    if (error) {
        ::unlink(file.c_str());
        return Failed(FileFailure::Step::Write, error);
    }
    return {};
}

bool IsWritableFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    return !folder.empty() && std::filesystem::is_directory(folder, error) && ::access(folder.c_str(), W_OK) == 0;
}

bool IsExecutableFile(const std::filesystem::path& file)
{
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) && ::access(file.c_str(), X_OK) == 0;
}

std::optional<FileStamp> StampOf(const std::filesystem::path& file)
{
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return std::nullopt;
    return StampOfInfo(info);
}

FileFailure ReadFileInPieces(const std::filesystem::path& file, std::span<char> buffer,
                             const std::function<void(std::string_view)>& take)
{
    Descriptor fd(::open(file.c_str(), kReadFlags));
    if (fd.Get() < 0)
        return Failed(FileFailure::Step::Open);
    struct stat info {};
    if (const FileFailure notRegular = CheckRegularFile(fd.Get(), info))
        return notRegular;
    if (buffer.empty())
        return Failed(FileFailure::Step::Read, std::make_error_code(std::errc::invalid_argument));
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return Failed(FileFailure::Step::Read);
        }
        if (got == 0)
            return {};
        take(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    }
}

}  // namespace penmoor::platform
