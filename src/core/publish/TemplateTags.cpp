/*
 * Builds the table of tags and values that an export fills in, and applies it to a text. The
 * constructor lays the pairs out once, in the order they are applied: variables first, then the
 * project fields. It keeps three copies: UTF-8 values, an RTF copy where both tag and value pass
 * through RtfTextBytes, and an HTML copy whose values are escaped. Apply picks one copy by
 * encoding and runs ReplaceAll for each pair in turn over the whole text. Every pass is held to
 * the same limit from TagOutputLimit, so variables that feed each other end in TagOutputTooLarge
 * instead of growing without bound.
 */
#include "core/publish/TemplateTags.h"

#include "core/rtf/RtfTextBytes.h"

#include <algorithm>
#include <array>

namespace penmoor {
namespace {

constexpr std::array<std::string_view, 5> kRatingNames = {"K (Kids)", "K+ (Older Kids)", "T (Teen)", "M (Mature)",
                                                          "MA (Mature Adults)"};

void AddVariables(std::vector<std::pair<std::string, std::string>>& replacements,
                  const std::vector<TemplateVariable>& variables)
{
    // A variable with an empty name would make the tag "$$", which would replace every pair of
    // adjacent dollar signs in the text, so such entries are skipped.
    for (const TemplateVariable& variable : variables) {
        if (!variable.name.empty())
            replacements.emplace_back("$" + variable.name + "$", variable.value);
    }
}

void AddCategory(std::vector<std::pair<std::string, std::string>>& replacements, std::string tag, std::int32_t index,
                 const StringList& categories)
{
    // An index outside the category list, negative ones included, adds no pair, so that tag stays
    // in the text as written.
    if (index >= 0 && static_cast<std::size_t>(index) < categories.size())
        replacements.emplace_back(std::move(tag), categories[static_cast<std::size_t>(index)]);
}

[[noreturn]] void ThrowTooLarge(std::size_t limit)
{
    // The limit is shown in whole megabytes by integer division; a limit of 1,049,576 bytes reads
    // "1 MB".
    throw TagOutputTooLarge("The template tags would make the text larger than " +
                            std::to_string(limit / (1024 * 1024)) +
                            " MB (variables that put in each other's tags again and again): the export stops and "
                            "nothing is written.");
}

}  // namespace

std::string ListToText(const StringList& lines)
{
    std::string text;
    // The CR LF goes after every line, the last one included. The loop below then turns those LFs
    // into blanks too, along with any LF inside a line: {"a", "b"} becomes "a\r b\r ".
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    for (char& c : text) {
        if (c == '\n')
            c = ' ';
    }
    return text;
}

std::optional<std::string_view> RatingName(std::int32_t rating)
{
    // The range check comes before the index, so any rating outside 0 to 4 gives nothing rather
    // than reading past the array.
    if (rating < 0 || rating >= static_cast<std::int32_t>(kRatingNames.size()))
        return std::nullopt;
    return kRatingNames[static_cast<std::size_t>(rating)];
}

std::vector<TemplateVariable> ReadTemplateVariables(const TBigIniFile& ini)
{
    std::vector<TemplateVariable> variables;
    // Only sections that exist are read: a damaged count (or a lone Var2000000000) must not cost
    // minutes. A missing section would have no name and be skipped all the same.
    const std::int32_t count = ini.ReadInteger("VarHeader", "Count", 0);
    for (const std::int32_t i : ini.SeriesIndexes("Var")) {
        // Indexes at or past the stored Count are not read, even when their sections are still in
        // the file.
        if (i >= count)
            break;
        const std::string section = "Var" + std::to_string(i);
        std::string name = ini.ReadString(section, "Name", "");
        if (name.empty())
            continue;
        variables.push_back({std::move(name), ini.ReadString(section, "Value", "")});
    }
    return variables;
}

void WriteTemplateVariables(TBigIniFile& ini, const std::vector<TemplateVariable>& variables)
{
    ini.WriteInteger("VarHeader", "Count", static_cast<std::int32_t>(variables.size()));
    // Sections are numbered from 0 in the list's order, which is the order ReadTemplateVariables
    // gives back.
    for (std::size_t i = 0; i < variables.size(); ++i) {
        const std::string section = "Var" + std::to_string(i);
        ini.WriteString(section, "Name", variables[i].name);
        ini.WriteString(section, "Value", variables[i].value);
    }
}

StringList ReadCategories(const TBigIniFile& settings)
{
    StringList categories;
    settings.ReadNumberedList("Category", categories, "");
    return categories;
}

TemplateTags::TemplateTags(const std::vector<TemplateVariable>& projectVariables,
                           const std::vector<TemplateVariable>& globalVariables, const StringList& categories,
                           const TProjectFile& header, std::int32_t wordTotal)
{
    // Project variables first: their tags are gone when a global variable of the same name comes.
    AddVariables(replacements_, projectVariables);
    // Replacement is in table order, so the project's pair for a name takes every tag first and
    // the global pair finds none left. Pairs added later also see text put in by earlier ones: a
    // variable whose value holds "$ProjAuthor$" gets the author filled in.
    AddVariables(replacements_, globalVariables);
    const auto add = [this](std::string_view tag, std::string value) {
        replacements_.emplace_back(tag, std::move(value));
    };
    add("$ProjAuthor$", header.Author);
    add("$TagKey$", std::string(kWarningLegend));
    add("$ProjEMail$", header.Email);
    add("$ProjDisclaimer$", ListToText(header.Disclaimer));
    add("$ProjAuthorsNotes$", ListToText(header.ANotes));
    add("$ProjWarnings$", header.Warnings);
    add("$ProjWebsite$", header.Website);
    add("$ProjDisto$", header.Distro);
    add("$ProjDescription$", ListToText(header.Description));
    add("$ProjAuthorBio$", ListToText(header.AuthorBio));
    add("$ProjWordCount$", std::to_string(wordTotal));
    if (const auto rating = RatingName(header.Rating))
        add("$ProjRating$", std::string(*rating));
    AddCategory(replacements_, "$ProjCatOne$", header.CatOne, categories);
    AddCategory(replacements_, "$ProjCatTwo$", header.CatTwo, categories);
    AddCategory(replacements_, "$ProjCatThree$", header.CatThree, categories);

    // The three copies hold the same pairs at the same positions, so any encoding applies tags in
    // the same order.
    rtf_.reserve(replacements_.size());
    html_.reserve(replacements_.size());
    for (const auto& [tag, value] : replacements_) {
        rtf_.emplace_back(rtf::RtfTextBytes(tag), rtf::RtfTextBytes(value));
        html_.emplace_back(tag, EscapeHtml(value));
    }
}

TemplateTags TemplateTags::Load(const std::filesystem::path& projectFile, const std::filesystem::path& settingsFile,
                                const TProjectFile& header, std::int32_t wordTotal)
{
    std::vector<TemplateVariable> projectVariables;
    if (!projectFile.empty())
        projectVariables = ReadTemplateVariables(TBigIniFile(projectFile));
    std::vector<TemplateVariable> globalVariables;
    StringList categories;
    if (!settingsFile.empty()) {
        const TBigIniFile settings(settingsFile);
        categories = ReadCategories(settings);
        globalVariables = ReadTemplateVariables(settings);
    }
    return TemplateTags(projectVariables, globalVariables, categories, header, wordTotal);
}

std::string TemplateTags::Apply(std::string text, TagTextEncoding encoding) const
{
    // Every tag begins with a dollar sign: text without one has nothing to replace.
    if (text.find('$') == std::string::npos)
        return text;
    // Html is the only other value: any encoding that is neither Windows-1252 nor UTF-8 uses the
    // escaped pairs.
    const auto& pairs = encoding == TagTextEncoding::Windows1252 ? rtf_
                        : encoding == TagTextEncoding::Utf8      ? replacements_
                                                                 : html_;
    // The limit comes from the size before any replacement, so it caps the growth of all passes
    // together, not of each pass alone.
    const std::size_t limit = TagOutputLimit(text.size());
    for (const auto& [tag, value] : pairs)
        text = ReplaceAll(std::move(text), tag, value, limit);
    return text;
}

std::size_t TagOutputLimit(std::size_t inputSize) noexcept
{
    constexpr std::size_t kMegabyte = 1024 * 1024;
    // For 1,000 bytes the growth is 100,000, which is raised to 1 MB, giving a limit of 1,049,576.
    // For 100,000 bytes it is 10,000,000. Above 671,088 bytes (64 MB / 100), 100 times the size
    // would pass 64 MB, so the growth is held at 64 MB.
    const std::size_t growth = inputSize > 64 * kMegabyte / 100 ? 64 * kMegabyte : 100 * inputSize;
    return inputSize + std::max(kMegabyte, growth);
}

std::string ReplaceAll(std::string text, std::string_view what, std::string_view with, std::size_t limit)
{
    // An empty tag would be found at every position without ever moving forward, so it replaces
    // nothing.
    if (what.empty())
        return text;
    std::size_t found = text.find(what);
    if (found == std::string::npos)
        return text;
    std::string result;
    // The reservation makes room for about four growths of the replacement; more simply
    // reallocates.
    result.reserve(text.size() + (with.size() > what.size() ? with.size() - what.size() : 0) * 4);
    std::size_t from = 0;
    while (found != std::string::npos) {
        // The check comes before the append, so the string never grows past the limit before the
        // exception is thrown.
        if (result.size() + (found - from) + with.size() > limit)
            ThrowTooLarge(limit);
        result.append(text, from, found - from);
        result.append(with);
        // The search restarts after the matched tag, never inside the text just put in: for "$X$"
        // replaced by "$X$$X$", one pass doubles each match and stops.
        from = found + what.size();
        found = text.find(what, from);
    }
    // The unmatched tail is checked too, since it can push a result that was just under the limit
    // over it.
    if (result.size() + (text.size() - from) > limit)
        ThrowTooLarge(limit);
    result.append(text, from, std::string::npos);
    return result;
}

std::string EscapeHtml(std::string_view utf8)
{
    std::string escaped;
    escaped.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
            break;
        }
    }
    return escaped;
}

}  // namespace penmoor
