/*
 * Keeps one parsed copy of the project file, keyed by path and stamp. Read and Write both go
 * through Current, which parses the file again when either changed or no stamp can be had.
 */
#include "core/project/ProjectFileImage.h"

namespace penmoor {

TBigIniFile& ProjectFileImage::Current(const std::filesystem::path& file)
{
    const std::optional<platform::FileStamp> stamp = platform::StampOf(file);
    if (!image_ || file != file_ || !stamp || stamp != stamp_) {
        image_.reset();
        image_ = std::make_unique<TBigIniFile>(file);
        file_ = file;
        stamp_ = stamp;
    }
    return *image_;
}

const TBigIniFile& ProjectFileImage::Read(const std::filesystem::path& file)
{
    return Current(file);
}

void ProjectFileImage::Write(const std::filesystem::path& file, const std::function<void(TBigIniFile&)>& change)
{
    TBigIniFile& image = Current(file);
    try {
        change(image);
        image.UpdateFile();
    } catch (...) {
        Forget();
        throw;
    }
    // Restamped after the write, so this process's own write does not force a reread.
    stamp_ = platform::StampOf(file);
}

void ProjectFileImage::Forget()
{
    image_.reset();
    file_.clear();
    stamp_.reset();
}

}  // namespace penmoor
