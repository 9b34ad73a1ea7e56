/*
 * Converts scene documents between files and RichDocument. Load chooses RTF or plain text from the
 * bytes and the extension, and records the choice in plainText_; Serialize and Save then write the
 * same kind back. Plain text is decoded to UTF-8 on the way in by PlainTextToUtf8. On the way out
 * it becomes Windows-1252 when every character has a byte there, else UTF-8 behind a byte-order
 * mark, which the next load strips again. CleanUpAfterExternalEditing runs LoadSceneDocument, a
 * Save through a converter, a reread, ReplaceTypographicWords and a CR LF rewrite, so it writes
 * the file twice.
 */
#include "core/editor/DocumentConverter.h"

#include "core/editor/SceneDocument.h"
#include "core/rtf/RichDocumentRtf.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"
#include "core/text/CaseFold.h"
#include "core/text/Windows1252.h"

#include <array>

namespace penmoor {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Strict UTF-8 check. Lead bytes C0, C1 and F5 to FF, and stray continuation bytes, fail at once;
// a sequence cut off by the end of the input fails too.
bool IsValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        char32_t value = 0;
        // Each branch keeps only the lead's payload bits; every continuation byte then adds six
        // more.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > bytes.size())
            return false;
        for (int k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            value = (value << 6) | (c & 0x3F);
        }
        // Rejects overlong forms, surrogates and values above the last code point. Example: ED A0
        // 80 gives 0x0D, then 0x360, then 0xD800, a surrogate, so false. F4 90 80 80 gives
        // 0x110000, above 0x10FFFF, so false.
        if ((length == 3 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF))) ||
            (length == 4 && (value < 0x10000 || value > 0x10FFFF)))
            return false;
        i += length;
    }
    return true;
}

// Windows-1252 bytes for UTF-8 text, or nothing when a character has no byte there.
std::optional<std::string> ToCoreText(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        // Unlike IsValidUtf8, this loop expects text that is already UTF-8 and checks nothing; a
        // short tail just stops the inner loop early.
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // 0x7F >> length is the lead's payload mask: 0x1F for 2 bytes, 0x0F for 3, 0x07 for 4.
        // Example: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        char32_t value = lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < utf8.size(); ++k)
            value = (value << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        const unsigned char byte = text::ByteFor(value);
        // A returned byte of 0 means the character has no Windows-1252 byte, so the whole text is
        // refused. NUL itself never gets here because it takes the ASCII branch.
        if (byte == 0)
            return std::nullopt;
        out += static_cast<char>(byte);
    }
    return out;
}

}  // namespace

bool IsRtfDocument(const std::filesystem::path& file, std::string_view bytes)
{
    // Both tests must pass: RTF content in a file not named .rtf, or a .rtf file that is not RTF,
    // is loaded as plain text.
    return LooksLikeRtf(bytes) && text::EqualsIgnoreCase(file.extension().string(), ".rtf");
}

std::string PlainTextToUtf8(std::string_view bytes)
{
    // The mark is stripped before validation, so a file Serialize wrote with a mark reads back as
    // UTF-8 without it.
    if (bytes.starts_with(kByteOrderMark))
        bytes.remove_prefix(kByteOrderMark.size());
    if (IsValidUtf8(bytes))
        return std::string(bytes);
    return text::ToUtf8(bytes);
}

void DocumentConverter::Load(const std::filesystem::path& file)
{
    const std::optional<std::string> bytes = ReadWholeFile(file, kDocumentReadLimit);
    if (!bytes)
        throw IoError(file, "Cannot open file");
    // The plain-text switch is set on both paths, so a later Save writes the kind that was loaded.
    if (IsRtfDocument(file, *bytes)) {
        LoadRtf(*bytes);
    } else {
        document_ = RichDocument::FromPlainText(PlainTextToUtf8(*bytes));
        plainText_ = true;
    }
}

void DocumentConverter::LoadRtf(std::string_view rtf)
{
    document_ = ReadRtf(rtf);
    plainText_ = false;
}

std::string DocumentConverter::Serialize() const
{
    if (!plainText_)
        return WriteRtf(document_);
    const std::string text = document_.PlainText();
    // Encoding is all or nothing: one character without a Windows-1252 byte makes the whole file
    // UTF-8.
    if (std::optional<std::string> ansi = ToCoreText(text))
        return *ansi;
    return std::string(kByteOrderMark) + text;
}

void DocumentConverter::Save(const std::filesystem::path& file) const
{
    WriteFileAtomically(file, Serialize());
}

void DocumentConverter::Clear()
{
    document_ = RichDocument{};
}

std::string ReplaceTypographicWords(std::string_view rtf)
{
    struct Replacement {
        std::string_view searched;
        std::string_view replacement;
    };
    // The ellipsis escape keeps its blank: after "\'85" a blank is text, not a delimiter.
    static constexpr std::array<Replacement, 10> kTable = {{
        {"\\ldblquote ", "\""},
        {"\\rdblquote ", "\""},
        {"\\rquote ", "'"},
        {"\\lquote ", "'"},
        {"\\'85 ", "... "},
        {"\\ldblquote", "\""},
        {"\\rdblquote", "\""},
        {"\\rquote", "'"},
        {"\\lquote", "'"},
        {"\\'85", "..."},
    }};
    // Each table row is a full pass over the text, in table order. The forms ending in a blank
    // come first, so their blank is taken with them. The bare forms then catch matches that are
    // followed by no blank.
    std::string text(rtf);
    for (const Replacement& row : kTable) {
        std::string out;
        out.reserve(text.size());
        std::size_t i = 0;
        std::size_t backslashes = 0;  // run of backslashes just before i
        while (i < text.size()) {
            // Matching starts only at a backslash preceded by an even run of backslashes. Example:
            // in "\\rquote" the second backslash follows a run of one, so it is left alone.
            if (text[i] == '\\' && backslashes % 2 == 0 && i + row.searched.size() <= text.size() &&
                text::EqualsIgnoreCase(std::string_view(text).substr(i, row.searched.size()), row.searched)) {
                out += row.replacement;
                i += row.searched.size();
                // Replacements hold no backslash, so the run starts again at zero.
                backslashes = 0;
                continue;
            }
            backslashes = text[i] == '\\' ? backslashes + 1 : 0;
            out += text[i++];
        }
        text = std::move(out);
    }
    return text;
}

std::filesystem::path CleanUpAfterExternalEditing(const std::filesystem::path& file)
{
    const std::optional<SceneDocument> scene = LoadSceneDocument(file);
    if (!scene)
        throw IoError(file, "Cannot open file");
    // A damaged document whose copy could not be written is not touched, and the empty path tells
    // the caller so.
    if (scene->format == SceneDocumentFormat::DamagedRtf && scene->backup.empty())
        return {};  // what could not be read is not written over without a copy
    DocumentConverter converter;
    converter.SetDocument(scene->document);
    // Plain text stays plain text; both Rtf and DamagedRtf are written back as RTF.
    converter.SetPlainTextSwitch(scene->format == SceneDocumentFormat::PlainText);
    converter.Save(file);
    // The bytes just written are read back so the replacements apply to the serialised form, not
    // the document.
    const std::optional<std::string> bytes = ReadWholeFile(file, kDocumentReadLimit);
    if (!bytes)
        throw IoError(file, "Cannot open file");
    const std::string replaced = ReplaceTypographicWords(*bytes);
    // Written back as lines, each ending in CR LF.
    std::string lines;
    lines.reserve(replaced.size() + 2);
    std::size_t start = 0;
    while (start < replaced.size()) {
        // Lone CR, lone LF and CR LF each end a line, and every line, the last one too, gets CR
        // LF. Example: "a\rb\r\nc" gives "a\r\nb\r\nc\r\n". Empty input writes an empty file.
        std::size_t end = replaced.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = replaced.size();
        lines.append(replaced, start, end - start);
        lines += "\r\n";
        // A CR directly followed by LF counts as one line end, so the LF is skipped rather than
        // producing an empty line.
        if (end < replaced.size() && replaced[end] == '\r' && end + 1 < replaced.size() && replaced[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    WriteFileAtomically(file, lines);
    // Empty unless the format was DamagedRtf; those documents reach here only with a copy kept.
    return scene->backup;
}

}  // namespace penmoor
