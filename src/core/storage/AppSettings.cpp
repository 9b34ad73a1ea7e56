#include "core/storage/AppSettings.h"

#include <algorithm>

namespace penmoor {
namespace {

constexpr std::string_view kFontSizeDefault = "12";

StringList ReadList(const TBigIniFile& ini, std::string_view section, std::string_view itemDefault)
{
    StringList items;
    ini.ReadNumberedList(section, items, itemDefault);
    return items;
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
    StyeList = ReadList(ini, "StyeList", "");
    Top = ini.ReadInteger("Layout", "Top", Top);
    Left = ini.ReadInteger("Layout", "Left", Left);
    Width = ini.ReadInteger("Layout", "Width", Width);
    Height = ini.ReadInteger("Layout", "Height", Height);
    State = ini.ReadInteger("Layout", "State", State);
    pblMainContent = ini.ReadInteger("Layout", "pblMainContent", pblMainContent);
    Zoom = ini.ReadInteger("Settings", "Zoom", Zoom);
}

void AppSettings::Write(TBigIniFile& ini) const
{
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
}

}  // namespace penmoor
