#pragma once
// The one crossing between core text (Windows-1252 bytes, std::filesystem paths) and QString.

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

namespace penmoor::ui {

QString ToQString(std::string_view windows1252);
// Characters that Windows-1252 cannot hold become '?'.
std::string ToWindows1252(const QString& text);

QString PathToQString(const std::filesystem::path& path);
std::filesystem::path QStringToPath(const QString& text);

}  // namespace penmoor::ui
