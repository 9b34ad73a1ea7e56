/*
 * Checks AppSettings, whose Read fills each field from a TBigIniFile and keeps the field's default
 * wherever a key is missing or does not convert. Write puts every key back in fixed sections and a
 * fixed order with CRLF lines. Tests also cover the choice between Windows-1252 and UTF-8 with a
 * byte-order mark, a maximized window keeping its former place, list sections led by a Count key,
 * and newer keys that are written only when they differ from their defaults.
 */
#include "core/storage/AppSettings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace penmoor {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

class AppSettingsTest : public ::testing::Test {
  protected:
    // Writes raw bytes to the settings file and reads them back, so hand-made and damaged files
    // can be tried directly.
    AppSettings ReadFrom(std::string_view bytes)
    {
        WriteFile(file, bytes);
        AppSettings settings;
        settings.Read(TBigIniFile(file));
        return settings;
    }

    TempFolder folder;
    std::filesystem::path file = folder / "penmoor.settings";
};

TEST_F(AppSettingsTest, MissingFileGivesTheDefaults)
{
    AppSettings settings;
    // Reading a file that does not exist leaves every field at its default; the numbers below are
    // those defaults.
    settings.Read(TBigIniFile(file));
    EXPECT_EQ(settings.DefaultAuthor, "");
    EXPECT_TRUE(settings.MRU.empty());
    EXPECT_TRUE(settings.FontSizes.empty()) << "no FontSizes section: the size box starts empty";
    EXPECT_FALSE(settings.ResizeChar || settings.ResizeLoc || settings.ResizeItem);
    EXPECT_TRUE(settings.pnlProp);
    EXPECT_TRUE(settings.IncludeWarnTag);
    EXPECT_TRUE(settings.AutoAuto);
    EXPECT_EQ(settings.State, 0);
    EXPECT_EQ(settings.Width, 1017);
    EXPECT_EQ(settings.Height, 686);
    EXPECT_EQ(settings.Top, 114);
    EXPECT_EQ(settings.Left, 285);
    EXPECT_EQ(settings.pblMainContent, 243);
    EXPECT_EQ(settings.Zoom, 100);
}

TEST_F(AppSettingsTest, WritesEveryKeyInItsOrder)
{
    AppSettings settings;
    settings.DefaultAuthor = "Ann Author";
    settings.DefaultWWW = "example.org";
    settings.DefaultEMail = "ann@example.org";
    settings.MRU = {"/books/two.penmoorProj", "/books/one.penmoorProj"};
    settings.ToCalibre = "/opt/calibre";
    settings.FontSizes = {"10", "12"};
    settings.ResizeLoc = true;
    settings.pnlProp = false;
    settings.AutoAuto = false;
    settings.Width = 800;
    settings.Height = 600;
    settings.Top = 10;
    settings.Left = 20;
    settings.pblMainContent = 300;
    settings.Zoom = 150;
    settings.StyeList = {"Heading"};  // owned by the style editor: not written here

    TBigIniFile ini(file);
    settings.Write(ini);
    ini.UpdateFile();
    // Each section ends with a blank line, booleans are 0 or 1, and each list is a Count key
    // followed by items keyed from 1; no StyeList section appears.
    EXPECT_EQ(ReadFile(file), "[Defaults]\r\nDefaultAuthor=Ann Author\r\nDefaultWWW=example.org\r\n"
                              "DefaultEMail=ann@example.org\r\n\r\n"
                              "[MRU]\r\nCount=2\r\n1=/books/two.penmoorProj\r\n2=/books/one.penmoorProj\r\n\r\n"
                              "[Paths]\r\nToCalibre=/opt/calibre\r\n\r\n"
                              "[FontSizes]\r\nCount=2\r\n1=10\r\n2=12\r\n\r\n"
                              "[Media]\r\nResizeChar=0\r\nResizeLoc=1\r\nResizeItem=0\r\n\r\n"
                              "[Editor]\r\npnlProp=0\r\n\r\n"
                              "[Project]\r\nIncludeWarnTag=1\r\nAutoAuto=0\r\n\r\n"
                              "[Layout]\r\nState=0\r\nWidth=800\r\nHeight=600\r\nTop=10\r\nLeft=20\r\n"
                              "pblMainContent=300\r\n\r\n"
                              "[Settings]\r\nZoom=150\r\n\r\n");

    AppSettings back;
    back.Read(TBigIniFile(file));
    EXPECT_EQ(back.MRU, settings.MRU);
    EXPECT_EQ(back.FontSizes, settings.FontSizes);
    EXPECT_EQ(back.DefaultEMail, settings.DefaultEMail);
    EXPECT_EQ(back.Left, 20);
    EXPECT_TRUE(back.StyeList.empty());
}

TEST_F(AppSettingsTest, TextOutsideWindows1252MakesTheFileUtf8AfterAMark)
{
    const std::string foreign = "\xC5\x81\xC3\xB3\x64\xC5\xBA \xE2\x80\x94 \xD0\x96\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C";
    AppSettings settings;
    settings.DefaultAuthor = foreign;
    settings.MRU = {"/books/caf\xC3\xA9.penmoorProj"};
    TBigIniFile ini(file);
    settings.Write(ini);
    ini.UpdateFile();
    const std::string bytes = ReadFile(file);
    // One value outside Windows-1252 makes the whole file UTF-8 behind a byte-order mark; when a
    // later write holds only text that fits, the value is stored as a single byte per character
    // again.
    EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF[")) << bytes;
    EXPECT_NE(bytes.find("DefaultAuthor=" + foreign + "\r\n"), std::string::npos);

    AppSettings back;
    back.Read(TBigIniFile(file));
    EXPECT_EQ(back.DefaultAuthor, foreign);
    EXPECT_EQ(back.MRU, settings.MRU);

    settings.DefaultAuthor = "Zo\xC3\xAB";
    TBigIniFile again(file);
    settings.Write(again);
    again.UpdateFile();
    EXPECT_NE(ReadFile(file).find("[Defaults]\r\nDefaultAuthor=Zo\xEB\r\n"), std::string::npos)
        << "text that fits is Windows-1252 again";
}

TEST_F(AppSettingsTest, MaximizedWritesStateOnlyAndKeepsTheFormerPlace)
{
    WriteFile(file, "[Layout]\r\nState=0\r\nWidth=800\r\nHeight=600\r\nTop=10\r\nLeft=20\r\n");
    AppSettings settings;
    settings.State = 1;
    settings.Width = 1920;  // the maximized size must not reach the file
    // Opening the existing file keeps its keys. With State 1, Write changes only State, so the
    // window's earlier place and size stay for when it is restored.
    TBigIniFile ini(file);
    settings.Write(ini);
    ini.UpdateFile();

    AppSettings back;
    back.Read(TBigIniFile(file));
    EXPECT_EQ(back.State, 1);
    EXPECT_EQ(back.Width, 800);
    EXPECT_EQ(back.Height, 600);
    EXPECT_EQ(back.Top, 10);
    EXPECT_EQ(back.Left, 20);
}

TEST_F(AppSettingsTest, ReadsListsWithTheirItemDefaults)
{
    // Keys are read with bare LF endings too. A missing index keeps its slot with a default value
    // in FontSizes but is left out of MRU.
    const auto settings = ReadFrom("[FontSizes]\nCount=3\n1=9\n3=14\n[StyeList]\nCount=2\n1=Body\n2=Heading\n"
                                   "[MRU]\nCount=3\n1=/a.penmoorProj\n3=/c.penmoorProj\n");
    EXPECT_EQ(settings.FontSizes, (StringList{"9", "12", "14"})) << "a missing size reads as 12";
    EXPECT_EQ(settings.StyeList, (StringList{"Body", "Heading"}));
    EXPECT_EQ(settings.MRU, (StringList{"/a.penmoorProj", "/c.penmoorProj"})) << "a gap is not a recent project";
}

TEST_F(AppSettingsTest, DamagedFilesGiveDefaultsWhereValuesDoNotRead)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Fills 4096 bytes with assorted values, many of them not text at all.
    const std::string binary = [] {
        std::string bytes;
        for (int i = 0; i < 4096; ++i)
            bytes.push_back(static_cast<char>((i * 7919) & 0xFF));
        return bytes;
    }();
    // Covers files with no section headers, a numeric value of five million digits, values with
    // spaces, hex, exponents or words, and Count keys that are huge, negative, hex or not numbers.
    const Case cases[] = {
        {"binary bytes", binary},
        {"no sections", "Width=5\nZoom=300\nplain text\n"},
        {"huge line", "[Layout]\nWidth=" + std::string(5'000'000, '9') +
                          "\n[Defaults]\nDefaultAuthor=" + std::string(100'000, 'a') + "\n"},
        {"values that do not convert",
         "[Layout]\nWidth=wide\nHeight=600 \nTop=\nLeft=0x\nState=True\n[Settings]\nZoom=1e3\n"
         "[Editor]\npnlProp=no\n[FontSizes]\nCount=many\n1=12\n[MRU]\nCount=-4\n"},
        {"absurd counts", "[MRU]\nCount=2147483647\n1=/only.penmoorProj\n[FontSizes]\nCount=0x7FFFFFFF\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto settings = ReadFrom(c.bytes);
        EXPECT_EQ(settings.Width, 1017);
        EXPECT_EQ(settings.Height, 686);
        EXPECT_EQ(settings.Top, 114);
        EXPECT_EQ(settings.Left, 285);
        EXPECT_EQ(settings.State, 0);
        EXPECT_EQ(settings.Zoom, 100);
        EXPECT_TRUE(settings.pnlProp);
        EXPECT_LE(settings.FontSizes.size(), 1u) << "a damaged Count makes no more items than lines";
        EXPECT_LE(settings.MRU.size(), 1u);
    }
    // The 100,000-character author from the huge-line case is read back whole, so long strings are
    // not cut.
    EXPECT_EQ(ReadFrom(cases[2].bytes).DefaultAuthor, std::string(100'000, 'a'));
}

TEST_F(AppSettingsTest, LaterKeysAreWrittenOnlyWhenChangedAndRemovedWhenDefaultAgain)
{
    // Theme, SceneFont, SceneFontSize, VersionFile and DownloadPage are written only when they
    // differ from a default AppSettings, and writing defaults over the same file removes them
    // again.
    AppSettings settings;
    settings.Theme = "Dark";
    settings.SceneFont = "Georgia";
    settings.SceneFontSize = 14;
    settings.VersionFile = "http://127.0.0.1/v";
    {
        TBigIniFile ini(file);
        settings.Write(ini);
        ini.UpdateFile();
    }
    const AppSettings back = ReadFrom(ReadFile(file));
    EXPECT_EQ(back.Theme, "Dark");
    EXPECT_EQ(back.SceneFont, "Georgia");
    EXPECT_EQ(back.SceneFontSize, 14);
    EXPECT_EQ(back.VersionFile, "http://127.0.0.1/v");
    // DownloadPage stayed at its default, so it was never written and reads back as the default.
    EXPECT_EQ(back.DownloadPage, AppSettings().DownloadPage);

    TBigIniFile ini(file);
    AppSettings().Write(ini);
    ini.UpdateFile();
    const std::string bytes = ReadFile(file);
    for (const char* key : {"Theme", "SceneFont", "SceneFontSize", "VersionFile", "DownloadPage"})
        EXPECT_EQ(bytes.find(key), std::string::npos) << key;
}

}  // namespace
}  // namespace penmoor
