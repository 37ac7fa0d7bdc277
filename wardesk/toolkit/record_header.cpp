/*
 * Writes one line at the head of a data panel, the empty case returning first so that the number
 * is read only when there is one, and the result tells the caller whether to draw on.
 */
#include "wardesk/toolkit/record_header.h"

#include <string>

#include "console/colours.h"

namespace wardesk {

bool DrawRecordHeader(UiState& ui, const RecordHeader& header, std::optional<int> number) {
  console::Console& con = ui.con;
  if (!number) {
    con.GotoXY(header.nothingColumn, header.nothingRow);
    con.TextColor(console::kYellow);
    con.Write(header.nothing);
    return false;
  }
  con.GotoXY(kRecordTitleColumn, kRecordTitleRow);
  con.TextColor(console::kYellow);
  con.Write(header.title);
  con.TextColor(console::kLightGreen);
  con.Write(std::to_string(*number));
  return true;
}

}  // namespace wardesk
