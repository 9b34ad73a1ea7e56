#include "ui/outline/OutlineTexts.h"

#include "core/text/IntegerText.h"
#include "ui/app/UiText.h"

namespace penmoor::ui::outline_text {
namespace {

QString Grouped(std::int32_t value)
{
    return ToQString(text::GroupThousands(value));
}

QString TwoDigits(std::int32_t value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

QStringList HeaderTexts(const PartReport& report)
{
    return {QStringLiteral("Total: ") + Grouped(report.total), QStringLiteral("Count: %1").arg(report.chapters),
            QStringLiteral("AVG Size: ") + Grouped(report.averageSize)};
}

QStringList HeaderTexts(const ChapterReport& report)
{
    return {QStringLiteral("Total: ") + Grouped(report.total), QStringLiteral("Count: %1").arg(report.scenes),
            QStringLiteral("AVG Size: ") + Grouped(report.averageSize),
            QStringLiteral("AVG WPM: %1").arg(report.averageWpm),
            QStringLiteral("AVG Time: ") + TwoDigits(report.averageMinutes / 60) + QLatin1Char(':') +
                TwoDigits(report.averageMinutes % 60)};
}

}  // namespace penmoor::ui::outline_text
