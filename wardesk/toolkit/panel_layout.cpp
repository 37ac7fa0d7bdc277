#include "wardesk/toolkit/panel_layout.h"

namespace wardesk {

int PanelRowFor(const PanelLayout& layout, int index, bool tallScreen, int page) {
  if (index < 0) return 0;
  if (tallScreen) return layout.tallFirstRow + index;
  if (index / layout.linesPerPage != page - 1) return 0;
  return layout.normalFirstRow + index % layout.linesPerPage;
}

int PageCount(const PanelLayout& layout, int lines) {
  if (lines <= 0) return 1;
  return (lines + layout.linesPerPage - 1) / layout.linesPerPage;
}

}  // namespace wardesk
