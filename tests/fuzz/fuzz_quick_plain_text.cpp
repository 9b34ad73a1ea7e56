// Fuzzes the one-pass plain text of simple RTF against the full reader: wherever the quick reading
// gives text, it must be the full reader's plain text, byte for byte.
#include "core/rtf/QuickPlainText.h"
#include "core/rtf/RichDocumentRtf.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> quick = penmoor::QuickPlainText(input);
    if (!quick)
        return 0;
    const std::string full = penmoor::ReadRtf(input).PlainText();
    if (*quick != full) {
        std::fprintf(stderr, "quick text differs from the full reader's:\n%s\n---\n%s\n", quick->c_str(), full.c_str());
        std::abort();
    }
    return 0;
}
