#include "ui/app/UiText.h"

#include "core/text/Windows1252.h"

namespace penmoor::ui {

QString ToQString(std::string_view windows1252)
{
    return QString::fromStdString(text::ToUtf8(windows1252));
}

std::string ToWindows1252(const QString& text)
{
    return text::FromUtf8(text.toStdString());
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
