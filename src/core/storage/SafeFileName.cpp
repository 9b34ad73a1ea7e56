#include "core/storage/SafeFileName.h"

#include "core/text/Windows1252.h"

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

std::filesystem::path PathFromText(std::string_view windows1252)
{
    return std::filesystem::path(text::ToUtf8(windows1252));
}

std::string TextFromPath(const std::filesystem::path& path)
{
    return text::FromUtf8(path.string());
}

}  // namespace penmoor
