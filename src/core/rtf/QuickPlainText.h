#pragma once
// The plain text of an RTF document in the simple forms that our own writer and most writers give
// a scene (Windows-1252 text, \uN escapes, paragraph and character formatting, a font, colour,
// style and info table), found in one pass over the bytes without building a document. Paragraphs
// are joined with CR LF and a line break inside one is CR LF, as RichDocument::PlainText has them.
//
// Where it gives text, the text equals the plain text of the document ReadRtf makes of the bytes.
// Anything beyond the simple form (pictures, lists, fields, footnotes, hidden, deleted or capital
// text, other code pages, a damaged document, ...) gives nothing, and the caller reads the document
// whole. Cast detection uses it: reading the document whole costs several times the search.

#include <optional>
#include <string>
#include <string_view>

namespace penmoor {

std::optional<std::string> QuickPlainText(std::string_view rtf);
// The same into text, whose memory is used again (a reader of many documents allocates once);
// false where QuickPlainText gives nothing, text then holding no meaning.
bool QuickPlainTextInto(std::string_view rtf, std::string& text);

}  // namespace penmoor
