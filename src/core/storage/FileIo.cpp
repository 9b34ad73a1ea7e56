#include "core/storage/FileIo.h"

#include "core/storage/IoError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace penmoor {
namespace {

std::string ErrnoText(int error)
{
    return std::strerror(error);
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

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file)
{
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        throw IoError(file, "Cannot open file (" + ErrnoText(errno) + ")");
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0)
        throw IoError(file, "Cannot read file (" + ErrnoText(errno) + ")");
    if (S_ISDIR(info.st_mode))
        throw IoError(file, "Cannot read file (it is a folder)");

    // One byte more than the size, so that the read that finds the end needs no larger buffer.
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(bytes.size() + 65536);  // the file grew, or reports no size
        const ssize_t got = ::read(fd.Get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw IoError(file, "Cannot read file (" + ErrnoText(errno) + ")");
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes)
{
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();

    Descriptor fd(::mkstemp(temporary.data()));
    if (fd.Get() < 0)
        throw IoError(file, "Cannot write file (" + ErrnoText(errno) + ")");

    auto fail = [&](const std::string& what) {
        const int error = errno;
        ::close(fd.Release());
        ::unlink(temporary.c_str());
        throw IoError(file, what + " (" + ErrnoText(error) + ")");
    };

    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    struct stat former {};
    const mode_t mode = ::stat(file.c_str(), &former) == 0 ? (former.st_mode & 07777) : (0666 & ~CurrentUmask());
    if (::fchmod(fd.Get(), mode) != 0)
        fail("Cannot write file");

    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t put = ::write(fd.Get(), bytes.data() + written, bytes.size() - written);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            fail("Cannot write file");
        }
        written += static_cast<std::size_t>(put);
    }
    if (::fsync(fd.Get()) != 0)
        fail("Cannot write file");
    if (::close(fd.Release()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw IoError(file, "Cannot write file (" + ErrnoText(error) + ")");
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw IoError(file, "Cannot replace file (" + ErrnoText(error) + ")");
    }
}

}  // namespace penmoor
