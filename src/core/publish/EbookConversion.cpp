/*
 * Prepares and runs the calibre route of the e-book export. It finds ebook-convert in the
 * configured folder or on PATH, builds its argument list from the project header, and runs it into
 * a temporary file that replaces the e-book only when it is non-empty. Beside the page it writes a
 * side file in section Desc through TBigIniFile, with each value cut to 255 bytes without
 * splitting a UTF-8 character. RunCalibre expects the page to exist already; it may copy the page
 * to a plain name, and it removes its own copy, the partial book and the log whether or not the
 * conversion succeeds.
 */
#include "core/publish/EbookConversion.h"

#include "core/platform/ExternalProgram.h"
#include "core/platform/Files.h"
#include "core/platform/Process.h"
#include "core/publish/TemplateTags.h"
#include "core/storage/FileIo.h"
#include "core/storage/SafeFileName.h"
#include "core/storage/TBigIniFile.h"

#include <cstdlib>
#include <system_error>

namespace penmoor {
namespace {

constexpr std::size_t kSideValueLimit = 255;

#ifdef _WIN32
constexpr std::string_view kEbookConvert = "ebook-convert.exe";
constexpr char kPathSeparator = ';';
#else
constexpr std::string_view kEbookConvert = "ebook-convert";
constexpr char kPathSeparator = ':';
#endif

std::string Cut(std::string value)
{
    if (value.size() <= kSideValueLimit)
        return value;
    std::size_t keep = kSideValueLimit;
    // Backs up from the cut point while the byte there is a UTF-8 continuation byte, so the cut
    // lands before the lead byte. Example: a two-byte character at bytes 254 and 255 makes
    // value[255] a continuation byte, so keep becomes 254 and the value ends up 254 bytes long.
    // The limit counts bytes, not characters.
    while (keep > 0 && (static_cast<unsigned char>(value[keep]) & 0xC0) == 0x80)
        --keep;  // not inside a UTF-8 sequence
    value.resize(keep);
    return value;
}

// The last lines of the converter's output, for the message of a failed conversion.
std::string OutputTail(const std::filesystem::path& log)
{
    std::optional<std::string> text;
    try {
        // A log that cannot be read only loses the detail in the message; the failure itself is
        // still reported.
        text = ReadWholeFile(log);
    } catch (const std::exception&) {
    }
    if (!text || text->empty())
        return {};
    constexpr std::size_t kTail = 600;
    // Keeps the last 600 bytes, so a 1000-byte log gives bytes 400 to 999, and then drops trailing
    // line ends so the message does not end in blank lines.
    std::string tail = text->size() > kTail ? text->substr(text->size() - kTail) : *text;
    while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r'))
        tail.pop_back();
    return tail;
}

// calibre copies the input's file name into the book, where a name with blanks or characters
// beyond plain ASCII draws validator warnings; such a page is handed over under a plain name.
bool IsPlainFileName(const std::string& name)
{
    for (const unsigned char c : name) {
        // Only ASCII letters, digits, '-', '_' and '.' pass, so a blank or any byte of a UTF-8
        // sequence fails the name.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        if (!plain)
            return false;
    }
    return true;
}

// calibre reads the cover itself: a pipe or device would keep it waiting, a huge file eat the
// memory. A cover that cannot be looked at from here is handed over as before.
bool UnfitCover(const std::string& cover)
{
    std::error_code error;
    const std::filesystem::path path = PathFromText(cover);
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // A cover whose status cannot be read, or that does not exist, is not judged here and is
    // handed to calibre unchanged.
    if (error || !std::filesystem::exists(status))
        return false;
    // status follows links, so a link to a regular file passes. When file_size fails it returns
    // the largest value, which exceeds the limit, so a file that cannot be measured counts as
    // unfit.
    return !std::filesystem::is_regular_file(status) || std::filesystem::file_size(path, error) > kPictureReadLimit;
}

}  // namespace

std::filesystem::path EpubFileFor(const std::filesystem::path& page)
{
    // The path is copied first because replace_extension changes it in place; "Book.html" gives
    // "Book.epub".
    return std::filesystem::path(page).replace_extension(".epub");
}

std::filesystem::path SideFileFor(const std::filesystem::path& page)
{
    return std::filesystem::path(page).replace_extension(".covert");
}

std::string DescriptionText(const TProjectFile& header)
{
    return ListToText(header.Description);
}

void WriteSideFile(const std::filesystem::path& page, const TProjectFile& header)
{
    TBigIniFile side(SideFileFor(page));
    // Each value is cut on its own, and File holds the page's full path, not just its name.
    side.WriteString("Desc", "File", Cut(TextFromPath(page)));
    side.WriteString("Desc", "Author", Cut(header.Author));
    side.WriteString("Desc", "Site", Cut(header.Website));
    side.WriteString("Desc", "Cover", Cut(header.Cover));
    side.WriteString("Desc", "Summary", Cut(DescriptionText(header)));
    side.UpdateFile();
}

ProgramCall CalibreCall(const std::filesystem::path& program, const std::filesystem::path& page,
                        const std::filesystem::path& epub, const TProjectFile& header)
{
    // Each option and its value form one argument, so an author name with blanks or quotes stays a
    // single argument. The input page and the output book come first.
    ProgramCall call{program,
                     {page.string(), epub.string(), "--authors=" + header.Author, "--publisher=" + header.Website,
                      "--book-producer=Penmoor", "--no-default-epub-cover", "--comments=" + DescriptionText(header)}};
    // The cover is passed only when it is set and not unfit; an unfit cover is left out without a
    // note, and --no-default-epub-cover keeps calibre from generating one of its own.
    if (!header.Cover.empty() && !UnfitCover(header.Cover))
        call.arguments.push_back("--cover=" + header.Cover);
    // An EPUB 3 book, and the page's rules given their width by style: calibre copies the width
    // attribute of "<hr width=...>" into the book, where the validator refuses it.
    call.arguments.insert(call.arguments.end(), {"--epub-version=3", "--sr1-search=<hr width=\"30%\"\\s*/?>",
                                                 "--sr1-replace=<hr style=\"width: 30%\"/>"});
    return call;
}

std::optional<std::filesystem::path> FindEbookConvert(std::string_view toCalibre)
{
    if (!toCalibre.empty()) {
        // The configured folder wins only when the program there is executable; otherwise PATH is
        // searched, so a wrong folder does not stop the search.
        const std::filesystem::path configured = PathFromText(toCalibre) / std::string(kEbookConvert);
        if (platform::IsExecutableFile(configured))
            return configured;
    }
    return FindProgramOnPath(kEbookConvert);
}

std::optional<std::filesystem::path> FindProgramOnPath(std::string_view name)
{
    // An unset PATH or an empty name finds nothing.
    const char* path = std::getenv("PATH");
    if (!path || name.empty())
        return std::nullopt;
    std::string_view folders = path;
    while (true) {
        const std::size_t end = folders.find(kPathSeparator);
        const std::string_view folder = folders.substr(0, end);
        // Empty entries, as in "a::b" or a trailing separator, are skipped rather than taken as
        // the current folder.
        if (!folder.empty()) {
            const std::filesystem::path candidate = std::filesystem::path(folder) / name;
            if (platform::IsExecutableFile(candidate))
                return candidate;
        }
        if (end == std::string_view::npos)
            return std::nullopt;
        // Example: with PATH "/usr/bin:/opt/c" it tries /usr/bin, then /opt/c, and stops when no
        // separator is left.
        folders.remove_prefix(end + 1);
    }
}

CalibreResult RunCalibre(const std::filesystem::path& program, const std::filesystem::path& page,
                         const std::filesystem::path& epub, const TProjectFile& header)
{
    // The converter picks its output format by the extension, so the temporary name keeps it.
    std::filesystem::path partial = epub;
    // The process ID in the name keeps two running instances from writing the same partial file;
    // book.epub becomes penmoor-123-book.partial.epub in the same folder, so the final rename
    // stays within one folder.
    partial.replace_filename("penmoor-" + std::to_string(platform::CurrentProcessId()) + "-" + epub.stem().string() +
                             ".partial.epub");
    std::filesystem::path log = partial;
    // The log sits next to the partial file, as penmoor-123-book.partial.log.
    log.replace_extension(".log");
    std::error_code error;
    std::filesystem::path input = page;
    if (!IsPlainFileName(page.filename().string())) {
        // An earlier copy with the same name is overwritten rather than failing the copy.
        input.replace_filename("penmoor-" + std::to_string(platform::CurrentProcessId()) + "-book.html");
        if (!std::filesystem::copy_file(page, input, std::filesystem::copy_options::overwrite_existing, error))
            return {false, "cannot copy the book page to " + input.string() + ": " + error.message()};
    }
    const ProgramCall call = CalibreCall(program, input, partial, header);
    const int status = platform::RunProgram(call.program, call.arguments, log);
    // The temporary copy is removed before the result is judged, and any error in removing it is
    // ignored.
    if (input != page)
        std::filesystem::remove(input, error);

    CalibreResult result;
    // A missing partial file sets error in file_size, so made is false; a zero-byte file also
    // counts as no book, even with status 0.
    const bool made = status == 0 && std::filesystem::file_size(partial, error) > 0 && !error;
    if (made) {
        // rename replaces any existing e-book, and until this point an older book at epub is left
        // as it was.
        std::filesystem::rename(partial, epub, error);
        result.ok = !error;
        if (error)
            result.message = "cannot replace " + epub.string() + ": " + error.message();
    } else {
        // A negative status from RunProgram means the program did not start. Any other non-zero
        // status, or status 0 with no usable file, gets the "ended with status" message.
        result.message = status < 0 ? program.string() + " could not be started"
                                    : program.string() + " ended with status " + std::to_string(status) +
                                          " without making the e-book";
        if (const std::string tail = OutputTail(log); !tail.empty())
            result.message += ":\n" + tail;
    }
    // After a successful rename the partial name no longer exists, so this removal matters only on
    // failure; the log is always removed.
    std::filesystem::remove(partial, error);
    std::filesystem::remove(log, error);
    return result;
}

}  // namespace penmoor
