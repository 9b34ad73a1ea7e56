#pragma once
// Today's date on the computer's own calendar (its time zone), for the writing history.

#include <chrono>

namespace penmoor::platform {

std::chrono::year_month_day LocalToday();

}  // namespace penmoor::platform
