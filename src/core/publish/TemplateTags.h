#pragma once
// The dollar-sign tags every export fills in: the author's variables (the project's, then the
// installation's), then the fifteen project tags that stand for fields of the project header, the
// word count, the rating, the categories and the legend of the chapter warning tags.
//
//   const TemplateTags tags = TemplateTags::Load(projectFile, settingsFile, header, wordTotal);
//   std::string done = tags.Apply(rtfText);
//
// Each tag is replaced, case matching exactly, in one left-to-right pass; text put in by one
// replacement is not searched again by it, but every later replacement sees it. Tags that match
// nothing stay as they are.

#include "core/storage/TBigIniFile.h"
#include "core/storage/TProjectFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace penmoor {

// Five entries, each but the last followed by a single line feed.
inline constexpr std::string_view kWarningLegend =
    "[S] - Sex. \n[V] - Violence. \n[H] - Horror. \n[D] - Disturbing Nature. \n[A] - Action. ";

// A list field as one text: every line followed by CR LF, then every LF replaced by a blank.
std::string ListToText(const StringList& lines);

// "K (Kids)" to "MA (Mature Adults)" for 0 to 4; nothing for other values.
std::optional<std::string_view> RatingName(std::int32_t rating);

struct TemplateVariable {
    std::string name;  // without the dollar signs
    std::string value;
};

// The variables stored under VarHeader/Count and Var0, Var1, ...; entries without a name are left out.
std::vector<TemplateVariable> ReadTemplateVariables(const TBigIniFile& ini);
// Stores the list in the same layout, in its order. Sections of a longer list written before stay
// in the file; the new Count keeps them from being read.
void WriteTemplateVariables(TBigIniFile& ini, const std::vector<TemplateVariable>& variables);

// The settings file's category names, in list order.
StringList ReadCategories(const TBigIniFile& settings);

// How the text that tags are replaced in is written.
enum class TagTextEncoding {
    Windows1252,  // RTF: Windows-1252 bytes, other characters as \uN? escapes
    Utf8,         // plain text (core text is UTF-8)
    Html,         // the book's UTF-8 HTML: values are escaped, so "Tom & Jerry" stays text
};

class TemplateTags {
  public:
    TemplateTags(const std::vector<TemplateVariable>& projectVariables,
                 const std::vector<TemplateVariable>& globalVariables, const StringList& categories,
                 const TProjectFile& header, std::int32_t wordTotal);

    // Reads the project's variables from its file and the installation's variables and categories
    // from the settings file, for reading only; a missing file reads as empty. Throws IoError when
    // a file exists but cannot be read.
    static TemplateTags Load(const std::filesystem::path& projectFile, const std::filesystem::path& settingsFile,
                             const TProjectFile& header, std::int32_t wordTotal);

    // Throws TagOutputTooLarge when the replacements would make the text larger than
    // TagOutputLimit(its size): variables that hold their own tags, or chains whose values double.
    std::string Apply(std::string text, TagTextEncoding encoding = TagTextEncoding::Windows1252) const;

    // Tag and value pairs in the order they are applied (UTF-8).
    const std::vector<std::pair<std::string, std::string>>& Replacements() const { return replacements_; }

  private:
    std::vector<std::pair<std::string, std::string>> replacements_;
    std::vector<std::pair<std::string, std::string>> rtf_;
    std::vector<std::pair<std::string, std::string>> html_;
};

// The largest text tag replacement may make of an input of this size: the input grown by 100 times
// its size, but by at least 1 MB and at most 64 MB. Sound front matter never comes near it.
std::size_t TagOutputLimit(std::size_t inputSize) noexcept;

class TagOutputTooLarge : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Every occurrence of what in text replaced by with, in one left-to-right pass. Throws
// TagOutputTooLarge when the result would be longer than limit.
std::string ReplaceAll(std::string text, std::string_view what, std::string_view with,
                       std::size_t limit = std::string::npos);

// "&", "<", ">" and '"' as entities.
std::string EscapeHtml(std::string_view utf8);

}  // namespace penmoor
