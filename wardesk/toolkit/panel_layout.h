#pragma once
// Where the lines of a data panel go: on the 50-row screen every line, one per row from
// a first row; on the 25-row screen pages of a fixed number of lines, each page from its
// own first row (Tab steps through the pages).
namespace wardesk {

struct PanelLayout {
  int tallFirstRow;    // row of the first line on the 50-row screen
  int normalFirstRow;  // row of each page's first line on the 25-row screen
  int linesPerPage;    // lines per page on the 25-row screen
  int keyColumn;       // "[key]"
  int captionColumn;   // caption, then value
};

// The screen row of line `index` (from 0), or 0 when the line is not on `page` (from 1;
// the 50-row screen has a single page).
int PanelRowFor(const PanelLayout& layout, int index, bool tallScreen, int page);

// The number of 25-row pages that `lines` lines take (at least 1).
int PageCount(const PanelLayout& layout, int lines);

}  // namespace wardesk
