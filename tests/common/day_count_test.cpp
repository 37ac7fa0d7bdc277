// The game's day count and the clock guard that refuses dates the count cannot hold.
#include "common/day_count.h"

#include <gtest/gtest.h>

#include <optional>

#include "fileio/halt.h"

namespace {

struct DayCase {
  console::DosDate date;
  std::optional<int> number;  // nothing: the clock guard ends the program with 6
};

std::ostream& operator<<(std::ostream& out, const DayCase& c) {
  return out << c.date.year << "-" << c.date.month << "-" << c.date.day;
}

class DayCountTest : public testing::TestWithParam<DayCase> {};

TEST_P(DayCountTest, NumbersTheDayOrHaltsWithSix) {
  const DayCase& c = GetParam();
  if (c.number) {
    EXPECT_EQ(common::TodayNumber(c.date), *c.number);
  } else {
    try {
      common::TodayNumber(c.date);
      ADD_FAILURE() << "no halt";
    } catch (const fileio::HaltRequest& halt) {
      EXPECT_EQ(halt.code, 6);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Dates, DayCountTest,
    testing::Values(
        DayCase{{1993, 1, 1}, 1}, DayCase{{1993, 12, 31}, 365}, DayCase{{1994, 3, 1}, 425},
        // February always has 28 days: the 29th of a leap year is the 1st of March.
        DayCase{{1996, 2, 29}, 1155}, DayCase{{1996, 3, 1}, 1155},
        DayCase{{2000, 1, 1}, 2556}, DayCase{{2026, 12, 17}, 12396},
        DayCase{{2082, 10, 9}, 32767},  // the last day the signed 16-bit count holds
        DayCase{{1992, 12, 31}, std::nullopt}, DayCase{{1980, 1, 1}, std::nullopt},
        DayCase{{2082, 10, 10}, std::nullopt},  // would wrap to a negative number
        DayCase{{2083, 1, 1}, std::nullopt}, DayCase{{2172, 12, 31}, std::nullopt},
        DayCase{{2173, 1, 1}, std::nullopt}));  // would wrap to a small positive number

}  // namespace
