// Fuzzes the template-tag replacement. The input is "name=value" lines of project variables, an
// empty line, then the text. Replacement must end, stay within its output limit, and leave text
// without a dollar sign as it was.
#include "core/publish/TemplateTags.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<penmoor::TemplateVariable> variables;
    while (!input.empty()) {
        const auto lineEnd = input.find('\n');
        const std::string_view line = input.substr(0, lineEnd);
        input = lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);
        if (line.empty())
            break;
        const auto equals = line.find('=');
        variables.push_back({std::string(line.substr(0, equals)),
                             equals == std::string_view::npos ? std::string() : std::string(line.substr(equals + 1))});
    }
    penmoor::TProjectFile header;
    header.Author = "A$uthor$";
    header.Description = {"$ProjAuthor$", "line"};
    header.Rating = static_cast<std::int32_t>(size % 7) - 1;
    header.CatOne = 0;
    const penmoor::TemplateTags tags(variables, {{"Global", "$ProjAuthor$"}}, {"Drama"}, header, 42);
    const std::string text(input);
    for (const auto encoding :
         {penmoor::TagTextEncoding::Windows1252, penmoor::TagTextEncoding::Utf8, penmoor::TagTextEncoding::Html}) {
        try {
            const std::string done = tags.Apply(text, encoding);
            if (done.size() > penmoor::TagOutputLimit(text.size()))
                std::abort();
            if (text.find('$') == std::string::npos && done != text)
                std::abort();
        } catch (const penmoor::TagOutputTooLarge&) {
        }
    }
    return 0;
}
