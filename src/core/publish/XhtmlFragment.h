#pragma once
// Well-formed XHTML from the book's HTML, for the e-book: the converter's paragraphs are HTML
// ("<P ...>", "<BR>", "<img ...>", "&nbsp;", bold and italic that may overlap, lists inside
// paragraphs), which an EPUB reading system and its validator refuse. This rewrites such a fragment
// as XHTML that says the same: lower-case names, quoted attributes, closed empty elements, overlap
// untangled, lists taken out of paragraphs, entities that XML knows, no characters XML refuses.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace penmoor {

// Gives the src an image is to have in the e-book, or nothing to leave the image out (its file is
// missing).
using XhtmlImageMap = std::function<std::optional<std::string>(std::string_view src)>;

std::string HtmlToXhtml(std::string_view html, const XhtmlImageMap& images = {});

// Escaped HTML text (a heading) as XML text: entities XML does not know become characters, markup
// becomes text.
std::string HtmlTextToXml(std::string_view html);

// Escaped HTML text as plain UTF-8 text: entities decoded.
std::string HtmlTextToPlain(std::string_view html);

// "&", "<", ">", '"' escaped for XML text and attribute values; characters XML refuses left out.
std::string EscapeXml(std::string_view utf8);

}  // namespace penmoor
