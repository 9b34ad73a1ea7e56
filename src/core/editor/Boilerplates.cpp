/*
 * Keeps boilerplate passages as RTF files in one folder and fills in their prompt markers. Saving
 * and listing work on the folder directly. AnswerMarkers copies the text left to right into a new
 * string, asking the callback once per case-folded prompt, and RtfTextOfAnswer turns an answer
 * into RTF text for where a marker stood.
 */
#include "core/editor/Boilerplates.h"

#include "core/publish/Utf8Reader.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"
#include "core/storage/SafeFileName.h"
#include "core/text/CaseFold.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <system_error>

namespace penmoor {
namespace {

constexpr std::string_view kOpen = "@[";
constexpr std::string_view kClose = "]@";

// Lower-cased copy, the sort key for names and the lookup key for prompts.
std::string FoldedText(std::string_view text)
{
    return text::ToLower(text);
}

}  // namespace

std::filesystem::path BoilerplateFolder(const std::filesystem::path& settingsHome)
{
    return settingsHome / "Boilerplates";
}

std::optional<std::filesystem::path> SaveBoilerplate(const std::filesystem::path& folder, std::string_view name,
                                                     std::string_view rtf)
{
    if (name.empty())
        return std::nullopt;
    std::error_code error;
    // The error is kept only for the message: an existing folder passes the is_directory test even
    // if making it reported a failure.
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder))
        throw IoError(folder, "Cannot create the boilerplate folder" + (error ? " (" + error.message() + ")" : ""));
    // SafeFileName sees the name with ".rtf" already added.
    const std::filesystem::path file = folder / PathFromText(SafeFileName(std::string(name) + ".rtf"));
    WriteFileAtomically(file, rtf);
    return file;
}

std::vector<std::string> ListBoilerplates(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // A missing folder sets error before the first step, so the loop never runs; an error midway
    // stops the listing with the names read so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::path& file = it->path();
        std::error_code typeError;
        // An entry whose type cannot be read counts as no regular file and is left out.
        if (file.extension() == ".rtf" && it->is_regular_file(typeError))
            names.push_back(TextFromPath(file.stem()));
    }
    // Names differing only in case compare equal, so their order among themselves is not fixed.
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return FoldedText(a) < FoldedText(b); });
    return names;
}

std::string AnswerMarkers(std::string text, const MarkerQuestion& ask)
{
    // One pass from left to right into a new text: answers never reach the text still to be read.
    std::map<std::string, std::optional<std::string>> answers;  // by folded prompt; nothing: declined
    std::string result;
    std::size_t position = 0;
    while (true) {
        const std::size_t start = text.find(kOpen, position);
        if (start == std::string::npos)
            break;
        // A marker closes with the "]@" of the first "@" after its opening; anything else is no marker.
        const std::size_t nextAt = text.find('@', start + kOpen.size());
        // In "@[Hero]@" the first later "@" is at 7 with "]" before it, so the prompt is "Hero".
        // In "@[a@b]@" the "@" at 3 follows "a", so only "@[" is copied and the search goes on
        // after it. "@[]@" is a marker with an empty prompt.
        if (nextAt == std::string::npos || nextAt < start + kOpen.size() + 1 || text[nextAt - 1] != ']') {
            result.append(text, position, start + kOpen.size() - position);
            position = start + kOpen.size();
            continue;
        }
        const std::size_t close = nextAt - 1;
        const std::string prompt = text.substr(start + kOpen.size(), close - start - kOpen.size());
        // Only a prompt not seen before is asked; a declined one stays stored as nothing, so its
        // later markers are kept without asking again.
        auto [entry, isNew] = answers.try_emplace(FoldedText(prompt));
        if (isNew) {
            entry->second = ask(prompt);
            if (entry->second && entry->second->empty())
                entry->second.reset();
        }
        result.append(text, position, start - position);
        const std::size_t end = close + kClose.size();
        // A declined marker is copied whole, its "@[" and "]@" included.
        if (entry->second)
            result.append(*entry->second);
        else
            result.append(text, start, end - start);
        position = end;
    }
    result.append(text, position, std::string::npos);
    return result;
}

std::string RtfTextOfAnswer(std::string_view utf8)
{
    std::string rtf;
    rtf.reserve(utf8.size());
    auto unit = [&rtf](std::uint32_t value) {
        rtf += "\\u" + std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(value))) + "?";
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = NextCodePoint(utf8, i);
        if (c == '\\' || c == '{' || c == '}') {
            rtf += '\\';
            rtf += static_cast<char>(c);
        } else if (c == '\n') {
            rtf += "\\line ";
        } else if (c == '\r' || c == '\t') {
            // CR is dropped and tab becomes \tab; other control characters below 0x20 match no
            // branch and are dropped too.
            rtf += c == '\t' ? "\\tab " : "";
        } else if (c >= 0x20 && c < 0x80) {
            rtf += static_cast<char>(c);
        } else if (c >= 0x10000) {
            const std::uint32_t rest = c - 0x10000;
            unit(0xD800 + (rest >> 10));
            unit(0xDC00 + (rest & 0x3FF));
        } else if (c >= 0x80) {
            unit(c);
        }
    }
    return rtf;
}

}  // namespace penmoor
