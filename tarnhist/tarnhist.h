#pragma once
// tarnhist: the change history of a game directory, from its journal. Lists the saves
// newest first with every change by field name, shows one in full, and undoes one while
// the bytes it wrote are still in place (the undo is itself a save, so it can be undone).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/program_frame.h"

namespace tarnhist {

inline constexpr int kRefused = 5;  // an undo refused: a region changed since

// Runs the command on the parameters after the drive options, writing to `write`; returns
// the exit code. A journal that cannot be opened (its lock held) throws fileio::RunTimeError.
int RunTarnhist(const std::function<void(std::string_view)>& write, const std::vector<std::string>& params);

// RunTarnhist as the body of the program frame.
frame::ProgramBody TarnhistBody(std::function<void(std::string_view)> write);

}  // namespace tarnhist
