// Fuzzes the RTF token reader with every handler installed, as the converter and the cli use it.
#include "core/publish/TRTFParser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    penmoor::TRTFParser reader(input);
    std::size_t tokens = 0;
    // A handler is installed for every class from 0 up to, but not including, rtfMaxClass, so each
    // token read reaches one of them; each adds the size of its token's text.
    for (std::int32_t tokenClass = 0; tokenClass < penmoor::TRTFParser::rtfMaxClass; ++tokenClass)
        reader.SetTokenHandler(tokenClass, [&] { tokens += reader.TokenText().size(); });
    std::size_t errors = 0;
    // Read errors come to this callback instead of ending the run.
    reader.OnReadError = [&](const std::string& message) { errors += message.size(); };
    reader.ReadDocument();
    // Each font and color the document defined is looked up again by its own number, which runs
    // FindFont and FindColor once per entry.
    for (const auto& font : reader.Fonts())
        tokens += font.name.size() + (reader.FindFont(font.number) ? 1 : 0);
    for (const auto& color : reader.Colors())
        tokens += reader.FindColor(color.number) ? 1 : 0;
    for (const auto& style : reader.Styles())
        tokens += style.elements.size();
    // Both branches return 0, the value the fuzzing engine expects; the sums feed no check.
    return tokens + errors == 0 ? 0 : 0;
}
