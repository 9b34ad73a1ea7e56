/*
 * Builds an EPUB 3 book in memory from a collected Book and its metadata, and writes it in one
 * atomic step. EpubBuilder first adds the cover and title page, then one XHTML file per Part,
 * converting scene HTML to XHTML and pulling in the pictures the scenes refer to. Only afterwards
 * does it add the navigation, NCX, style sheet and package document, because the package lists
 * every manifest item and spine entry gathered before. Zip then packs the entries with libzip into
 * a memory buffer, mimetype first and uncompressed, each entry stamped with the book's
 * modification time. Problems with the cover or pictures do not stop the build but become notes
 * for the caller.
 */
#include "core/publish/EpubWriter.h"

#include "core/publish/XhtmlFragment.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"

#include <zip.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <map>
#include <memory>

namespace penmoor {
namespace {

// zlib's fastest level: a million-word book is deflated in a tenth of a second instead of more
// than a second, for a file a few percent larger.
constexpr zip_uint32_t kDeflateLevel = 1;

constexpr std::string_view kXhtmlNamespaces =
    "xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\"";

constexpr std::string_view kContainer =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
    "  <rootfiles>\n"
    "    <rootfile full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/>\n"
    "  </rootfiles>\n"
    "</container>\n";

constexpr std::string_view kStyleSheet =
    "body { margin: 0 0.5em; }\n"
    "p { text-indent: 1.5em; margin: 0; padding: 0.1em 0; }\n"
    "p[style*=\"center\"], p[style*=\"right\"] { text-indent: 0; }\n"
    "h1.part { text-align: center; margin: 3em 0 2em; font-size: 2em; }\n"
    "h2.chapter { text-align: center; page-break-before: always; margin: 2em 0 1.5em; font-size: 1.5em; }\n"
    "h1.part + h2.chapter { page-break-before: avoid; }\n"
    "hr.scene { width: 30%; margin: 1.5em auto; border: 0; border-top: 1px solid; }\n"
    "ul { margin: 0.2em 0 0.2em 1.5em; padding: 0; }\n"
    "img { max-width: 100%; }\n"
    "div.title { text-align: center; margin-top: 30%; }\n"
    "h1.title { font-size: 2em; margin-bottom: 1em; }\n"
    "p.author { text-align: center; text-indent: 0; font-size: 1.2em; }\n"
    "div.cover { text-align: center; }\n"
    "div.cover img { height: 95%; }\n"
    "nav ol { list-style: none; }\n";

struct PictureType {
    std::string_view extension;
    std::string_view mediaType;
};

// The picture's type by its first bytes; nothing for types EPUB readers need not show.
std::optional<PictureType> DetectPicture(std::string_view bytes)
{
    // Only these three signatures are accepted; anything else, including bytes shorter than a
    // signature, gives nothing.
    if (bytes.starts_with("\x89PNG\r\n\x1a\n"))
        return PictureType{".png", "image/png"};
    if (bytes.starts_with("\xFF\xD8\xFF"))
        return PictureType{".jpg", "image/jpeg"};
    if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a"))
        return PictureType{".gif", "image/gif"};
    return std::nullopt;
}

// A plain file name as the RTF-to-HTML converter writes them: no folders, no leading dot.
bool IsPlainFileName(std::string_view name)
{
    // The name is joined to the picture folder, so path separators and a leading dot are refused:
    // "img0.png" passes, while "../x.png" and ".png" fail.
    if (name.empty() || name.front() == '.')
        return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

bool IsLanguageTag(std::string_view tag)
{
    std::size_t i = 0;
    std::size_t letters = 0;
    while (i < tag.size() && ((tag[i] >= 'a' && tag[i] <= 'z') || (tag[i] >= 'A' && tag[i] <= 'Z'))) {
        ++i;
        ++letters;
    }
    // Accepts a first subtag of 2 or 3 ASCII letters followed by any number of "-" subtags of 1 to
    // 8 letters or digits. "en", "en-US" and "pt-BR" pass, while "e", "english", "en-" and "en_US"
    // fail.
    if (letters < 2 || letters > 3)
        return false;
    while (i < tag.size()) {
        if (tag[i] != '-')
            return false;
        ++i;
        std::size_t length = 0;
        while (i < tag.size() && std::isalnum(static_cast<unsigned char>(tag[i]))) {
            ++i;
            ++length;
        }
        if (length == 0 || length > 8)
            return false;
    }
    return true;
}

std::string Label(std::string_view headingHtml, std::string_view fallback)
{
    std::string label = HtmlTextToXml(headingHtml);
    // A heading that converts to nothing or to whitespace, as a Part with no name would, gets the
    // fallback such as "Part 2", so the contents entry and the page title are never blank.
    if (label.find_first_not_of(" \t\r\n") == std::string::npos)
        return std::string(fallback);
    return label;
}

struct ManifestItem {
    std::string id;
    std::string href;
    std::string mediaType;
    std::string properties;
};

class EpubBuilder {
  public:
    // book_ and metadata_ are held by reference, so the builder must be used while the caller's
    // objects live, as EpubBytes does. An invalid language tag becomes "en", so every page, the
    // NCX and the package share one valid value.
    EpubBuilder(const Book& book, const EpubMetadata& metadata, const std::filesystem::path& pictureFolder)
        : book_(book), metadata_(metadata), pictureFolder_(pictureFolder),
          language_(IsLanguageTag(metadata.language) ? metadata.language : "en")
    {
    }

    std::string Build()
    {
        // The order matters: the cover, the title page and the Parts (with their pictures) fill
        // manifest_ and spine_, and Package, added last, lists them all. The spine order is the
        // reading order.
        AddCover();
        AddTitlePage();
        for (std::size_t i = 0; i < book_.parts.size(); ++i)
            AddPart(i);
        AddText("OEBPS/nav.xhtml", Navigation());
        AddText("OEBPS/toc.ncx", Ncx());
        AddText("OEBPS/style.css", std::string(kStyleSheet));
        AddText("OEBPS/content.opf", Package());
        return Zip();
    }

    // Moves the notes out, so a second call gives an empty list.
    StringList TakeNotes() { return std::move(notes_); }

  private:
    struct Entry {
        std::string name;
        std::string bytes;
        bool compress;
    };

    // Text entries are always compressed; pictures are pushed directly with compress set to false,
    // because PNG, JPEG and GIF are already compressed.
    void AddText(std::string name, std::string text) { entries_.push_back({std::move(name), std::move(text), true}); }

    std::string XhtmlPage(std::string_view title, std::string_view body) const
    {
        std::string page;
        page.reserve(body.size() + 512);
        page += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n<html ";
        page += kXhtmlNamespaces;
        page += " xml:lang=\"" + language_ + "\" lang=\"" + language_ + "\">\n<head>\n<title>";
        // The title is inserted as it is, so callers pass text already escaped for XML (TitleText,
        // Label or a fixed word).
        page += title;
        page += "</title>\n<link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\"/>\n</head>\n<body>\n";
        page += body;
        page += "</body>\n</html>\n";
        return page;
    }

    std::string TitleText() const
    {
        const std::string title = EscapeXml(metadata_.title);
        // An empty title shows as "Untitled" on the cover's alt text, the title page, the NCX and
        // in dc:title.
        return title.empty() ? std::string("Untitled") : title;
    }

    void AddCover()
    {
        if (metadata_.cover.empty())
            return;
        std::optional<std::string> bytes;
        std::string unreadable = "it cannot be read";
        try {
            // A read error keeps its reason for the note, while a missing file gives no value and
            // keeps the default reason.
            bytes = ReadWholeFile(metadata_.cover, kPictureReadLimit);
        } catch (const IoError& error) {
            unreadable = error.Reason();
        }
        const auto type = bytes ? DetectPicture(*bytes) : std::nullopt;
        // Both an unreadable file and a file of another type leave the book without a cover and
        // add one note; the export goes on.
        if (!type) {
            notes_.push_back("The cover " + metadata_.cover.string() +
                             (bytes ? " is not a PNG, JPEG or GIF picture" : " cannot be used (" + unreadable + ")") +
                             ": the book has no cover");
            return;
        }
        // The extension follows the detected type, not the cover's file name, so a PNG saved as
        // cover.jpg is stored as images/cover.png.
        const std::string href = "images/cover" + std::string(type->extension);
        entries_.push_back({"OEBPS/" + href, std::move(*bytes), false});
        // The cover-image property marks the picture as the EPUB 3 cover, and Package also looks
        // for this id to add the cover meta element.
        manifest_.push_back({"cover-image", href, std::string(type->mediaType), "cover-image"});
        const std::string body = "<div class=\"cover\"><img src=\"" + href + "\" alt=\"" + TitleText() + "\"/></div>\n";
        AddText("OEBPS/cover.xhtml", XhtmlPage("Cover", body));
        manifest_.push_back({"cover", "cover.xhtml", "application/xhtml+xml", ""});
        spine_.push_back("cover");
    }

    void AddTitlePage()
    {
        std::string body = "<div class=\"title\">\n<h1 class=\"title\">" + TitleText() + "</h1>\n";
        if (!metadata_.author.empty())
            body += "<p class=\"author\">" + EscapeXml(metadata_.author) + "</p>\n";
        body += "</div>\n";
        AddText("OEBPS/titlepage.xhtml", XhtmlPage(TitleText(), body));
        manifest_.push_back({"titlepage", "titlepage.xhtml", "application/xhtml+xml", ""});
        spine_.push_back("titlepage");
    }

    static std::string PartFile(std::size_t index) { return "part" + std::to_string(index + 1) + ".xhtml"; }

    void AddPart(std::size_t index)
    {
        const BookPart& part = book_.parts[index];
        // Picture is called back for each image source while a scene is converted, and it may add
        // entries and manifest items as a side effect.
        const XhtmlImageMap images = [this](std::string_view src) { return Picture(src); };
        std::string body;
        body +=
            "<h1 class=\"part\" id=\"p" + std::to_string(part.nodeId) + "\">" + HtmlTextToXml(part.heading) + "</h1>\n";
        for (const BookChapter& chapter : part.chapters) {
            body += "<h2 class=\"chapter\" id=\"c" + std::to_string(chapter.nodeId) + "\">" +
                    HtmlTextToXml(chapter.heading) + "</h2>\n";
            bool first = true;
            for (const BookScene& scene : chapter.scenes) {
                // Empty scenes are skipped entirely, and first turns false only on a shown scene,
                // so a rule falls only between visible scenes, never before the first or after the
                // last.
                if (scene.html.empty())
                    continue;
                if (!first)
                    body += "<hr class=\"scene\"/>\n";
                first = false;
                body += "<div class=\"scene\">\n";
                body += HtmlToXhtml(scene.html, images);
                body += "</div>\n";
            }
        }
        const std::string file = PartFile(index);
        // Parts are counted from 1 by position, so the third Part is part3.xhtml with id part3,
        // whatever its node ID.
        AddText("OEBPS/" + file, XhtmlPage(Label(part.heading, "Part " + std::to_string(index + 1)), body));
        const std::string id = "part" + std::to_string(index + 1);
        manifest_.push_back({id, file, "application/xhtml+xml", ""});
        spine_.push_back(id);
    }

    // A scene's picture, added to the book the first time it is shown.
    std::optional<std::string> Picture(std::string_view src)
    {
        // Results are cached by source, failures too, so a picture shown twice is stored once and
        // a missing one gives only one note.
        if (const auto known = pictures_.find(std::string(src)); known != pictures_.end())
            return known->second;
        std::optional<std::string> href;
        if (IsPlainFileName(src)) {
            std::optional<std::string> bytes;
            try {
                bytes = ReadWholeFile(pictureFolder_ / std::string(src), kPictureReadLimit);
            } catch (const IoError&) {
            }
            if (const auto type = bytes ? DetectPicture(*bytes) : std::nullopt) {
                href = "images/" + std::string(src);
                // The id counts every source seen so far, failures included, so ids stay distinct
                // even when numbers are skipped: img0, then img2 if the second source failed.
                manifest_.push_back(
                    {"img" + std::to_string(pictures_.size()), *href, std::string(type->mediaType), ""});
                // Pictures are stored under images/ with their own names, uncompressed.
                entries_.push_back({"OEBPS/" + *href, std::move(*bytes), false});
            }
        }
        if (!href)
            notes_.push_back("The picture " + std::string(src) + " is missing or not a PNG, JPEG or GIF: left out");
        pictures_.emplace(std::string(src), href);
        return href;
    }

    std::string Navigation() const
    {
        // The list nests each Part's Chapters under it, linking to the Part file and to the
        // Chapter's anchor.
        std::string body = "<nav epub:type=\"toc\" id=\"toc\">\n<h1>Contents</h1>\n<ol>\n";
        for (std::size_t i = 0; i < book_.parts.size(); ++i) {
            const BookPart& part = book_.parts[i];
            const std::string file = PartFile(i);
            body += "<li><a href=\"" + file + "\">" + Label(part.heading, "Part " + std::to_string(i + 1)) + "</a>";
            if (!part.chapters.empty()) {
                body += "\n<ol>\n";
                for (std::size_t k = 0; k < part.chapters.size(); ++k) {
                    const BookChapter& chapter = part.chapters[k];
                    body += "<li><a href=\"" + file + "#c" + std::to_string(chapter.nodeId) + "\">" +
                            Label(chapter.heading, "Chapter " + std::to_string(k + 1)) + "</a></li>\n";
                }
                body += "</ol>\n";
            }
            body += "</li>\n";
        }
        // With no Parts the contents list would be empty, so it gets one entry for the title page.
        if (book_.parts.empty())
            body += "<li><a href=\"titlepage.xhtml\">" + TitleText() + "</a></li>\n";
        body += "</ol>\n</nav>\n";
        return XhtmlPage("Contents", body);
    }

    std::string Ncx() const
    {
        std::string ncx = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" version=\"2005-1\" xml:lang=\"" +
                          language_ + "\">\n<head>\n<meta name=\"dtb:uid\" content=\"" +
                          EscapeXml(metadata_.identifier) +
                          "\"/>\n<meta name=\"dtb:depth\" content=\"2\"/>\n"
                          "<meta name=\"dtb:totalPageCount\" content=\"0\"/>\n"
                          "<meta name=\"dtb:maxPageNumber\" content=\"0\"/>\n</head>\n<docTitle><text>" +
                          TitleText() + "</text></docTitle>\n";
        if (!metadata_.author.empty())
            ncx += "<docAuthor><text>" + EscapeXml(metadata_.author) + "</text></docAuthor>\n";
        ncx += "<navMap>\n";
        int order = 0;
        // point opens a navPoint and leaves it open, so Chapters can nest inside their Part, and
        // each caller closes it. playOrder numbers every point in document order: Part 1 is 1, its
        // first Chapter 2, and so on.
        const auto point = [&ncx, &order](const std::string& label, const std::string& src) {
            ++order;
            ncx += "<navPoint id=\"n" + std::to_string(order) + "\" playOrder=\"" + std::to_string(order) +
                   "\"><navLabel><text>" + label + "</text></navLabel><content src=\"" + src + "\"/>";
        };
        for (std::size_t i = 0; i < book_.parts.size(); ++i) {
            const BookPart& part = book_.parts[i];
            const std::string file = PartFile(i);
            point(Label(part.heading, "Part " + std::to_string(i + 1)), file);
            ncx += '\n';
            for (std::size_t k = 0; k < part.chapters.size(); ++k) {
                const BookChapter& chapter = part.chapters[k];
                point(Label(chapter.heading, "Chapter " + std::to_string(k + 1)),
                      file + "#c" + std::to_string(chapter.nodeId));
                ncx += "</navPoint>\n";
            }
            ncx += "</navPoint>\n";
        }
        if (book_.parts.empty()) {
            point(TitleText(), "titlepage.xhtml");
            ncx += "</navPoint>\n";
        }
        ncx += "</navMap>\n</ncx>\n";
        return ncx;
    }

    std::string Package() const
    {
        std::string opf = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\" "
                          "unique-identifier=\"bookid\" xml:lang=\"" +
                          language_ + "\">\n<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n";
        opf += "<dc:identifier id=\"bookid\">" + EscapeXml(metadata_.identifier) + "</dc:identifier>\n";
        opf += "<dc:title>" + TitleText() + "</dc:title>\n";
        if (!metadata_.author.empty())
            opf += "<dc:creator>" + EscapeXml(metadata_.author) + "</dc:creator>\n";
        opf += "<dc:language>" + language_ + "</dc:language>\n";
        if (!metadata_.description.empty())
            opf += "<dc:description>" + EscapeXml(metadata_.description) + "</dc:description>\n";
        if (!metadata_.publisher.empty())
            opf += "<dc:publisher>" + EscapeXml(metadata_.publisher) + "</dc:publisher>\n";
        opf += "<meta property=\"dcterms:modified\">" + metadata_.modified + "</meta>\n";
        opf += "<meta name=\"generator\" content=\"Penmoor\"/>\n";
        // The cover meta element is written only when AddCover stored a picture, which works
        // because Package runs after AddCover has filled manifest_.
        const bool hasCover = std::any_of(manifest_.begin(), manifest_.end(),
                                          [](const ManifestItem& i) { return i.id == "cover-image"; });
        if (hasCover)
            opf += "<meta name=\"cover\" content=\"cover-image\"/>\n";
        opf += "</metadata>\n<manifest>\n";
        // The nav, NCX and style sheet items are fixed; every other item comes from manifest_ in
        // the order it was added.
        opf += "<item id=\"nav\" href=\"nav.xhtml\" media-type=\"application/xhtml+xml\" properties=\"nav\"/>\n";
        opf += "<item id=\"ncx\" href=\"toc.ncx\" media-type=\"application/x-dtbncx+xml\"/>\n";
        opf += "<item id=\"css\" href=\"style.css\" media-type=\"text/css\"/>\n";
        for (const ManifestItem& item : manifest_) {
            opf += "<item id=\"" + item.id + "\" href=\"" + item.href + "\" media-type=\"" + item.mediaType + "\"";
            if (!item.properties.empty())
                opf += " properties=\"" + item.properties + "\"";
            opf += "/>\n";
        }
        opf += "</manifest>\n<spine toc=\"ncx\">\n";
        for (const std::string& id : spine_)
            opf += "<itemref idref=\"" + id + "\"/>\n";
        opf += "</spine>\n</package>\n";
        return opf;
    }

    std::string Zip()
    {
        struct SourceDeleter {
            void operator()(zip_source_t* source) const { zip_source_free(source); }
        };
        zip_error_t error;
        zip_error_init(&error);
        // The archive is written into this empty, growable memory buffer instead of a file.
        std::unique_ptr<zip_source_t, SourceDeleter> buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
        if (!buffer)
            throw IoError("epub", zip_error_strerror(&error));
        // The extra reference keeps the buffer alive after zip_close drops the archive's
        // reference, so the finished bytes can be read back; the unique_ptr frees the last
        // reference.
        zip_source_keep(buffer.get());
        zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
        if (!archive) {
            const std::string reason = zip_error_strerror(&error);
            zip_error_fini(&error);
            throw IoError("epub", reason);
        }
        // fail never returns: it discards the archive with its unsaved changes and throws with
        // libzip's message for the archive.
        const auto fail = [archive](std::string_view what) {
            const std::string reason = std::string(what) + ": " + zip_strerror(archive);
            zip_discard(archive);
            throw IoError("epub", reason);
        };
        const std::time_t stamp = Stamp();
        static constexpr std::string_view kMimeType = "application/epub+zip";
        // mimetype is added first and stored without compression, as EPUB readers expect at the
        // start of the file.
        Add(archive, "mimetype", kMimeType, false, stamp, fail);
        Add(archive, "META-INF/container.xml", kContainer, true, stamp, fail);
        // libzip reads each entry's bytes in place at zip_close, so entries_ must stay unchanged
        // until then.
        for (const Entry& entry : entries_)
            Add(archive, entry.name, entry.bytes, entry.compress, stamp, fail);
        // Nothing is compressed or written until zip_close, and a failure there throws through
        // fail.
        if (zip_close(archive) < 0)
            fail("writing the archive");

        zip_source_t* source = buffer.get();
        // The buffer now holds the finished archive, and it is reopened so it can be read back
        // whole.
        if (zip_source_open(source) < 0)
            throw IoError("epub", zip_error_strerror(zip_source_error(source)));
        zip_source_seek(source, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(source);
        zip_source_seek(source, 0, SEEK_SET);
        // A negative size is treated as empty, and the read below must then match it.
        std::string bytes(static_cast<std::size_t>(size < 0 ? 0 : size), '\0');
        const zip_int64_t read = zip_source_read(source, bytes.data(), bytes.size());
        zip_source_close(source);
        if (read != size)
            throw IoError("epub", "cannot read the archive back");
        return bytes;
    }

    template <class Fail>
    static void Add(zip_t* archive, const std::string& name, std::string_view bytes, bool compress, std::time_t stamp,
                    const Fail& fail)
    {
        // The source points at the bytes without copying them, and the 0 tells libzip not to free
        // them.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!source)
            fail(name);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_GUESS);
        if (index < 0) {
            // A source that zip_file_add did not take is still ours to free before failing.
            zip_source_free(source);
            fail(name);
        }
        const auto entry = static_cast<zip_uint64_t>(index);
        // The compression level matters only for ZIP_CM_DEFLATE, and every entry gets the same
        // time stamp.
        if (zip_set_file_compression(archive, entry, compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, kDeflateLevel) < 0 ||
            zip_file_set_mtime(archive, entry, stamp, 0) < 0)
            fail(name);
    }

    // Entries carry the book's modification time, so that one book gives the same bytes.
    std::time_t Stamp() const
    {
        using namespace std::chrono;
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
        // Text that does not parse into six numbers, or that names a day that does not exist (such
        // as month 13, or day 31 of month 4), falls back to the constant.
        if (std::sscanf(metadata_.modified.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ", &y, &mo, &d, &h, &mi, &s) != 6 ||
            !year_month_day(year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}).ok())
            return 315532800;  // 1980-01-01, the first time a zip entry can hold
        const sys_days date{year{y} / month{static_cast<unsigned>(mo)} / day{static_cast<unsigned>(d)}};
        // Converting through sys_days lets the chrono calendar count months and leap years, and
        // the result is seconds since 1970 in UTC.
        return static_cast<std::time_t>((date + hours{h} + minutes{mi} + seconds{s}).time_since_epoch().count());
    }

    const Book& book_;
    const EpubMetadata& metadata_;
    std::filesystem::path pictureFolder_;
    std::string language_;
    std::deque<Entry> entries_;
    std::vector<ManifestItem> manifest_;
    std::vector<std::string> spine_;
    // nullopt records a source that could not be used, so it is not tried again.
    std::map<std::string, std::optional<std::string>> pictures_;
    StringList notes_;
};

// 64-bit FNV-1a with a seed.
std::uint64_t Hash64(std::string_view text, std::uint64_t seed)
{
    // The seed is mixed into the start value, so the same text gives two unrelated hashes for the
    // two seeds used below.
    std::uint64_t hash = 14695981039346656037ull ^ seed;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

std::string EpubBytes(const Book& book, const EpubMetadata& metadata, const std::filesystem::path& pictureFolder,
                      EpubOutcome* outcome)
{
    EpubBuilder builder(book, metadata, pictureFolder);
    std::string bytes = builder.Build();
    // outcome may be null when the caller wants only the bytes.
    if (outcome)
        outcome->notes = builder.TakeNotes();
    return bytes;
}

EpubOutcome WriteEpub(const Book& book, const EpubMetadata& metadata, const std::filesystem::path& pictureFolder,
                      const std::filesystem::path& file)
{
    EpubOutcome outcome;
    // The whole book is built in memory first, so a failure while building leaves any existing
    // file as it was, and WriteFileAtomically then replaces it in one step.
    const std::string bytes = EpubBytes(book, metadata, pictureFolder, &outcome);
    WriteFileAtomically(file, bytes);
    return outcome;
}

std::string StableBookIdentifier(std::string_view seed)
{
    std::array<std::uint8_t, 16> id{};
    // Two seeded hashes of the same text fill the 16 bytes, the first hash in bytes 0 to 7 and the
    // second in 8 to 15, most significant byte first, so the same seed always gives the same
    // identifier.
    const std::uint64_t high = Hash64(seed, 0x5bd1e995u);
    const std::uint64_t low = Hash64(seed, 0x9e3779b97f4a7c15ull);
    for (int i = 0; i < 8; ++i) {
        id[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(high >> (56 - 8 * i));
        id[static_cast<std::size_t>(8 + i)] = static_cast<std::uint8_t>(low >> (56 - 8 * i));
    }
    // These two lines set the version nibble and the variant bits so that the result has the form
    // of a UUID.
    id[6] = static_cast<std::uint8_t>((id[6] & 0x0F) | 0x80);  // version 8: made by its own rule
    id[8] = static_cast<std::uint8_t>((id[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text = "urn:uuid:";
    for (std::size_t i = 0; i < id.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 hex grouping, which with the
        // prefix makes a 45-character text.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += kHex[id[i] >> 4];
        text += kHex[id[i] & 0x0F];
    }
    return text;
}

std::string EpubTimestamp(std::int64_t secondsSinceEpoch)
{
    using namespace std::chrono;
    const sys_seconds time{seconds{secondsSinceEpoch}};
    // floor<days> rounds toward earlier times, so negative values work: -1 lands on the previous
    // day at 23:59:59, and 86400 + 3661 gives the second day at 01:01:01.
    const sys_days midnight = floor<days>(time);
    const year_month_day date{midnight};
    const hh_mm_ss clock{time - midnight};
    char text[48];
    // The format is the one Stamp parses back into the zip entry times.
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

}  // namespace penmoor
