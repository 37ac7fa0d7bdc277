#pragma once
// A menu as the tournament program keeps it: title, items with optional values, place,
// widths and colours. Two of them: the main menu and the configuration menu.
#include <array>
#include <cstdint>
#include <string>

namespace zuverir {

inline constexpr int kMainMenu = 0;
inline constexpr int kConfigMenu = 1;
inline constexpr int kMaxMenuItems = 13;

struct MenuRecord {
  std::string title;
  int itemCount = 0;
  int left = 0, top = 0, width = 0;
  int valueWidth = 0;  // 0: the menu shows no values
  std::array<std::string, kMaxMenuItems> labels;
  std::array<std::string, kMaxMenuItems> values;
  std::uint8_t text = 15, background = 9, highlightText = 14, highlightBackground = 13;
};

// The main menu's three actions and the configuration menu's save item.
inline constexpr int kCreateBatchItem = 1, kInitializeItem = 2, kDeinitializeItem = 3;
inline constexpr int kSaveItem = 13;

// The two records as the program fills them at start-up; the configuration menu's values
// are the settings, and item 13 "Save and Create Batch File" has none.
MenuRecord MainMenuRecord();
MenuRecord ConfigMenuRecord();

}  // namespace zuverir
