#pragma once
// The one crossing between core text (UTF-8 std::string, std::filesystem paths) and QString.

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

namespace penmoor::ui {

// Bytes that do not form UTF-8 (which core never holds) show as U+FFFD.
QString ToQString(std::string_view coreText);
// Every character survives; the files decide how they store it.
std::string ToCoreText(const QString& text);

QString PathToQString(const std::filesystem::path& path);
std::filesystem::path QStringToPath(const QString& text);

}  // namespace penmoor::ui
