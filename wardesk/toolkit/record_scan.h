#pragma once
// Walks over the record numbers of an editor's file: stepping with "+" and "-" round a
// range, the first free record, and the paged roster with its line drawer.
#include <optional>

#include "wardesk/toolkit/paging.h"
#include "wardesk/toolkit/ui_state.h"

namespace wardesk {

struct RecordRange {
  int first;
  int last;
};

// From `start`, one record at a time in the direction of `step` (+1 or -1), wrapping at
// both ends of `range`, to the first number that `take` accepts. `take` sees every
// number stepped on, `start` too when the walk comes back round to it; then `start` is
// the answer.
template <typename Take>
int StepToRecord(RecordRange range, int start, int step, Take take) {
  int n = start;
  bool taken = false;
  do {
    n += step;
    if (n > range.last) n = range.first;
    if (n < range.first) n = range.last;
    taken = take(n);
  } while (n != start && !taken);
  return n;
}

// The first number of `range` that `isFree` accepts, or nothing.
template <typename IsFree>
std::optional<int> FindFreeRecord(RecordRange range, IsFree isFree) {
  for (int n = range.first; n <= range.last; ++n) {
    if (isFree(n)) return n;
  }
  return std::nullopt;
}

// Where a roster's lines go and where it pauses.
struct RosterPages {
  int firstRow;      // the row of each page's first line
  int linesPerPage;
  int pauseRow;      // the row of the paging pause, at column 38
};

// Lists the records of `range` page by page: `startPage()` draws each page's panel and
// heading, `drawLine(n, row)` draws record n on `row` and returns false for a record that
// is not listed (which takes no row). The pause follows every page; S stops.
template <typename StartPage, typename DrawLine>
void ShowPagedRoster(UiState& ui, const RosterPages& pages, RecordRange range, StartPage startPage,
                     DrawLine drawLine) {
  int next = range.first;
  for (;;) {
    startPage();
    int lines = 0;
    while (next <= range.last && lines < pages.linesPerPage) {
      if (drawLine(next, pages.firstRow + lines)) ++lines;
      ++next;
    }
    if (!ContinuePaging(ui, 38, pages.pauseRow, next <= range.last)) return;
  }
}

}  // namespace wardesk
