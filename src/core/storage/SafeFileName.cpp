#include "core/storage/SafeFileName.h"

#include "core/text/FileEncoding.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace penmoor {
namespace {

bool IsRefused(unsigned char c)
{
    switch (c) {
    case '/':
    case '\\':
    case '<':
    case '>':
    case ':':
    case '"':
    case '|':
    case '?':
    case '*':
    case 0x7F:
        return true;
    default:
        return c < 0x20;
    }
}

}  // namespace

std::string SafeFileName(std::string_view name)
{
    if (name.empty())
        return std::string(1, '_');
    std::string safe(name);
    bool leading = true;
    for (char& c : safe) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsRefused(byte) || (leading && c == '.'))
            c = '_';
        else
            leading = false;
    }
    return safe;
}

std::filesystem::path FileNameFor(std::string_view nodeName, std::string_view extension, std::size_t room)
{
    // 255 bytes in one file name on Linux, macOS and Windows file systems, less "." and ".XXXXXX"
    // of the temporary file an atomic write makes beside it.
    const std::size_t nameMax = 255 - 8 - std::min<std::size_t>(room, 64);
    std::string name = SafeFileName(nodeName);
    if (name.size() + extension.size() <= nameMax)
        return std::filesystem::path(name + std::string(extension));

    std::uint32_t hash = 2166136261u;  // FNV-1a of the whole name
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    char tag[10];
    std::snprintf(tag, sizeof tag, "~%08X", hash);
    std::size_t keep = nameMax - extension.size() - (sizeof tag - 1);
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;  // not inside a UTF-8 sequence
    name.resize(keep);
    return std::filesystem::path(name + tag + std::string(extension));
}

std::filesystem::path PathFromText(std::string_view text)
{
    return std::filesystem::path(std::string(text));
}

std::string TextFromPath(const std::filesystem::path& path)
{
    return text::ValidUtf8(path.string());
}

}  // namespace penmoor
