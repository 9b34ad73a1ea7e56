#pragma once
// The program's own settings in the settings file: read when the main window is made, written
// when it closes. Fields are named by the keys that store them.

#include "core/storage/TBigIniFile.h"

#include <cstdint>
#include <string>

namespace penmoor {

struct AppSettings {
    // Defaults
    std::string DefaultAuthor;
    std::string DefaultWWW;
    std::string DefaultEMail;
    // Recent projects, full paths, most recent first.
    StringList MRU;
    // Paths
    std::string ToCalibre;
    // Font sizes offered by the editor's size box.
    StringList FontSizes;
    // Media
    bool ResizeChar = false;
    bool ResizeLoc = false;
    bool ResizeItem = false;
    // Editor: whether the scene's property panel is shown.
    bool pnlProp = true;
    // Project
    bool IncludeWarnTag = true;
    bool AutoAuto = true;
    // Layout: State 1 means maximized; the size and place are those of the normal window.
    std::int32_t State = 0;
    std::int32_t Width = 1017;
    std::int32_t Height = 686;
    std::int32_t Top = 114;
    std::int32_t Left = 285;
    std::int32_t pblMainContent = 243;
    // Settings: editor zoom in percent.
    std::int32_t Zoom = 100;
    // Names of the text styles; read only (the style editor writes them).
    StringList StyeList;
    // Appearance: "Light", "Dark" or "System".
    std::string Theme = "Light";
    // Editor: the font a new scene starts with.
    std::string SceneFont = "Arial";
    std::int32_t SceneFontSize = 12;
    // Updates: where the update check reads the current version, and the page that offers it.
    std::string VersionFile = "https://penmoor.org/Penmoor.version";
    std::string DownloadPage = "https://penmoor.org/download";

    // Reads every key; a key that is missing or does not convert keeps the field's present value.
    void Read(const TBigIniFile& ini);
    // Writes the keys in their fixed order; Width, Height, Top and Left only when State is not 1.
    void Write(TBigIniFile& ini) const;
};

}  // namespace penmoor
