/*
 * Checks named text styles kept in a settings file. SaveTextStyle writes a Style<name> section and
 * adds the name to a list section, which ReadStyleNames reads back. ApplyTextStyle reads a section
 * and drives a TextStyleTarget in a fixed order: bold, italic, underline, alignment when one is
 * set, text colour, back colour, font name, then font size. A value that fails to convert throws
 * ConversionError after the earlier steps have reached the target. Colours keep red in the lowest
 * byte, and font sizes are whole numbers in decimal or $ hex.
 */
#include "core/editor/TextStyle.h"

#include "core/storage/IoError.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace penmoor {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// Records what a style does, in order.
class RecordingTarget : public TextStyleTarget {
  public:
    // Each call made by the style, as a short word, with a leading minus for a call that turns
    // something off.
    std::vector<std::string> calls;

    void SetBold(bool on) override { calls.push_back(on ? "bold" : "-bold"); }
    void SetItalic(bool on) override { calls.push_back(on ? "italic" : "-italic"); }
    void SetUnderline(bool on) override { calls.push_back(on ? "underline" : "-underline"); }
    void SetAlignment(Alignment alignment) override
    {
        // Indexed by Alignment's value, so this order must match that enum's.
        static const char* const kNames[] = {"left", "right", "centre", "justify"};
        calls.push_back(kNames[static_cast<int>(alignment)]);
    }
    void SetTextColor(RgbColor c) override { calls.push_back("fore " + Rgb(c)); }
    void SetBackColor(RgbColor c) override { calls.push_back("back " + Rgb(c)); }
    void SetBulletsOn() override { calls.push_back("bullets"); }
    void SetFontName(const std::string& name) override { calls.push_back("font " + name); }
    void SetFontSize(int points) override { calls.push_back("size " + std::to_string(points)); }

  private:
    static std::string Rgb(RgbColor c)
    {
        return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
    }
};

class TextStyleTest : public ::testing::Test {
  protected:
    TempFolder folder;
    std::filesystem::path file = folder / "penmoor.settings";

    // Reads the file afresh on each call, so it sees only what has reached the disk.
    std::vector<std::string> Apply(std::string_view name)
    {
        RecordingTarget target;
        ApplyTextStyle(TBigIniFile(file), name, target);
        return target.calls;
    }
};

TEST_F(TextStyleTest, SavingWritesEveryKeyInOrderAndListsTheNameOnce)
{
    TextStyle heading;
    heading.FontName = "Georgia";
    heading.FontSize = "18";
    heading.ForeColor = 0x00FF0000;  // blue
    heading.Bold = true;
    heading.SetAlignment(Alignment::Center);
    StringList names{"Normal"};
    {
        TBigIniFile ini(file);
        SaveTextStyle(ini, "Heading", heading, names);
        // Another letter case is the same style: no second entry.
        SaveTextStyle(ini, "HEADING", heading, names);
        // Nothing reaches the file until UpdateFile, and the reads below depend on that.
        ini.UpdateFile();
    }
    EXPECT_THAT(names, ::testing::ElementsAre("Normal", "Heading"));
    const std::string text = ReadFile(file);
    // Every key is written, defaults included, in this order with \r\n line ends; colours are
    // written as eight hex digits.
    EXPECT_NE(text.find("[StyleHeading]\r\nFontName=Georgia\r\nFontSize=18\r\nBackColor=00FFFFFF\r\n"
                        "ForeColor=00FF0000\r\nBold=1\r\nItalic=0\r\nUnderline=0\r\nLeftAlign=0\r\n"
                        "RightAlign=0\r\nCenterAlign=1\r\nJustify=0\r\nBullets=0\r\n"),
              std::string::npos)
        << text;
    // The name list is kept in the StyeList section as Count and numbered entries, and
    // ReadStyleNames returns it.
    EXPECT_NE(text.find("[StyeList]\r\nCount=2\r\n1=Normal\r\n2=Heading\r\n"), std::string::npos) << text;
    EXPECT_EQ(ReadStyleNames(TBigIniFile(file)), names);

    // The applied order differs from the saved one, with colours before the font. 0x00FF0000
    // reaches the target as 0,0,255 because red is the lowest byte.
    EXPECT_THAT(Apply("Heading"), ::testing::ElementsAre("bold", "-italic", "-underline", "centre", "fore 0,0,255",
                                                         "back 255,255,255", "font Georgia", "size 18"));
}

TEST_F(TextStyleTest, MissingSectionAppliesTheDefaultsAndLeavesParagraphsAlone)
{
    for (const char* name : {"Nowhere", ""}) {
        // With no section, no alignment call is made and the defaults are black on white, Arial,
        // size 12.
        EXPECT_THAT(Apply(name), ::testing::ElementsAre("-bold", "-italic", "-underline", "fore 0,0,0",
                                                        "back 255,255,255", "font Arial", "size 12"))
            << name;
    }
}

TEST_F(TextStyleTest, LastTrueAlignmentWinsAndBulletsOnlyTurnOn)
{
    // Keys and section names match in any case, so UnderLine counts as Underline. StyleList here
    // is the style named List, separate from the StyeList name list.
    WriteFile(file, "[StyleOdd]\r\nLeftAlign=1\r\nJustify=1\r\nBullets=0\r\nUnderLine=1\r\n"
                    "[StyleList]\r\nRightAlign=1\r\nBullets=1\r\n");
    // Left and Justify are both set, and only the last true one, justify, is applied; Bullets=0
    // makes no call at all.
    EXPECT_THAT(Apply("Odd"), ::testing::ElementsAre("-bold", "-italic", "underline", "justify", "fore 0,0,0",
                                                     "back 255,255,255", "font Arial", "size 12"));
    EXPECT_THAT(Apply("List"), ::testing::Contains("bullets"));
    // The style's section is found whatever the case of the name.
    EXPECT_THAT(Apply("list"), ::testing::Contains("right"));
}

TEST_F(TextStyleTest, ValueThatDoesNotConvertStopsAfterTheEarlierSteps)
{
    struct Case {
        const char* section;
        std::vector<std::string> appliedBefore;
    };
    WriteFile(file, "[StyleBadSize]\r\nBold=1\r\nCenterAlign=1\r\nFontName=Courier New\r\nFontSize=abc\r\n"
                    "[StyleHugeSize]\r\nFontSize=5000\r\n"
                    "[StyleBadBack]\r\nItalic=1\r\nForeColor=000000FF\r\nBackColor=white\r\nFontName=Georgia\r\n");
    // BadSize applies everything up to the font name before abc fails. HugeSize stops at 5000,
    // which is out of range. BadBack applies the text colour, 000000FF giving red, then fails at
    // white.
    const Case cases[] = {
        {"BadSize", {"bold", "-italic", "-underline", "centre", "fore 0,0,0", "back 255,255,255", "font Courier New"}},
        {"HugeSize", {"-bold", "-italic", "-underline", "fore 0,0,0", "back 255,255,255", "font Arial"}},
        {"BadBack", {"-bold", "italic", "-underline", "fore 255,0,0"}},
    };
    for (const Case& c : cases) {
        RecordingTarget target;
        EXPECT_THROW(ApplyTextStyle(TBigIniFile(file), c.section, target), ConversionError) << c.section;
        EXPECT_EQ(target.calls, c.appliedBefore) << c.section;
    }
}

TEST_F(TextStyleTest, AFreshInstallationGetsReadyStylesOnce)
{
    {
        TBigIniFile settings(file);
        // True means the ready styles were added to a settings file that had no style list.
        EXPECT_TRUE(AddReadyStyles(settings));
        settings.UpdateFile();
    }
    EXPECT_EQ(ReadStyleNames(TBigIniFile(file)), (StringList{"Normal", "Heading", "Quote", "Centered"}));
    EXPECT_THAT(Apply("Heading"), ::testing::IsSupersetOf({"bold", "left", "size 16"}));
    EXPECT_THAT(Apply("Centered"), ::testing::Contains("centre"));
    EXPECT_THAT(Apply("Quote"), ::testing::IsSupersetOf({"italic", "justify"}));

    // An author who deleted every style keeps an empty list.
    WriteFile(file, "[StyeList]\r\nCount=0\r\n");
    TBigIniFile emptied(file);
    // A list that exists but is empty counts as present, so nothing is added.
    EXPECT_FALSE(AddReadyStyles(emptied));
    EXPECT_TRUE(ReadStyleNames(emptied).empty());
}

TEST(TextStyleValues, ColoursHaveRedInTheLowestByte)
{
    EXPECT_EQ(ColorFromValue(0x00FF0000), (RgbColor{0, 0, 255}));
    // The value's lowest byte is red, the next green and the third blue.
    EXPECT_EQ(ColorFromValue(0x00336699), (RgbColor{0x99, 0x66, 0x33}));
    EXPECT_EQ(ValueFromColor(RgbColor{0x99, 0x66, 0x33}), 0x00336699);
}

TEST(TextStyleValues, FontSizesAreWholeNumbersAnRtfDocumentCanHold)
{
    EXPECT_EQ(StyleFontSize("12"), 12);
    EXPECT_EQ(StyleFontSize("$0C"), 12);
    // 1638 is the largest size accepted.
    EXPECT_EQ(StyleFontSize("1638"), 1638);
    // Empty, non-numeric, fractional, space-led, zero, negative and over-limit text all yield no
    // size.
    for (const char* bad : {"", "abc", "12.5", " 12", "0", "-3", "1639"})
        EXPECT_FALSE(StyleFontSize(bad)) << bad;
}

}  // namespace
}  // namespace penmoor
