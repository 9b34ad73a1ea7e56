#pragma once
// RTF for RichDocument: the reader takes what word processors and converters write; the writer
// gives the program's canonical layout.

#include "core/editor/RichDocument.h"

#include <string>
#include <string_view>

namespace penmoor {

// Reads an RTF document. Never fails: damaged input (truncated, unbalanced braces, unknown words,
// random bytes) gives whatever text could be read. Understands \uN with \ucN, \'hh through the
// document's code page, font and colour tables, character formatting (\b \i \ul \ulnone \plain \f
// \fs \cf \cb \highlight), paragraph formatting (\pard \ql \qr \qc \qj \fi \li \ri), \par \line
// \tab \cell, the typographic-character words, bullet and numbered paragraphs (\pn and \ls forms),
// fields (their result), footnotes (kept inline in square brackets), pictures (kept with their RTF)
// and skips the \* destinations and other groups that hold no text.
RichDocument ReadRtf(std::string_view rtf);

// The canonical RTF of a document, all 7-bit ASCII with CR LF line ends:
//   line 1: "{\rtf1\ansi\ansicpg1252\deff0..." with the font table
//   line 2: the colour table and document settings
//   one line per paragraph: "\pard\plain" + paragraph formatting + runs + "\par"
//   a line holding "}", then an empty last line
// so dropping the first two and the last two lines leaves exactly the body. Every line starts and
// ends with the character formatting reset, so body lines can be copied between documents.
// Typographic quotes are written as \lquote \rquote \ldblquote \rdblquote, other characters outside
// Windows-1252 as \uN?. ReadRtf(WriteRtf(d)) == d for documents whose runs are non-empty and
// whose neighbouring runs differ in format.
std::string WriteRtf(const RichDocument& document);

// Where the document's "{\rtf" starts, after the byte-order mark and white space that some writers
// put before it; npos when the bytes are not RTF.
std::size_t RtfDocumentStart(std::string_view bytes) noexcept;

// True when the bytes are RTF: "{\rtf" at the start or after a byte-order mark and white space.
bool LooksLikeRtf(std::string_view bytes) noexcept;

}  // namespace penmoor
