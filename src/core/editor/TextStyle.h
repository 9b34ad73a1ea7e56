#pragma once
// Named text styles of the installation, kept in the settings file: the numbered list StyeList
// holds the names in the order of the style box, and each style has a section "Style" + name
// (the name exactly as typed; names never become file names).

#include "core/editor/RichDocument.h"
#include "core/storage/TBigIniFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace penmoor {

// A style as the style dialog writes it.
struct TextStyle {
    std::string FontName = "Arial";
    std::string FontSize = "12";          // as typed; a whole number when applied
    std::int32_t BackColor = 0x00FFFFFF;  // red in the lowest byte, then green, then blue
    std::int32_t ForeColor = 0x00000000;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool LeftAlign = false;
    bool RightAlign = false;
    bool CenterAlign = false;
    bool Justify = false;
    bool Bullets = false;

    // The one alignment key the dialog sets.
    void SetAlignment(Alignment alignment);
};

// Where a style is applied: the editor's selection and paragraph.
class TextStyleTarget {
  public:
    virtual ~TextStyleTarget() = default;
    virtual void SetBold(bool on) = 0;
    virtual void SetItalic(bool on) = 0;
    virtual void SetUnderline(bool on) = 0;
    virtual void SetAlignment(Alignment alignment) = 0;
    virtual void SetTextColor(RgbColor color) = 0;
    virtual void SetBackColor(RgbColor color) = 0;
    virtual void SetBulletsOn() = 0;
    virtual void SetFontName(const std::string& name) = 0;
    virtual void SetFontSize(int points) = 0;
};

constexpr std::string_view kStyleListSection = "StyeList";
constexpr std::string_view kNormalStyle = "Normal";

std::string StyleSection(std::string_view name);

// The style names of the settings file, in order.
StringList ReadStyleNames(const TBigIniFile& settings);

// Writes the style's section, adds the name to names when no name there equals it (case
// ignored), and writes names as the style list. The caller releases the file.
void SaveTextStyle(TBigIniFile& settings, std::string_view name, const TextStyle& style, StringList& names);

// A fresh installation's styles, so the style box is never empty: Normal, Heading, Quote and
// Centered, ordinary styles the author may change or delete. Written only when the settings file
// holds no style list at all (an author who deleted every style keeps an empty list). Returns
// whether it wrote them; the caller releases the file.
bool AddReadyStyles(TBigIniFile& settings);

// Applies the named style, reading each key as its step comes: bold, italic, underline; the
// alignment keys in the order left, right, centre, justify (the last true one wins, none leaves
// the paragraph as it is); text colour, then background colour; bullets on when set (never off);
// font name, then size. A name without a section applies the defaults. A colour that is not
// hexadecimal or a size that is not a whole number from 1 to 1638 throws ConversionError at its
// step, after the earlier steps were applied.
void ApplyTextStyle(const TBigIniFile& settings, std::string_view name, TextStyleTarget& target);

// Colour values of the settings file and RgbColor.
RgbColor ColorFromValue(std::int32_t value) noexcept;
std::int32_t ValueFromColor(RgbColor color) noexcept;

// The size a style's FontSize text gives, or nothing when it is no whole number from 1 to 1638
// (the largest size an RTF document can hold).
std::optional<int> StyleFontSize(std::string_view text) noexcept;

}  // namespace penmoor
