/*
 * Turns the core header texts of Part and Chapter reports into Qt strings for the pages' header
 * strips. Both overloads share one template that converts each text in order.
 */
#include "ui/outline/OutlineTexts.h"

#include "core/reports/ReportTexts.h"
#include "ui/app/UiText.h"

namespace penmoor::ui::outline_text {
namespace {

template <class Report> QStringList Texts(const Report& report)
{
    QStringList texts;
    for (const std::string& text : penmoor::HeaderTexts(report))
        texts.append(ToQString(text));
    return texts;
}

}  // namespace

QStringList HeaderTexts(const PartReport& report)
{
    return Texts(report);
}

QStringList HeaderTexts(const ChapterReport& report)
{
    return Texts(report);
}

}  // namespace penmoor::ui::outline_text
