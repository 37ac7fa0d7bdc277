#pragma once
// The numbered screen slots of the tournament program: each screen saves what lies
// beneath it in its slot and puts it back when it closes.
namespace zuverir::slot {
inline constexpr int kBackdrop = 2;  // the backdrop with the main menu's place
inline constexpr int kSubScreen = 3;  // the configuration form, the initialisation screens
inline constexpr int kDialog = 4;     // entry fields, message boxes, question boxes, reports
}  // namespace zuverir::slot
