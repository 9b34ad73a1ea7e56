// Fuzzes the document reader and checks that the writer's output reads back to the same document.
#include "core/editor/WordCount.h"
#include "core/rtf/RichDocumentRtf.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// ReadRtf must accept any byte string; its document's plain text and word count are computed only
// so that they run on every input, and the count is discarded.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const penmoor::RichDocument document = penmoor::ReadRtf(input);
    const std::string text = document.PlainText();
    (void)penmoor::CountWords(text);
    // The comparison is between two writes, not with the input: writing a read of the writer's own
    // output must give back the same bytes, which makes the written form a fixed point of reading
    // and writing.
    const std::string written = penmoor::WriteRtf(document);
    const std::string again = penmoor::WriteRtf(penmoor::ReadRtf(written));
    if (again != written) {
        std::fprintf(stderr, "writer output does not read back:\n%s\n---\n%s\n", written.c_str(), again.c_str());
        std::abort();
    }
    return 0;
}
