/*
 * Runs the whole book export: it collects the outline into a Book, replaces template tags, writes
 * the XHTML page atomically, and then, unless the e-book mode is None, writes the side file and
 * makes the EPUB. The EPUB comes either from calibre's ebook-convert or from the built-in writer.
 * The page is always written before any converter runs, because calibre reads it from disk, while
 * the built-in writer works from the in-memory Book and the metadata built by BookMetadata. A
 * converter failure becomes a note in the outcome, except in Calibre mode, where it throws.
 */
#include "core/publish/BookPublishing.h"

#include "core/publish/EpubWriter.h"
#include "core/publish/XhtmlFragment.h"
#include "core/storage/FileIo.h"
#include "core/storage/ProjectFiles.h"
#include "core/storage/SafeFileName.h"

#include <stdexcept>

namespace penmoor {
namespace {

// Puts a single LF between lines and none at the end, so {"a", "b"} gives "a\nb" and an empty or
// one-line list gives no LF at all.
std::string JoinedLines(const StringList& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty())
            text += '\n';
        text += line;
    }
    return text;
}

// The cover as stored: a full path, or one relative to the project's folder.
std::filesystem::path CoverFile(const PublishSource& source)
{
    // An empty Cover means no cover, and the empty path returned here makes the built-in writer
    // skip the cover page.
    if (source.header.Cover.empty())
        return {};
    const std::filesystem::path cover = PathFromText(source.header.Cover);
    // A relative cover such as "art/cover.jpg" is resolved against the folder of the project file,
    // not against the current directory.
    return cover.is_absolute() ? cover : ProjectFolder(source.projectFile) / cover;
}

void AddNotes(BookOutcome& outcome, StringList notes)
{
    // Moves the strings onto the end, so the notes already there (the collection warnings and any
    // calibre message) stay first.
    outcome.notes.insert(outcome.notes.end(), std::make_move_iterator(notes.begin()),
                         std::make_move_iterator(notes.end()));
}

}  // namespace

EpubMetadata BookMetadata(const PublishSource& source, const Book& book, const BookOptions& options)
{
    EpubMetadata metadata;
    // The Book holds escaped HTML while the EPUB writer escapes metadata itself, so the title and
    // author are turned back into plain text here to keep them from being escaped twice.
    metadata.title = HtmlTextToPlain(book.title);
    metadata.author = HtmlTextToPlain(book.author);
    metadata.description = JoinedLines(source.header.Description);
    metadata.publisher = source.header.Website;
    metadata.language = options.language;
    // The same project gives the same identifier, wherever its folder is.
    metadata.identifier =
        StableBookIdentifier(metadata.title + '\n' + metadata.author + '\n' + source.projectFile.stem().string());
    metadata.modified = EpubTimestamp(options.modified);
    metadata.cover = CoverFile(source);
    return metadata;
}

BookOutcome PublishBook(const PublishSource& source, const BookOptions& options, const PublishProgress& progress)
{
    BookOutcome outcome;
    // An empty outline returns before the Export folder is checked, so nothing is written and a
    // missing folder raises no IoError.
    if (source.outline.Empty()) {
        outcome.status = BookStatus::NothingToExport;
        return outcome;
    }
    const std::filesystem::path exportFolder = source.ExportFolder();
    RequireExportFolder(exportFolder);

    Book book = CollectBook(source, {exportFolder, options.pictureConverter}, progress);
    ApplyTemplateTags(book, source.LoadTags());
    // This copies the warnings rather than moving them, because book is still passed whole to
    // WriteEpub below.
    outcome.notes = book.warnings;
    outcome.page = BookPageFileName(exportFolder, source.header.Title);
    WriteFileAtomically(outcome.page, BookPageText(book));
    if (options.ebook == EbookMode::None)
        return outcome;

    if (options.beforeConversion)
        options.beforeConversion();
    WriteSideFile(outcome.page, source.header);
    const std::filesystem::path epub = EpubFileFor(outcome.page);
    // Left to choose, the program uses calibre only where the author pointed it to calibre: the
    // built-in writer makes a valid book, and a calibre found by chance need not.
    const bool tryCalibre =
        options.ebook == EbookMode::Calibre || (options.ebook == EbookMode::Auto && !options.toCalibre.empty());
    if (tryCalibre) {
        const auto calibre = FindEbookConvert(options.toCalibre);
        if (!calibre && options.ebook == EbookMode::Calibre)
            throw std::runtime_error("calibre's ebook-convert was not found (set its folder in the options, or "
                                     "install calibre)");
        if (calibre) {
            const CalibreResult result = RunCalibre(*calibre, outcome.page, epub, source.header);
            if (result.ok) {
                outcome.epub = epub;
                outcome.route = EbookRoute::Calibre;
                return outcome;
            }
            if (options.ebook == EbookMode::Calibre)
                throw std::runtime_error(result.message);
            // In Auto mode a failed calibre run is not fatal: its message becomes a note and
            // control falls through to the built-in writer below.
            outcome.notes.push_back(result.message + "\nThe e-book was made by Penmoor's own writer instead.");
        }
    }
    // The built-in writer works from the Book in memory, not from the page on disk, and writes to
    // the same .epub path calibre would have used.
    const EpubOutcome written = WriteEpub(book, BookMetadata(source, book, options), exportFolder, epub);
    AddNotes(outcome, written.notes);
    outcome.epub = epub;
    outcome.route = EbookRoute::Builtin;
    return outcome;
}

}  // namespace penmoor
