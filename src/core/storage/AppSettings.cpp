/*
 * Maps the fields of AppSettings to sections and keys of the settings file. Read takes each key
 * with the field's current value as its fallback, so reading into a fresh AppSettings gives the
 * declared defaults for keys that are missing. Write stores the fields back, and keeps the newer
 * keys out of the file for as long as they hold their defaults.
 */
#include "core/storage/AppSettings.h"

#include <algorithm>

namespace penmoor {
namespace {

// The item default handed to ReadNumberedList for the font size list; the other lists are read
// with an empty one.
constexpr std::string_view kFontSizeDefault = "12";

StringList ReadList(const TBigIniFile& ini, std::string_view section, std::string_view itemDefault)
{
    StringList items;
    ini.ReadNumberedList(section, items, itemDefault);
    return items;
}

// Keys added after the first release are written only when they differ from their default, so a
// settings file of an untouched install stays as older versions wrote it.
void WriteUnlessDefault(TBigIniFile& ini, std::string_view section, std::string_view key, const std::string& value,
                        const std::string& defaultValue)
{
    // Deleting the key, rather than skipping the write, removes a key that an earlier save wrote
    // once the value is set back to its default.
    if (value == defaultValue)
        ini.DeleteKey(section, key);
    else
        ini.WriteString(section, key, value);
}

}  // namespace

void AppSettings::Read(const TBigIniFile& ini)
{
    DefaultAuthor = ini.ReadString("Defaults", "DefaultAuthor", DefaultAuthor);
    DefaultWWW = ini.ReadString("Defaults", "DefaultWWW", DefaultWWW);
    DefaultEMail = ini.ReadString("Defaults", "DefaultEMail", DefaultEMail);
    MRU = ReadList(ini, "MRU", "");
    // A gap in a damaged list would be a menu entry that opens nothing.
    std::erase(MRU, std::string());
    ToCalibre = ini.ReadString("Paths", "ToCalibre", ToCalibre);
    FontSizes = ReadList(ini, "FontSizes", kFontSizeDefault);
    ResizeChar = ini.ReadBool("Media", "ResizeChar", ResizeChar);
    ResizeLoc = ini.ReadBool("Media", "ResizeLoc", ResizeLoc);
    ResizeItem = ini.ReadBool("Media", "ResizeItem", ResizeItem);
    IncludeWarnTag = ini.ReadBool("Project", "IncludeWarnTag", IncludeWarnTag);
    AutoAuto = ini.ReadBool("Project", "AutoAuto", AutoAuto);
    pnlProp = ini.ReadBool("Editor", "pnlProp", pnlProp);
    // StyeList is read here, but Write leaves its section as it is.
    StyeList = ReadList(ini, "StyeList", "");
    Top = ini.ReadInteger("Layout", "Top", Top);
    Left = ini.ReadInteger("Layout", "Left", Left);
    Width = ini.ReadInteger("Layout", "Width", Width);
    Height = ini.ReadInteger("Layout", "Height", Height);
    State = ini.ReadInteger("Layout", "State", State);
    pblMainContent = ini.ReadInteger("Layout", "pblMainContent", pblMainContent);
    Zoom = ini.ReadInteger("Settings", "Zoom", Zoom);
    Theme = ini.ReadString("Appearance", "Theme", Theme);
    SceneFont = ini.ReadString("Editor", "SceneFont", SceneFont);
    SceneFontSize = ini.ReadInteger("Editor", "SceneFontSize", SceneFontSize);
    VersionFile = ini.ReadString("Updates", "VersionFile", VersionFile);
    DownloadPage = ini.ReadString("Updates", "DownloadPage", DownloadPage);
}

void AppSettings::Write(TBigIniFile& ini) const
{
    // A default-constructed AppSettings supplies the declared defaults that the newer keys are
    // compared with.
    const AppSettings defaults;
    ini.WriteString("Defaults", "DefaultAuthor", DefaultAuthor);
    ini.WriteString("Defaults", "DefaultWWW", DefaultWWW);
    ini.WriteString("Defaults", "DefaultEMail", DefaultEMail);
    ini.WriteNumberedList("MRU", MRU);
    ini.WriteString("Paths", "ToCalibre", ToCalibre);
    ini.WriteNumberedList("FontSizes", FontSizes);
    ini.WriteBool("Media", "ResizeChar", ResizeChar);
    ini.WriteBool("Media", "ResizeLoc", ResizeLoc);
    ini.WriteBool("Media", "ResizeItem", ResizeItem);
    ini.WriteBool("Editor", "pnlProp", pnlProp);
    ini.WriteBool("Project", "IncludeWarnTag", IncludeWarnTag);
    ini.WriteBool("Project", "AutoAuto", AutoAuto);
    // Any State other than 1 is stored as 0.
    if (State == 1) {
        ini.WriteInteger("Layout", "State", 1);
    } else {
        ini.WriteInteger("Layout", "State", 0);
        ini.WriteInteger("Layout", "Width", Width);
        ini.WriteInteger("Layout", "Height", Height);
        ini.WriteInteger("Layout", "Top", Top);
        ini.WriteInteger("Layout", "Left", Left);
    }
    ini.WriteInteger("Layout", "pblMainContent", pblMainContent);
    ini.WriteInteger("Settings", "Zoom", Zoom);
    WriteUnlessDefault(ini, "Appearance", "Theme", Theme, defaults.Theme);
    WriteUnlessDefault(ini, "Editor", "SceneFont", SceneFont, defaults.SceneFont);
    // The font size is compared as decimal text, with both sides passed through to_string.
    WriteUnlessDefault(ini, "Editor", "SceneFontSize", std::to_string(SceneFontSize),
                       std::to_string(defaults.SceneFontSize));
    WriteUnlessDefault(ini, "Updates", "VersionFile", VersionFile, defaults.VersionFile);
    WriteUnlessDefault(ini, "Updates", "DownloadPage", DownloadPage, defaults.DownloadPage);
}

}  // namespace penmoor
