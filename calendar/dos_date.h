#pragma once
// A calendar date as DOS keeps it. The lowest layer: the console's clock returns it and
// the game's day count reads it, so neither needs the other.
namespace calendar {

struct DosDate {
  int year = 1993, month = 1, day = 1;
};

}  // namespace calendar

// The console's clock, and the code written against it, name the date through the
// console; the type is the calendar's.
namespace console {
using DosDate = calendar::DosDate;
}  // namespace console
