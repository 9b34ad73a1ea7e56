/*
 * Gives today's local date, using the thread-safe local time conversion each platform offers.
 */
#include "core/platform/LocalDate.h"

#include <ctime>

namespace penmoor::platform {

std::chrono::year_month_day LocalToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm_year counts from 1900 and tm_mon from zero, so both are shifted; tm_mday already starts
    // at one.
    return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

}  // namespace penmoor::platform
