/*
 * Turns the project's outline into a Book of parts, chapters and scene HTML, and then into one
 * HTML page. The collector walks the outline in tree order. Each level-0 node becomes a part, its
 * children become chapters and their children become scenes. Each scene's stored document is read,
 * its RTF quote and ellipsis words are turned into plain characters, and TLeanHTML converts it. A
 * picture counter carries over from scene to scene. If a conversion fails, the scene keeps its
 * text without pictures and a warning is recorded. ApplyTemplateTags fills tags into every text of
 * a Book. BookPageText writes the head lines and the Book with CR LF line ends and non-ASCII
 * characters as numeric references.
 */
#include "core/publish/BookExport.h"

#include "core/editor/SceneDocument.h"
#include "core/outline/NodeSections.h"
#include "core/publish/ManuscriptExport.h"
#include "core/publish/TLeanHTML.h"
#include "core/publish/Utf8Reader.h"
#include "core/rtf/CodePage.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"
#include "core/storage/SafeFileName.h"

namespace penmoor {
namespace {

// word is matched against the text right after a backslash.
struct Replacement {
    std::string_view word;  // after the backslash
    std::string_view with;
};

// In the order they are applied: each word with its delimiting blank before the word alone.
constexpr Replacement kQuoteWords[] = {
    {"ldblquote ", "\""}, {"rdblquote ", "\""}, {"rquote ", "'"}, {"lquote ", "'"}, {"'85 ", "..."},
    {"ldblquote", "\""},  {"rdblquote", "\""},  {"rquote", "'"},  {"lquote", "'"},  {"'85", "..."},
};

std::string HtmlText(std::string_view text)
{
    return EscapeHtml(text);
}

// The scene's text alone, for a scene whose pictures the converter could not read.
std::string PlainParagraphs(std::string_view rtf)
{
    // An empty paragraph becomes a <BR> line; every other paragraph becomes an escaped,
    // left-aligned Para paragraph.
    std::string html;
    for (const Paragraph& paragraph : ReadRtf(rtf).paragraphs) {
        const std::string text = paragraph.Text();
        if (text.empty()) {
            html += "<BR>\n";
            continue;
        }
        html += "<P class=\"Para\" style=\"text-align:left\">";
        html += EscapeHtml(text);
        html += "</P>\n";
    }
    return html;
}

// Holds references to source and options, so both must outlive Collect. Collect moves book_ out,
// so each collector is used once.
class BookCollector {
  public:
    BookCollector(const PublishSource& source, const BookCollectOptions& options)
        : source_(source), options_(options), warnings_(source.projectFile, source.includeWarnTag),
          scenes_(source.ScenesFolder())
    {
    }

    Book Collect(const PublishProgress& progress)
    {
        book_.title = HtmlText(source_.header.Title);
        book_.author = HtmlText(source_.header.Author);
        const OutlineTree& outline = source_.outline;
        const std::size_t count = outline.Count();
        std::size_t index = 0;
        outline.ForEachInTreeOrder([&](OutlineTree::Handle handle, const OutlineTree::Node& node) {
            // Progress counts every outline node, not only parts: index runs from 0 to count - 1
            // before each node is visited.
            if (progress)
                progress(index, count);
            ++index;
            // Only parts start here; chapters and scenes are reached through Children, and nothing
            // below a scene is visited.
            if (node.Level == 0)
                AddPart(handle, node);
        });
        return std::move(book_);
    }

  private:
    void AddPart(OutlineTree::Handle, const OutlineTree::Node& node)
    {
        BookPart& part = book_.parts.emplace_back();
        part.nodeId = node.NodeId;
        part.heading = HtmlText(node.Text);
        for (const OutlineTree::Handle child : node.Children)
            AddChapter(part, source_.outline.At(child));
    }

    void AddChapter(BookPart& part, const OutlineTree::Node& node)
    {
        BookChapter& chapter = part.chapters.emplace_back();
        chapter.nodeId = node.NodeId;
        chapter.heading = HtmlText(node.Text);
        // Chapter tags follow the heading after " - ": "Storm" with tags "X" becomes "Storm - X".
        const std::string tags = warnings_.TagsOf(node.NodeId);
        if (!tags.empty())
            chapter.heading += " - " + tags;
        for (const OutlineTree::Handle child : node.Children) {
            const OutlineTree::Node& scene = source_.outline.At(child);
            // A scene with no stored document keeps its place in the chapter with empty HTML.
            chapter.scenes.push_back({scene.NodeId, SceneHtml(scene)});
        }
    }

    std::string SceneHtml(const OutlineTree::Node& scene)
    {
        const std::optional<StoredSceneDocument> stored =
            ReadStoredSceneDocument(SceneDocumentName(scenes_, scene.NodeId));
        // A missing or unreadable scene document yields an empty scene.
        if (!stored)
            return {};
        // A plain-text document reaches the converter as RTF, so that its lines stay paragraphs.
        const std::string rtf =
            PlainQuotesAndEllipses(stored->format == SceneDocumentFormat::PlainText
                                       ? WriteRtf(ReadSceneDocumentBytes(stored->bytes, stored->format))
                                       : stored->bytes);
        TLeanHTML converter;
        converter.options.paragraphClass = "Para";
        converter.SetPictureConverter(options_.pictureConverter);
        // Numbering starts where the previous scene stopped. The counter only advances after a
        // successful conversion, so a failed scene uses no numbers.
        converter.SetFirstPictureNumber(book_.pictureCount);
        try {
            std::string html = converter.ConvertToHtml(rtf, options_.pictureFolder);
            book_.pictureCount = converter.NextPictureNumber();
            return html;
        } catch (const ConversionError& error) {
            book_.warnings.push_back(scene.Text + " (" + SceneDocumentName(scenes_, scene.NodeId).filename().string() +
                                     "): " + error.what() + "; its text is in the book without pictures");
            // The fallback reads the RTF after quotes and ellipses have been replaced, so its text
            // matches a converted scene.
            return PlainParagraphs(rtf);
        }
    }

    const PublishSource& source_;
    const BookCollectOptions& options_;
    ChapterWarnings warnings_;
    std::filesystem::path scenes_;
    Book book_;
};

// Appends text to the page: every line break (CR LF, LF or CR) as CR LF, characters outside ASCII
// as numeric character references.
void AppendPageText(std::string& page, std::string_view text)
{
    // Each pass copies a run of ASCII without line breaks in one piece, then handles the single
    // character that stopped it.
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t plain = i;
        while (plain < text.size()) {
            const auto c = static_cast<unsigned char>(text[plain]);
            if (c >= 0x80 || c == '\r' || c == '\n')
                break;
            ++plain;
        }
        page.append(text.substr(i, plain - i));
        i = plain;
        if (i >= text.size())
            break;
        if (text[i] == '\r' || text[i] == '\n') {
            page += "\r\n";
            // CR LF is consumed as one break, and a lone CR or LF as one too: "a\r\nb\rc" becomes
            // "a\r\nb\r\nc".
            i += text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
            continue;
        }
        page += "&#";
        // A character beyond ASCII is written as its code point in decimal, so é becomes &#233;.
        page += std::to_string(static_cast<std::uint32_t>(NextCodePoint(text, i)));
        page += ';';
    }
}

// A line of the page. Line breaks inside it become line ends of their own, and a line break that
// ends it is followed by an empty line, as when the page is split into lines again.
void AddLine(std::string& page, std::string_view line)
{
    AppendPageText(page, line);
    // A line that ends with a break thus gets two CR LF, which leaves an empty line after it.
    page += "\r\n";
}

}  // namespace

Book CollectBook(const PublishSource& source, const BookCollectOptions& options, const PublishProgress& progress)
{
    return BookCollector(source, options).Collect(progress);
}

void ApplyTemplateTags(Book& book, const TemplateTags& tags)
{
    // Html encoding is used because the results go straight into the page; the warnings are left
    // as they are.
    const auto apply = [&tags](std::string& text) { text = tags.Apply(std::move(text), TagTextEncoding::Html); };
    apply(book.title);
    apply(book.author);
    for (BookPart& part : book.parts) {
        apply(part.heading);
        for (BookChapter& chapter : part.chapters) {
            apply(chapter.heading);
            for (BookScene& scene : chapter.scenes)
                apply(scene.html);
        }
    }
}

// True when the document or one of its fonts names a double-byte code page, where a byte 0x85
// may start a character rather than stand for the ellipsis.
bool NamesDoubleByteCodePage(std::string_view rtf)
{
    for (std::string_view word : {"\\ansicpg", "\\cpg", "\\fcharset"}) {
        // Every occurrence of each word is checked, not only the first, since any font may name
        // its own code page.
        for (std::size_t at = rtf.find(word); at != std::string_view::npos; at = rtf.find(word, at + 1)) {
            int number = 0;
            // Digits right after the word are read until a non-digit appears or the value reaches
            // 100000: "\ansicpg1252 " gives 1252.
            for (std::size_t digit = at + word.size();
                 digit < rtf.size() && rtf[digit] >= '0' && rtf[digit] <= '9' && number < 100000; ++digit)
                number = number * 10 + (rtf[digit] - '0');
            // fcharset gives a character-set number, so it is mapped to a code page first.
            const int codePage = word == "\\fcharset" ? rtf::CodePageOfCharSet(number) : number;
            // A code page counts as double-byte when its table has lead-byte pairs. Zero (no
            // digits, or an unknown set) never does.
            if (codePage != 0 && !rtf::CodePageTableFor(codePage).pairs.empty())
                return true;
        }
    }
    return false;
}

std::string PlainQuotesAndEllipses(std::string_view rtf)
{
    // The whole document is checked once, so a single font with such a code page keeps every \'85
    // in the text.
    const bool keepEllipsisByte = NamesDoubleByteCodePage(rtf);
    std::string out;
    out.reserve(rtf.size());
    std::size_t i = 0;
    while (i < rtf.size()) {
        const std::size_t slash = rtf.find('\\', i);
        // A backslash as the last character is copied as it is.
        if (slash == std::string_view::npos || slash + 1 >= rtf.size()) {
            out.append(rtf.substr(i));
            break;
        }
        out.append(rtf.substr(i, slash - i));
        // An escaped backslash is copied as a pair, so its second backslash never starts a word:
        // "\\\\lquote" stays text.
        if (rtf[slash + 1] == '\\') {
            out.append("\\\\");
            i = slash + 2;
            continue;
        }
        const std::string_view rest = rtf.substr(slash + 1);
        const Replacement* match = nullptr;
        // The first match in table order wins. "\ldblquote Hi" thus loses its delimiting blank and
        // becomes "\"Hi", while "\lquote\b" becomes "'\b".
        for (const Replacement& replacement : kQuoteWords) {
            if (rest.starts_with(replacement.word) && !(keepEllipsisByte && replacement.word.starts_with('\''))) {
                match = &replacement;
                break;
            }
        }
        if (match) {
            out.append(match->with);
            i = slash + 1 + match->word.size();
        } else {
            out += '\\';
            i = slash + 1;
        }
    }
    return out;
}

std::array<std::string, 56> BookHeadLines(std::string_view title, std::string_view author)
{
    // title and author go in unescaped; the collector stores them already escaped.
    return {
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">",
        "<HTML>",
        "<HEAD>",
        "<TITLE>" + std::string(title) + " by " + std::string(author) + "</TITLE>",
        "<style type=text/css>",
        "",
        "  \thtml, body, div, h1, h2, h3, h4, h5, h6, ul, ol, dl, li, dt, dd, p, blockquote, pre, form, fieldset, "
        "table, th, td, tr { margin: 0em; padding: 0.1em; }",
        "",
        "  p",
        "  {",
        "  \ttext-indent: 2.5em;",
        "  \tpadding: 0.5em;",
        "  }",
        "",
        "  \tp.title",
        "  \t{",
        "  \t\tfont-size: 1.5em;",
        "  \t\tfont-weight: bold;",
        "  \t\tmargin-top: 2em;",
        "  \t\ttext-align: center;",
        "  \t}",
        "",
        "  \tp.headline",
        "  \t{",
        "  \t\ttext-align: center;",
        "  \t\ttext-indent: 0.2em;",
        "  \t\tfont-weight: bold;",
        "  \t\tmargin-top: 0.5em;",
        "  \t}",
        "",
        "        p.chapter",
        "        {",
        "  \t        text-align: center;",
        "  \t        page-break-before: always;",
        "  \t        font-weight: bold;",
        "  \t        font-size: 22pt;",
        "  \t        margin-top: 2em;",
        "  \t        margin-bottom: 2em;",
        "        }",
        "",
        "  \tp.centered",
        "  \t{",
        "  \t\ttext-indent: 0em;",
        "  \t\ttext-align: center;",
        "  \t}",
        "",
        "  \tspan.centered",
        "  \t{",
        "  \t\ttext-indent: 0em;",
        "  \t\ttext-align: center;",
        "  \t}",
        "",
        "  </style>",
        "",
        "  </HEAD>",
    };
}

std::string BookPageText(const Book& book)
{
    // The size is only an estimate to limit reallocation: 4096 bytes for head and headings, plus
    // 40 per scene for its wrapper lines.
    std::size_t size = 4096;
    for (const BookPart& part : book.parts) {
        for (const BookChapter& chapter : part.chapters) {
            for (const BookScene& scene : chapter.scenes)
                size += scene.html.size() + 40;
        }
    }
    std::string page;
    // The extra sixteenth allows for CR LF ends and character references, which make the page
    // longer than its parts.
    page.reserve(size + size / 16);
    for (const std::string& line : BookHeadLines(book.title, book.author))
        AddLine(page, line);
    for (const BookPart& part : book.parts) {
        // Each part and chapter heading is followed by a break line, and each scene by a rule and
        // a break line.
        AddLine(page, "<h1 class=\"Chapter\">" + part.heading + "</h1>");
        AddLine(page, "<br />");
        for (const BookChapter& chapter : part.chapters) {
            AddLine(page, "<h2 class=\"Chapter\">" + chapter.heading + "</h2>");
            AddLine(page, "<br />");
            for (const BookScene& scene : chapter.scenes) {
                AddLine(page, scene.html);
                AddLine(page, "<hr width=\"30%\">");
                AddLine(page, "<br />");
            }
        }
    }
    AddLine(page, "</BODY>");
    AddLine(page, "</HTML>");
    return page;
}

std::filesystem::path BookPageFileName(const std::filesystem::path& exportFolder, std::string_view title)
{
    // The e-book's files are named after the page: "penmoor-<pid>-" + name + ".partial.epub" is
    // the longest.
    constexpr std::size_t kBookNameRoom = 32;
    return exportFolder / FileNameFor(title, ".html", kBookNameRoom);
}

}  // namespace penmoor
