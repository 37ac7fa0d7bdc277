#include "common/day_count.h"

#include <array>
#include <limits>

#include "fileio/exit_codes.h"
#include "fileio/halt.h"

namespace common {

namespace {

constexpr int kFirstYear = 1993;

// Days before the first of each month; February always counts 28.
constexpr std::array<int, 12> kDaysBeforeMonth = {0,   31,  59,  90,  120, 151,
                                                  181, 212, 243, 273, 304, 334};

}  // namespace

std::int16_t TodayNumber(const calendar::DosDate& date) {
  // Counted in full width and refused when it leaves the 16-bit range: the count would
  // otherwise wrap and hand out day numbers that lie in the past.
  const long day = static_cast<long>(date.year - kFirstYear) * 365 + date.day;
  if (day < 0) fileio::Halt(fileio::exit_code::kClockGuard);
  const int monthIndex = (date.month >= 1 && date.month <= 12) ? date.month - 1 : 0;
  const long number = day + kDaysBeforeMonth[static_cast<std::size_t>(monthIndex)];
  if (number > std::numeric_limits<std::int16_t>::max()) fileio::Halt(fileio::exit_code::kClockGuard);
  return static_cast<std::int16_t>(number);
}

}  // namespace common
