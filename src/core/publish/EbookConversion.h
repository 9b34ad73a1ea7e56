#pragma once
// The e-book made from the book page: calibre's ebook-convert when it is configured or installed,
// otherwise the program's own EPUB writer, so that a book can always be made. Next to the page a
// small side file holds the book's metadata for outside tools.

#include "core/storage/TProjectFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace penmoor {

enum class EbookMode {
    Auto,     // calibre when the author set its folder (ToCalibre), else the built-in writer
    Builtin,  // the built-in writer
    Calibre,  // calibre only
    None,     // the page only
};

enum class EbookRoute { None, Calibre, Builtin };

// The page's name with its extension replaced by ".epub" and by ".covert".
std::filesystem::path EpubFileFor(const std::filesystem::path& page);
std::filesystem::path SideFileFor(const std::filesystem::path& page);

// The description list as one text: each line followed by CR LF, then every LF a blank.
std::string DescriptionText(const TProjectFile& header);

// Writes section Desc of the side file: File, Author, Site, Cover, Summary, each cut to 255
// characters. Throws IoError.
void WriteSideFile(const std::filesystem::path& page, const TProjectFile& header);

// ebook-convert and its arguments: the page, the e-book, the metadata options, then the options
// that make the book EPUB 3 and valid. Values are separate arguments, so no value can change the
// command.
struct ProgramCall {
    std::filesystem::path program;
    std::vector<std::string> arguments;  // UTF-8
};
ProgramCall CalibreCall(const std::filesystem::path& program, const std::filesystem::path& page,
                        const std::filesystem::path& epub, const TProjectFile& header);

// The converter in the ToCalibre folder when it is there, else ebook-convert on PATH.
std::optional<std::filesystem::path> FindEbookConvert(std::string_view toCalibre);

// A program by name on PATH (an executable regular file).
std::optional<std::filesystem::path> FindProgramOnPath(std::string_view name);

struct CalibreResult {
    bool ok = false;
    std::string message;  // when not ok: what went wrong, with the end of the converter's output
};

// Runs the call, which writes the e-book to a temporary name in its folder; on success the file
// replaces the e-book, so a failed conversion never leaves a half-written or stale book behind. A
// page whose name is not plain ASCII without blanks is handed over as a temporary copy under a
// plain name (calibre carries the name into the book).
CalibreResult RunCalibre(const std::filesystem::path& program, const std::filesystem::path& page,
                         const std::filesystem::path& epub, const TProjectFile& header);

}  // namespace penmoor
