#pragma once
// The game's day count: day 1 is 1 January 1993 and every year has 365 days (February
// always 28). Player records keep the day of the last login on this count.
#include <cstdint>

#include "calendar/dos_date.h"

namespace common {

// The day number of `date`. A date the count cannot hold ends the program through
// fileio::Halt with exit code 6 (the clock guard): every date before 1 January 1993, and
// every date whose number does not fit the count's signed 16 bits (from late 2082 on).
std::int16_t TodayNumber(const calendar::DosDate& date);

}  // namespace common
