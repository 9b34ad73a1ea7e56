#pragma once
// File > Export > Export For Calibre ePub as one operation: the book page in the Export folder,
// then the e-book beside it.

#include "core/publish/BookExport.h"
#include "core/publish/EbookConversion.h"
#include "core/publish/EpubWriter.h"
#include "core/publish/PublishSource.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace penmoor {

struct BookOptions {
    EbookMode ebook = EbookMode::Auto;
    std::string toCalibre;                   // Paths/ToCalibre: the converter's folder, may be empty
    std::filesystem::path pictureConverter;  // turns pictures that are not PNG into PNG; may be empty
    std::string language = "en";             // the e-book's language tag
    std::int64_t modified = 0;               // the e-book's modification time, seconds since 1970
    std::function<void()> beforeConversion;  // the window shows that it is busy
};

enum class BookStatus {
    Written,
    NothingToExport,  // the outline is empty: nothing written
};

struct BookOutcome {
    BookStatus status = BookStatus::Written;
    std::filesystem::path page;
    std::filesystem::path epub;  // empty when no e-book was made
    EbookRoute route = EbookRoute::None;
    StringList notes;  // UTF-8: scenes converted only in part, pictures left out, a failed converter
};

// Throws IoError when the Export folder is missing or a file cannot be read or written, and
// std::runtime_error when calibre was asked for and cannot make the book.
BookOutcome PublishBook(const PublishSource& source, const BookOptions& options, const PublishProgress& progress = {});

// The e-book's metadata from the project header and the collected (tag-replaced) book.
EpubMetadata BookMetadata(const PublishSource& source, const Book& book, const BookOptions& options);

}  // namespace penmoor
