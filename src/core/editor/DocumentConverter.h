#pragma once
// The document side of a scene editor without a window: loads a document file, gives its text,
// saves it as RTF or, with the plain-text switch on, as plain text. Used wherever a scene document
// is read or normalised outside the editor (word counts, exports, the end of an external editing
// session).

#include "core/editor/RichDocument.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace penmoor {

class DocumentConverter {
  public:
    // Loads the file: as RTF when its bytes begin with "{\rtf" and its extension is ".rtf" (case
    // ignored), else as plain text, which also turns the plain-text switch on until the next RTF
    // load. Plain text is read as UTF-8 when it is valid UTF-8 (a byte-order mark is dropped),
    // else as Windows-1252. Throws IoError when the file is missing or cannot be read.
    void Load(const std::filesystem::path& file);

    // Loads RTF from memory (the switch goes off).
    void LoadRtf(std::string_view rtf);

    // Writes the document atomically: canonical RTF, or with the switch on its plain text
    // (Windows-1252 when every character has a byte there, else UTF-8 with a byte-order mark, so
    // no character is lost). Throws IoError.
    void Save(const std::filesystem::path& file) const;

    // The bytes Save writes.
    std::string Serialize() const;

    void Clear();

    bool PlainTextSwitch() const { return plainText_; }
    void SetPlainTextSwitch(bool on) { plainText_ = on; }

    // The document's text, UTF-8, paragraphs joined with CR LF.
    std::string Text() const { return document_.PlainText(); }

    const RichDocument& Document() const { return document_; }
    void SetDocument(RichDocument document) { document_ = std::move(document); }

  private:
    RichDocument document_;
    bool plainText_ = false;
};

// True when the file is to be read as RTF: the bytes begin with "{\rtf" and the extension is
// ".rtf", case ignored.
bool IsRtfDocument(const std::filesystem::path& file, std::string_view bytes);

// Decodes plain text as UTF-8 when valid (a byte-order mark dropped), else as Windows-1252.
std::string PlainTextToUtf8(std::string_view bytes);

// The clean-up at the end of an external editing session: the document is read as
// LoadSceneDocument reads it and saved again through a DocumentConverter (rewriting the word
// processor's RTF in ours, plain text staying plain text), then its text has the typographic quote
// words and the ellipsis escape replaced by plain characters (see ReplaceTypographicWords) and is
// written back with CR LF line ends. A damaged document is rewritten only once a copy of it is
// kept: gives that copy's name (empty when the document was whole). When no copy can be made the
// file is left as it is. Throws IoError.
std::filesystem::path CleanUpAfterExternalEditing(const std::filesystem::path& file);

// The ten replacements, in order, case ignored: "\ldblquote ", "\rdblquote " -> '"'; "\rquote ",
// "\lquote " -> '\''; "\'85 " -> "..."; then the same five without the trailing blank. A match
// whose backslash is itself escaped ("\\rquote" is the text \rquote) is left alone.
std::string ReplaceTypographicWords(std::string_view rtf);

}  // namespace penmoor
