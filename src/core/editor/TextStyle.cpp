/*
 * Stores named text styles in the settings file and applies them to an editor target. Each style
 * has its own section, and the numbered list kStyleListSection holds the names. SaveTextStyle
 * writes one section and the whole list. AddReadyStyles seeds four styles only when no list exists
 * at all. ApplyTextStyle reads each key and calls the target in a fixed order. Colours are packed
 * with red in the low byte, and sizes are checked by StyleFontSize.
 */
#include "core/editor/TextStyle.h"

#include "core/storage/IoError.h"
#include "core/text/CaseFold.h"
#include "core/text/IntegerText.h"

#include <algorithm>

namespace penmoor {
namespace {

constexpr int kLargestFontSize = 1638;  // 32767 half-points

}  // namespace

void TextStyle::SetAlignment(Alignment alignment)
{
    // Exactly one flag ends up true, clearing any earlier alignment.
    LeftAlign = alignment == Alignment::Left;
    RightAlign = alignment == Alignment::Right;
    CenterAlign = alignment == Alignment::Center;
    Justify = alignment == Alignment::Justify;
}

std::string StyleSection(std::string_view name)
{
    return "Style" + std::string(name);
}

StringList ReadStyleNames(const TBigIniFile& settings)
{
    StringList names;
    settings.ReadNumberedList(kStyleListSection, names, "");
    return names;
}

void SaveTextStyle(TBigIniFile& settings, std::string_view name, const TextStyle& style, StringList& names)
{
    // The name check ignores case, so "normal" does not add a second entry for "Normal". A new
    // name goes to the end of the list.
    const bool listed = std::any_of(names.begin(), names.end(),
                                    [&](const std::string& known) { return text::EqualsIgnoreCase(known, name); });
    if (!listed)
        names.emplace_back(name);
    const std::string section = StyleSection(name);
    settings.WriteString(section, "FontName", style.FontName);
    settings.WriteString(section, "FontSize", style.FontSize);
    settings.WriteHex(section, "BackColor", style.BackColor);
    settings.WriteHex(section, "ForeColor", style.ForeColor);
    settings.WriteBool(section, "Bold", style.Bold);
    settings.WriteBool(section, "Italic", style.Italic);
    settings.WriteBool(section, "Underline", style.Underline);
    settings.WriteBool(section, "LeftAlign", style.LeftAlign);
    settings.WriteBool(section, "RightAlign", style.RightAlign);
    settings.WriteBool(section, "CenterAlign", style.CenterAlign);
    settings.WriteBool(section, "Justify", style.Justify);
    settings.WriteBool(section, "Bullets", style.Bullets);
    // The whole list is rewritten on every save, not just the new name.
    settings.WriteNumberedList(kStyleListSection, names);
}

bool AddReadyStyles(TBigIniFile& settings)
{
    // An existing but empty list still counts, so deleted styles are not seeded again.
    if (settings.SectionExists(kStyleListSection))
        return false;
    TextStyle normal;
    normal.FontName = "Liberation Serif";
    normal.LeftAlign = true;
    TextStyle heading = normal;
    heading.FontName = "Liberation Sans";
    heading.FontSize = "16";
    heading.Bold = true;
    TextStyle quote = normal;
    quote.Italic = true;
    // The quote style clears the copied LeftAlign by hand; centered uses SetAlignment, which
    // clears it.
    quote.LeftAlign = false;
    quote.Justify = true;
    TextStyle centered = normal;
    centered.SetAlignment(Alignment::Center);
    StringList names;
    SaveTextStyle(settings, kNormalStyle, normal, names);
    SaveTextStyle(settings, "Heading", heading, names);
    SaveTextStyle(settings, "Quote", quote, names);
    SaveTextStyle(settings, "Centered", centered, names);
    return true;
}

void ApplyTextStyle(const TBigIniFile& settings, std::string_view name, TextStyleTarget& target)
{
    const std::string section = StyleSection(name);
    target.SetBold(settings.ReadBool(section, "Bold", false));
    target.SetItalic(settings.ReadBool(section, "Italic", false));
    target.SetUnderline(settings.ReadBool(section, "UnderLine", false));

    static constexpr std::pair<std::string_view, Alignment> kAlignments[] = {
        {"LeftALign", Alignment::Left},
        {"RightALign", Alignment::Right},
        {"CenterALign", Alignment::Center},
        {"Justify", Alignment::Justify},
    };
    std::optional<Alignment> alignment;
    // Every key is read; the last true one in this order wins, and with none true the target's
    // alignment is left unchanged.
    for (const auto& [key, value] : kAlignments)
        if (settings.ReadBool(section, key, false))
            alignment = value;
    if (alignment)
        target.SetAlignment(*alignment);

    target.SetTextColor(ColorFromValue(settings.ReadHex(section, "ForeColor", 0x00000000)));
    target.SetBackColor(ColorFromValue(settings.ReadHex(section, "BackColor", 0x00FFFFFF)));
    // Bullets are only ever turned on here.
    if (settings.ReadBool(section, "Bullets", false))
        target.SetBulletsOn();

    target.SetFontName(settings.ReadString(section, "FontName", "Arial"));
    const std::string size = settings.ReadString(section, "FontSize", "12");
    const std::optional<int> points = StyleFontSize(size);
    // Earlier steps have already reached the target when this throws.
    if (!points)
        throw ConversionError("'" + size + "' is not a valid integer value");
    target.SetFontSize(*points);
}

RgbColor ColorFromValue(std::int32_t value) noexcept
{
    const auto bits = static_cast<std::uint32_t>(value);
    // Example: 0x00FF8000 gives red 0x00, green 0x80, blue 0xFF; the top byte is ignored.
    return RgbColor{static_cast<std::uint8_t>(bits & 0xFF), static_cast<std::uint8_t>((bits >> 8) & 0xFF),
                    static_cast<std::uint8_t>((bits >> 16) & 0xFF)};
}

std::int32_t ValueFromColor(RgbColor color) noexcept
{
    // This is the inverse of ColorFromValue, and the top byte is always zero.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(color.red) |
                                     (static_cast<std::uint32_t>(color.green) << 8) |
                                     (static_cast<std::uint32_t>(color.blue) << 16));
}

std::optional<int> StyleFontSize(std::string_view text) noexcept
{
    const std::optional<std::int32_t> value = text::ParseInteger(text);
    // Example: "12" gives 12, while "0", "1639" and text that does not parse give nothing.
    if (!value || *value < 1 || *value > kLargestFontSize)
        return std::nullopt;
    return static_cast<int>(*value);
}

}  // namespace penmoor
