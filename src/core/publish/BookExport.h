#pragma once
// The whole book as one XHTML page: a fixed head with its style sheet, a heading per Part and per
// Chapter, and every Scene converted from its RTF document, each followed by a rule.
//
// The book is first collected as a Book (headings and scene HTML, already escaped UTF-8), so
// that the page and the e-book are made from the same text:
//
//   Book book = CollectBook(source, options, progress);
//   ApplyTemplateTags(book, source.LoadTags());
//   WriteFileAtomically(BookPageFileName(...), BookPageText(book));

#include "core/publish/PublishSource.h"
#include "core/publish/TemplateTags.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace penmoor {

struct BookScene {
    std::int32_t nodeId = 0;
    std::string html;  // the scene's paragraphs as the RTF-to-HTML converter gives them
};

struct BookChapter {
    std::int32_t nodeId = 0;
    std::string heading;  // the name, and " - " with the warning tags when there are tags
    std::vector<BookScene> scenes;
};

struct BookPart {
    std::int32_t nodeId = 0;
    std::string heading;
    std::vector<BookChapter> chapters;
};

// Every text is UTF-8 HTML: names and header fields are escaped, scene HTML is as converted.
struct Book {
    std::string title;
    std::string author;
    std::vector<BookPart> parts;
    std::int32_t pictureCount = 0;  // pictures written, named img0.png, img1.png, ... across the book
    StringList warnings;            // scenes that could be converted only in part (UTF-8)
};

struct BookCollectOptions {
    std::filesystem::path pictureFolder;     // where pictures go; the Export folder
    std::filesystem::path pictureConverter;  // turns pictures that are not PNG into PNG; may be empty
};

// Visits every outline node in tree order (progress once per node); Parts, with their Chapters
// and Scenes, make the book. A missing scene document gives an empty scene. Throws IoError when a
// scene document exists but cannot be read.
Book CollectBook(const PublishSource& source, const BookCollectOptions& options, const PublishProgress& progress = {});

void ApplyTemplateTags(Book& book, const TemplateTags& tags);

// The ten replacements made in a scene document before it is converted: the typographic quote
// words and the ellipsis escape, first with their delimiting blank and then without, matching case.
// An escaped backslash ("\\rquote" is the text \rquote) is left alone. In a document that names a
// double-byte code page the byte escape is left alone too: there it may start a character.
std::string PlainQuotesAndEllipses(std::string_view rtf);

// The page's first 56 lines, with the title line made of the given (HTML) title and author.
std::array<std::string, 56> BookHeadLines(std::string_view title, std::string_view author);

// The page: head, content, "</BODY>", "</HTML>", CR LF after every line. Characters outside ASCII
// are written as numeric character references (bytes that are not UTF-8 taken as Windows-1252),
// so the page reads the same whatever encoding a browser or converter assumes.
std::string BookPageText(const Book& book);

// Export folder + the title made safe as a file name + ".html".
std::filesystem::path BookPageFileName(const std::filesystem::path& exportFolder, std::string_view title);

}  // namespace penmoor
