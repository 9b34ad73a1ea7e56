#pragma once
// The project file as last read or written through here, kept so that showing and storing pages
// does not read the whole file each time. It is read again whenever the file on disk changed
// since (another writer, a save): a file is always replaced whole, so its stamp (inode, size,
// time) tells.

#include "core/platform/Files.h"
#include "core/storage/TBigIniFile.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace penmoor {

class ProjectFileImage {
  public:
    // The file's image: the one kept when the file has not changed since, else read now.
    // Throws IoError as reading the file does.
    const TBigIniFile& Read(const std::filesystem::path& file);
    // Changes the image and writes the file. When the write fails the image is forgotten (the next
    // Read takes the file as it is) and the error goes on.
    void Write(const std::filesystem::path& file, const std::function<void(TBigIniFile&)>& change);
    void Forget();

  private:
    TBigIniFile& Current(const std::filesystem::path& file);

    std::unique_ptr<TBigIniFile> image_;
    std::filesystem::path file_;
    std::optional<platform::FileStamp> stamp_;
};

}  // namespace penmoor
