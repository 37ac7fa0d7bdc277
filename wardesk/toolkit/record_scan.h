#pragma once
// Walks over the record numbers of an editor's file: stepping with "+" and "-" round a
// range, the first free record, and the paged roster with its line drawer.
#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "wardesk/toolkit/paging.h"
#include "wardesk/toolkit/text_routines.h"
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
  bool startMarked = false;  // each page opens with its first line marked for picking
};

// Lists the records of `range` page by page: `startPage()` draws each page's panel and
// heading, `drawLine(n, row)` draws record n on `row` and returns false for a record that
// is not listed (which takes no row). The pause follows every page; S stops. Up and Down
// mark a line, and Enter then gives its record.
template <typename StartPage, typename DrawLine>
std::optional<int> ShowPagedRoster(UiState& ui, const RosterPages& pages, RecordRange range, StartPage startPage,
                                   DrawLine drawLine) {
  int next = range.first;
  for (;;) {
    startPage();
    std::vector<int> numbers;
    std::vector<int> rows;
    while (next <= range.last && static_cast<int>(rows.size()) < pages.linesPerPage) {
      const int row = pages.firstRow + static_cast<int>(rows.size());
      if (drawLine(next, row)) {
        numbers.push_back(next);
        rows.push_back(row);
      }
      ++next;
    }
    const PageOutcome outcome = PauseOnPickablePage(
        ui, {.row = pages.pauseRow, .lineRows = rows, .marked = pages.startMarked ? 0 : -1}, next <= range.last);
    if (outcome.kind == PageOutcome::Kind::kPicked) return numbers[static_cast<std::size_t>(outcome.line)];
    if (outcome.kind == PageOutcome::Kind::kStop) return std::nullopt;
  }
}

// Whether `name` holds `part`, letters compared without their case.
inline bool NameHolds(std::string_view name, std::string_view part) {
  return UpperCase(name).find(UpperCase(part)) != std::string::npos;
}

// What typed text at a "load by number" prompt found by name: how many records matched,
// and the one loaded (the only match, or the one picked from the list of several).
struct NamePick {
  int matches = 0;
  std::optional<int> picked;
};

// The records of `range` that `matches(n)` accepts; several are listed as a roster
// (its first line marked) to pick one from.
template <typename Matches, typename StartPage, typename DrawLine>
NamePick PickByName(UiState& ui, RosterPages pages, RecordRange range, Matches matches, StartPage startPage,
                    DrawLine drawLine) {
  std::vector<int> found;
  for (int n = range.first; n <= range.last; ++n) {
    if (matches(n)) found.push_back(n);
  }
  NamePick pick{static_cast<int>(found.size()), std::nullopt};
  if (found.size() == 1) pick.picked = found.front();
  if (found.size() < 2) return pick;
  pages.startMarked = true;
  const auto drawFound = [&](int n, int row) {
    return std::binary_search(found.begin(), found.end(), n) && drawLine(n, row);
  };
  pick.picked = ShowPagedRoster(ui, pages, {found.front(), found.back()}, startPage, drawFound);
  return pick;
}

}  // namespace wardesk
