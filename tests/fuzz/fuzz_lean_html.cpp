// Fuzzes the RTF-to-HTML converter; pictures go to a temporary folder made once per process.
#include "core/publish/TLeanHTML.h"
#include "core/storage/IoError.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("penmoor-fuzz-html-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

struct RemoveFolder {
    ~RemoveFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(Folder(), ignored);
    }
} removeFolder;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    penmoor::TLeanHTML converter;
    converter.options.paragraphClass = "Para";
    try {
        (void)converter.ConvertToHtml(input, Folder());
    } catch (const penmoor::ConversionError&) {
        // damaged picture data is reported, not a crash
    }
    return 0;
}
