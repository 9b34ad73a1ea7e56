/*
 * Turns loose HTML into a well-formed XHTML fragment. A builder scans the input, writes text
 * through AppendText and keeps a stack of open elements that it uses to close, re-open, wrap or
 * cut elements. Only the elements in a fixed table survive. Unknown tags are dropped but their
 * text is kept, and attributes other than class and style are discarded. Entities are read into
 * characters and written again as XML, characters XML does not allow are left out, and bytes that
 * are not UTF-8 are taken as Windows-1252. The free functions apply the same text rules without
 * any element handling.
 */
#include "core/publish/XhtmlFragment.h"

#include "core/publish/Utf8Reader.h"
#include "core/text/Windows1252.h"

#include <algorithm>
#include <array>
#include <vector>

namespace penmoor {
namespace {

// Paragraph covers p and h1 to h6, which may not hold blocks. List needs li children. Void
// elements are written self-closed and never go on the stack.
enum class Kind { Unknown, Inline, Block, Paragraph, List, ListItem, Void };

struct ElementRule {
    std::string_view name;
    Kind kind;
};

// Names are compared in lower case, since ReadTag lowers them; a name not listed is Unknown.
constexpr std::array<ElementRule, 25> kElements = {{
    {"b", Kind::Inline},      {"i", Kind::Inline},     {"u", Kind::Inline},         {"em", Kind::Inline},
    {"strong", Kind::Inline}, {"span", Kind::Inline},  {"sub", Kind::Inline},       {"sup", Kind::Inline},
    {"small", Kind::Inline},  {"s", Kind::Inline},     {"p", Kind::Paragraph},      {"h1", Kind::Paragraph},
    {"h2", Kind::Paragraph},  {"h3", Kind::Paragraph}, {"h4", Kind::Paragraph},     {"h5", Kind::Paragraph},
    {"h6", Kind::Paragraph},  {"div", Kind::Block},    {"blockquote", Kind::Block}, {"ul", Kind::List},
    {"ol", Kind::List},       {"li", Kind::ListItem},  {"br", Kind::Void},          {"img", Kind::Void},
    {"hr", Kind::Void},
}};

struct NamedEntity {
    std::string_view name;
    char32_t codePoint;
};

// Only these names are read; any other "&name;" makes ReadEntity fail, and AppendText then writes
// the "&" as "&amp;".
constexpr NamedEntity kEntities[] = {
    {"nbsp", 160},   {"amp", '&'},    {"lt", '<'},      {"gt", '>'},     {"quot", '"'},   {"apos", '\''},
    {"ndash", 8211}, {"mdash", 8212}, {"hellip", 8230}, {"lsquo", 8216}, {"rsquo", 8217}, {"ldquo", 8220},
    {"rdquo", 8221}, {"copy", 169},   {"reg", 174},     {"trade", 8482}, {"laquo", 171},  {"raquo", 187},
    {"bull", 8226},  {"middot", 183}, {"shy", 173},     {"deg", 176},    {"euro", 8364},  {"times", 215},
    {"eacute", 233}, {"egrave", 232}, {"agrave", 224},  {"ccedil", 231}, {"uuml", 252},   {"ouml", 246},
    {"auml", 228},   {"szlig", 223},
};

Kind KindOf(std::string_view name)
{
    for (const ElementRule& rule : kElements) {
        if (rule.name == name)
            return rule.kind;
    }
    return Kind::Unknown;
}

bool IsXmlCharacter(char32_t c)
{
    // These are the XML 1.0 character ranges. Other controls, surrogates, U+FFFE and U+FFFF are
    // dropped by AppendXmlCharacter.
    if (c < 0x20)
        return c == '\t' || c == '\n' || c == '\r';
    return c < 0xD800 || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsNameCharacter(char c)
{
    return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':';
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

std::string Lower(std::string_view name)
{
    std::string lower(name);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

void AppendXmlCharacter(std::string& out, char32_t c)
{
    // The apostrophe is not escaped: every attribute this file writes is quoted with double
    // quotes.
    switch (c) {
    case '&':
        out += "&amp;";
        return;
    case '<':
        out += "&lt;";
        return;
    case '>':
        out += "&gt;";
        return;
    case '"':
        out += "&quot;";
        return;
    default:
        break;
    }
    if (IsXmlCharacter(c))
        text::AppendUtf8(out, c);
}

// An entity at text[i] == '&': its character, and i moved past it; nothing for a lone "&".
std::optional<char32_t> ReadEntity(std::string_view text, std::size_t& i)
{
    const std::size_t semicolon = text.find(';', i + 1);
    // The semicolon must lie within 12 bytes of the "&": "&hellip;" has it at 7. A stray "&"
    // followed much later by ";" therefore does not swallow the text between them.
    if (semicolon == std::string_view::npos || semicolon - i > 12)
        return std::nullopt;
    const std::string_view body = text.substr(i + 1, semicolon - i - 1);
    if (body.empty())
        return std::nullopt;
    std::optional<char32_t> value;
    if (body[0] == '#') {
        // "&#x41;" reads the hex digits "41" and "&#65;" the decimal ones; both give 65.
        const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
        const std::string_view digits = body.substr(hex ? 2 : 1);
        if (digits.empty())
            return std::nullopt;
        std::uint32_t number = 0;
        for (const char c : digits) {
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                return std::nullopt;
            number = number * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
            // The check after every digit keeps the number from overflowing: the largest value it
            // can reach, 0x10FFFF × 16 + 15, fits in 32 bits.
            if (number > 0x10FFFF)
                return std::nullopt;
        }
        value = static_cast<char32_t>(number);
    } else {
        // The table has no duplicate names, so the loop finds at most one match.
        for (const NamedEntity& entity : kEntities) {
            if (entity.name == body)
                value = entity.codePoint;
        }
    }
    // i moves only on success, so on failure the caller still stands on the "&".
    if (value)
        i = semicolon + 1;
    return value;
}

// Text (with entities) from text[i] to end, as XML.
// Bytes that stand for themselves in XML text: printable ASCII but the markup characters.
constexpr std::array<bool, 256> kPlainBytes = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7F; ++c)
        plain[static_cast<std::size_t>(c)] = c != '&' && c != '<' && c != '>' && c != '"';
    // Tab, LF and CR are copied as they are. Bytes 0x7F and above, and the markup characters, take
    // the slow path.
    plain['\t'] = plain['\n'] = plain['\r'] = true;
    return plain;
}();

void AppendText(std::string& out, std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        // Most of a book is plain text: copied a stretch at a time.
        std::size_t plain = i;
        while (plain < text.size() && kPlainBytes[static_cast<unsigned char>(text[plain])])
            ++plain;
        out.append(text, i, plain - i);
        i = plain;
        if (i >= text.size())
            break;
        const char c = text[i];
        if (c == '&') {
            if (const auto entity = ReadEntity(text, i)) {
                AppendXmlCharacter(out, *entity);
                continue;
            }
            // A "&" that starts no known entity is escaped and passed over alone; the text after
            // it is read as usual.
            out += "&amp;";
            ++i;
            continue;
        }
        // What reaches here is a markup character or a non-ASCII byte. NextCodePoint takes a whole
        // UTF-8 sequence, or one byte as Windows-1252.
        AppendXmlCharacter(out, NextCodePoint(text, i));
    }
}

struct Attribute {
    std::string name;
    std::string value;  // raw, entities not yet read
};

struct Tag {
    std::string name;
    bool closing = false;
    std::vector<Attribute> attributes;

    const std::string* Find(std::string_view attribute) const
    {
        for (const Attribute& a : attributes) {
            if (a.name == attribute)
                return &a.value;
        }
        return nullptr;
    }
};

// A tag at html[i] == '<', with i moved past it; nothing when the "<" starts no tag.
std::optional<Tag> ReadTag(std::string_view html, std::size_t& i)
{
    std::size_t p = i + 1;
    Tag tag;
    if (p < html.size() && html[p] == '/') {
        tag.closing = true;
        ++p;
    }
    const std::size_t nameStart = p;
    // The name must start with a letter, so "a < b" or "<3" is no tag and stays text.
    if (p >= html.size() || !IsAsciiLetter(html[p]))
        return std::nullopt;
    while (p < html.size() && IsNameCharacter(html[p]))
        ++p;
    tag.name = Lower(html.substr(nameStart, p - nameStart));
    while (true) {
        // Slashes are skipped like blanks, so "<br/>" and "<img src=x />" parse; self-closing is
        // not recorded.
        while (p < html.size() && (IsSpace(html[p]) || html[p] == '/'))
            ++p;
        // An unfinished tag at the end of the input is no tag; Build then writes its "<" as "&lt;"
        // and the rest as text.
        if (p >= html.size())
            return std::nullopt;
        if (html[p] == '>') {
            i = p + 1;
            return tag;
        }
        const std::size_t attributeStart = p;
        while (p < html.size() && !IsSpace(html[p]) && html[p] != '=' && html[p] != '>' && html[p] != '/')
            ++p;
        // An attribute without "=" keeps an empty value.
        Attribute attribute{Lower(html.substr(attributeStart, p - attributeStart)), {}};
        while (p < html.size() && IsSpace(html[p]))
            ++p;
        if (p < html.size() && html[p] == '=') {
            ++p;
            while (p < html.size() && IsSpace(html[p]))
                ++p;
            if (p < html.size() && (html[p] == '"' || html[p] == '\'')) {
                const char quote = html[p];
                // A quoted value may hold ">". A missing closing quote means no tag.
                const std::size_t end = html.find(quote, p + 1);
                if (end == std::string_view::npos)
                    return std::nullopt;
                attribute.value = std::string(html.substr(p + 1, end - p - 1));
                p = end + 1;
            } else {
                const std::size_t valueStart = p;
                while (p < html.size() && !IsSpace(html[p]) && html[p] != '>')
                    ++p;
                attribute.value = std::string(html.substr(valueStart, p - valueStart));
            }
        }
        // The name is empty when "=" comes first, as in "<p =x>"; that attribute is dropped after
        // its value is read.
        if (!attribute.name.empty())
            tag.attributes.push_back(std::move(attribute));
    }
}

class XhtmlBuilder {
  public:
    explicit XhtmlBuilder(const XhtmlImageMap& images) : images_(images) {}

    std::string Build(std::string_view html)
    {
        out_.reserve(html.size() + html.size() / 8);
        std::size_t i = 0;
        while (i < html.size()) {
            const std::size_t lt = html.find('<', i);
            const std::size_t textEnd = lt == std::string_view::npos ? html.size() : lt;
            if (textEnd > i)
                Text(html.substr(i, textEnd - i));
            if (lt == std::string_view::npos)
                break;
            i = lt;
            // Declarations are tried before ReadTag, which would reject "<!" and "<?" and write
            // them as text.
            if (SkipMarkupDeclaration(html, i))
                continue;
            if (const auto tag = ReadTag(html, i)) {
                Element(*tag);
            } else {
                // This text goes through AppendText, which reads "&lt;" back into "<" and writes
                // it as "&lt;". As non-blank text, it also wraps itself in an li when a list is
                // open.
                Text("&lt;");
                ++i;
            }
        }
        // Elements left open are closed innermost first, so the output is always balanced.
        while (!open_.empty())
            Close();
        return std::move(out_);
    }

  private:
    struct Open {
        std::string name;
        Kind kind;
        // The attributes are kept already written out, with a leading blank, exactly as Start puts
        // them after the name.
        std::string attributes;  // as written, for an element re-opened after overlap
        // This is the offset in out_ where the start tag begins, so that CloseParagraph can cut an
        // empty paragraph back out.
        std::size_t outputStart;
        bool hasContent = false;
    };

    // Comments, <!...> and <?...?>: left out.
    static bool SkipMarkupDeclaration(std::string_view html, std::size_t& i)
    {
        if (i + 1 >= html.size() || (html[i + 1] != '!' && html[i + 1] != '?'))
            return false;
        const bool comment = html.substr(i).starts_with("<!--");
        const std::size_t end = comment ? html.find("-->", i + 4) : html.find('>', i + 2);
        // A declaration with no end swallows the rest of the input.
        i = end == std::string_view::npos ? html.size() : end + (comment ? 3 : 1);
        return true;
    }

    void MarkContent()
    {
        // Every open element is marked, not just the innermost, so a paragraph with text inside a
        // span still counts as having content.
        for (Open& element : open_)
            element.hasContent = true;
    }

    void Text(std::string_view text)
    {
        // Text that is only blanks opens no li and marks nothing: blanks between "<ul>" and "<li>"
        // stay as they are, and a paragraph holding only blanks can still be cut.
        const bool blank = std::all_of(text.begin(), text.end(), IsSpace);
        if (!blank) {
            EnsureFlowPlace();
            MarkContent();
        }
        AppendText(out_, text);
    }

    bool Inside(Kind kind) const
    {
        return std::any_of(open_.begin(), open_.end(), [kind](const Open& e) { return e.kind == kind; });
    }

    // Text and inline elements cannot stand directly in a list.
    void EnsureFlowPlace()
    {
        // "<ul>text" becomes "<ul><li>text".
        if (!open_.empty() && open_.back().kind == Kind::List)
            Start("li", Kind::ListItem, {});
    }

    void Element(const Tag& tag)
    {
        const Kind kind = KindOf(tag.name);
        // Start and end tags of unknown elements are dropped; their contents go on as if the tags
        // were absent.
        if (kind == Kind::Unknown)
            return;
        if (tag.closing) {
            End(tag.name, kind);
            return;
        }
        switch (kind) {
        case Kind::Inline:
            EnsureFlowPlace();
            Start(tag.name, kind, Attributes(tag));
            break;
        case Kind::Paragraph:
        case Kind::Block:
            CloseParagraph();
            Start(tag.name, kind, Attributes(tag));
            break;
        case Kind::List: {
            std::string attributes = Attributes(tag);
            std::string fromParagraph = CloseParagraph();
            // A list takes the attributes of an empty paragraph it replaces only when it has none
            // of its own: "<p class=x><ul>" gives "<ul class="x">".
            Start(tag.name, kind, attributes.empty() ? std::move(fromParagraph) : std::move(attributes));
            break;
        }
        case Kind::ListItem:
            CloseParagraph();
            // An li closes everything inside the innermost open list, such as the previous li.
            // With no list open, the loop stops and an implicit ul is started.
            while (!open_.empty() && open_.back().kind != Kind::List && Inside(Kind::List))
                Close();
            if (open_.empty() || open_.back().kind != Kind::List)
                Start("ul", Kind::List, {});
            Start("li", kind, Attributes(tag));
            break;
        case Kind::Void:
            Void(tag);
            break;
        case Kind::Unknown:
            break;
        }
    }

    void Void(const Tag& tag)
    {
        if (tag.name == "hr") {
            CloseParagraph();
            // An hr may not stand in a paragraph, so the paragraph ends first. Its class and style
            // are kept.
            out_ += "<hr" + Attributes(tag) + "/>";
            return;
        }
        if (tag.name == "br") {
            EnsureFlowPlace();
            MarkContent();
            out_ += "<br/>";
            return;
        }
        const std::string* src = tag.Find("src");
        // An img without src is left out.
        if (!src)
            return;
        std::string source;
        // The map is given the src with entities read and markup escaped again. Its answer is
        // escaped once more, and an empty answer leaves the image out.
        AppendText(source, *src);
        if (images_) {
            const auto mapped = images_(source);
            if (!mapped)
                return;
            source = EscapeXml(*mapped);
        }
        EnsureFlowPlace();
        MarkContent();
        out_ += "<img src=\"" + source + "\" alt=\"\"";
        if (const std::string* style = tag.Find("style"))
            out_ += " style=\"" + AttributeValue(*style) + "\"";
        out_ += "/>";
    }

    static std::string AttributeValue(std::string_view raw)
    {
        std::string value;
        AppendText(value, raw);
        return value;
    }

    static std::string Attributes(const Tag& tag)
    {
        std::string written;
        for (const Attribute& attribute : tag.attributes) {
            // Only class and style pass; every other attribute is dropped.
            if (attribute.name != "class" && attribute.name != "style")
                continue;
            written += ' ';
            written += attribute.name;
            written += "=\"";
            written += AttributeValue(attribute.value);
            written += '"';
        }
        return written;
    }

    void Start(const std::string& name, Kind kind, std::string attributes)
    {
        // outputStart is taken before the start tag is written, so cutting back to it removes the
        // tag too.
        open_.push_back({name, kind, attributes, out_.size()});
        out_ += '<';
        out_ += name;
        out_ += attributes;
        out_ += '>';
    }

    void Close()
    {
        out_ += "</";
        out_ += open_.back().name;
        out_ += '>';
        open_.pop_back();
    }

    // A paragraph (or heading) holds no blocks: it ends before one starts. One that is still
    // empty, as when a list comes first in it, is left out; its attributes are returned, so that
    // the list can take them.
    std::string CloseParagraph()
    {
        // This is the outermost paragraph on the stack; everything opened inside it ends with it.
        const auto paragraph =
            std::find_if(open_.begin(), open_.end(), [](const Open& e) { return e.kind == Kind::Paragraph; });
        if (paragraph == open_.end())
            return {};
        const std::size_t index = static_cast<std::size_t>(paragraph - open_.begin());
        if (!open_[index].hasContent) {
            std::string attributes = std::move(open_[index].attributes);
            // Truncating out_ removes the start tag and whatever blank text or empty inline tags
            // came after it; open_.resize forgets the elements opened inside.
            out_.resize(open_[index].outputStart);
            open_.resize(index);
            return attributes;
        }
        while (open_.size() > index)
            Close();
        return {};
    }

    void End(const std::string& name, Kind kind)
    {
        const auto found =
            std::find_if(open_.rbegin(), open_.rend(), [&name](const Open& e) { return e.name == name; });
        // An end tag with no open element of its name is dropped.
        if (found == open_.rend())
            return;
        const std::size_t index = open_.size() - 1 - static_cast<std::size_t>(found - open_.rbegin());
        if (kind != Kind::Inline) {
            // The end of a block, list or paragraph also closes everything still open inside it.
            while (open_.size() > index)
                Close();
            return;
        }
        // Overlapping inline elements: close the ones opened inside, then open them again.
        std::vector<Open> reopen;
        // For example, "<b><i>x</b>y</i>" becomes "<b><i>x</i></b><i>y</i>".
        for (std::size_t k = index + 1; k < open_.size(); ++k) {
            if (open_[k].kind != Kind::Inline)
                return;  // the end tag would cross a block: ignored
            reopen.push_back(open_[k]);
        }
        while (open_.size() > index)
            Close();
        for (const Open& element : reopen)
            Start(element.name, element.kind, element.attributes);
    }

    // The map is held by reference, so it must outlive the builder; HtmlToXhtml uses a builder
    // only for the length of one call.
    const XhtmlImageMap& images_;
    std::vector<Open> open_;
    std::string out_;
};

}  // namespace

std::string HtmlToXhtml(std::string_view html, const XhtmlImageMap& images)
{
    return XhtmlBuilder(images).Build(html);
}

std::string HtmlTextToXml(std::string_view html)
{
    std::string out;
    out.reserve(html.size());
    AppendText(out, html);
    return out;
}

// Entities are turned into characters and nothing is escaped. A "&" that starts no entity, and any
// "<", pass through like other characters, so tags are not removed.
std::string HtmlTextToPlain(std::string_view html)
{
    std::string out;
    out.reserve(html.size());
    std::size_t i = 0;
    while (i < html.size()) {
        if (html[i] == '&') {
            if (const auto entity = ReadEntity(html, i)) {
                text::AppendUtf8(out, *entity);
                continue;
            }
        }
        text::AppendUtf8(out, NextCodePoint(html, i));
    }
    return out;
}

// Unlike AppendText, no entities are read here: "&amp;" becomes "&amp;amp;".
std::string EscapeXml(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size())
        AppendXmlCharacter(out, NextCodePoint(utf8, i));
    return out;
}

}  // namespace penmoor
