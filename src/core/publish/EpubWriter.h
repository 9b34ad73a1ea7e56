#pragma once
// The program's own e-book writer: an EPUB 3 book, with the EPUB 2 table of contents as well so
// that older reading systems find their way, made from the collected Book.
//
// Layout: "mimetype" (first, stored), META-INF/container.xml, and in OEBPS/ the package
// document, the navigation document, toc.ncx, the style sheet, a cover page when there is a
// cover, a title page, one XHTML file per Part (its Chapters are entries of the table of
// contents) and the pictures the scenes show.

#include "core/publish/BookExport.h"

#include <filesystem>
#include <string>

namespace penmoor {

// Plain UTF-8 texts (not escaped).
struct EpubMetadata {
    std::string title;
    std::string author;
    std::string description;
    std::string publisher;
    std::string language = "en";  // a language tag; a malformed one is replaced by "en"
    std::string identifier;       // stable across exports of one book, e.g. "urn:uuid:..."
    std::string modified;         // "2024-05-01T12:00:00Z"
    std::filesystem::path cover;  // a PNG, JPEG or GIF picture; empty for none
};

struct EpubOutcome {
    StringList notes;  // what was left out and why (a cover or picture that is missing or unknown)
};

// The book as EPUB bytes. Pictures are read from the picture folder.
std::string EpubBytes(const Book& book, const EpubMetadata& metadata, const std::filesystem::path& pictureFolder,
                      EpubOutcome* outcome = nullptr);

// Writes the EPUB atomically. Throws IoError.
EpubOutcome WriteEpub(const Book& book, const EpubMetadata& metadata, const std::filesystem::path& pictureFolder,
                      const std::filesystem::path& file);

// "urn:uuid:" and a UUID made from the given texts: the same texts give the same identifier.
std::string StableBookIdentifier(std::string_view seed);

// The time as "YYYY-MM-DDThh:mm:ssZ" (UTC).
std::string EpubTimestamp(std::int64_t secondsSinceEpoch);

}  // namespace penmoor
