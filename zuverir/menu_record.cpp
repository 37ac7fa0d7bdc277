/*
 * Fills the two menu records from one shared helper for place, widths and colours, then adds each
 * menu's labels.
 */
#include "zuverir/menu_record.h"

#include "zuverir/zuverir_config.h"

namespace zuverir {

namespace {

MenuRecord Framed(std::string title, int count, int left, int top, int width, int valueWidth) {
  MenuRecord menu;
  menu.title = std::move(title);
  menu.itemCount = count;
  menu.left = left;
  menu.top = top;
  menu.width = width;
  menu.valueWidth = valueWidth;
  menu.text = 15;
  menu.background = 1;
  menu.highlightText = 14;
  menu.highlightBackground = 13;
  return menu;
}

}  // namespace

MenuRecord MainMenuRecord() {
  MenuRecord menu = Framed("Zuverir Main Menu", 3, 23, 8, 35, 0);
  menu.labels[0] = "Create Example Batch File";
  menu.labels[1] = "Initialize Tournament Game";
  menu.labels[2] = "Deinitialize Tournament Game";
  return menu;
}

MenuRecord ConfigMenuRecord() {
  // Left 3 plus widths 40 and 35 makes 78, within the 80 columns PickMenu accepts.
  MenuRecord menu = Framed("Batch File Configuration", kSaveItem, 3, 3, 40, 35);
  for (int i = 0; i < kConfigItemCount; ++i) menu.labels[i] = std::string(kConfigItems[i].label);
  // Items count from 1 but labels from 0, so item 13 lies at index 12, just behind the settings'
  // labels.
  menu.labels[kSaveItem - 1] = "Save and Create Batch File";
  return menu;
}

}  // namespace zuverir
