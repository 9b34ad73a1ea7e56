#pragma once
// The exception every file operation of the core throws: it names the file and the reason.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace penmoor {

class IoError : public std::runtime_error {
  public:
    IoError(const std::filesystem::path& file, const std::string& reason)
        : std::runtime_error(reason + ": " + file.string()), file_(file), reason_(reason)
    {
    }

    const std::filesystem::path& File() const noexcept { return file_; }
    const std::string& Reason() const noexcept { return reason_; }

  private:
    std::filesystem::path file_;
    std::string reason_;
};

// A stored text that does not convert to the number it should hold.
class ConversionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace penmoor
