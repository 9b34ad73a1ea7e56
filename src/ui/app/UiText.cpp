/*
 * Converts between core text and paths (UTF-8 std::string, std::filesystem::path) and QString;
 * paths pass through a std::string in both directions.
 */
#include "ui/app/UiText.h"

namespace penmoor::ui {

QString ToQString(std::string_view coreText)
{
    return QString::fromUtf8(coreText.data(), static_cast<qsizetype>(coreText.size()));
}

std::string ToCoreText(const QString& text)
{
    return text.toStdString();
}

QString PathToQString(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

std::filesystem::path QStringToPath(const QString& text)
{
    return std::filesystem::path(text.toStdString());
}

}  // namespace penmoor::ui
