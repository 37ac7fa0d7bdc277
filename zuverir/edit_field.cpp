#include "zuverir/edit_field.h"

#include "console/colours.h"
#include "fileio/dos_name_match.h"
#include "zuverir/kit/entry_field.h"
#include "zuverir/kit/kit_draw.h"
#include "zuverir/screen_slots.h"

namespace zuverir {

namespace {

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string EditField(ZuverirContext& ctx, const FieldPlace& place, const std::string& value) {
  console::ScreenModel& screen = ctx.con.Screen();
  screen.SaveScreen(slot::kDialog);
  kit::EntryField field;
  field.column = place.column;
  field.row = place.row;
  field.width = place.width;
  field.prompt = std::string(place.prompt);
  field.value = value;
  field.upperCase = true;
  field.maxLength = static_cast<int>(kMaxValueLength);
  // The settings file takes what follows a "|" as a comment: a value holding one would
  // come back cut, and one starting with it would shift every later line.
  field.refused = "|";
  field.frameAttr = kit::Attr(console::kWhite, console::kRed);
  field.fieldAttr = kit::Attr(console::kYellow, console::kRed);
  std::string result;
  // An entry that leaves nothing keeps the field open, empty.
  for (;;) {
    result = Trimmed(fileio::UpperAscii(kit::RunEntryField(ctx.con, ctx.keys, field)));
    if (!result.empty()) break;
    field.startEmpty = true;
  }
  screen.RestoreScreen(slot::kDialog);
  return result;
}

}  // namespace zuverir
