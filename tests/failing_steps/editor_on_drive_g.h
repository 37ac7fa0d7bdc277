#pragma once
// The editor program over a demo game whose configuration reaches the game directory
// through drive G:, as a sysop whose game runs in a DOS emulator has it: no step looks
// through the directories above the game's, which other tests change meanwhile.
#include <string>

#include "tests/support/failing_steps.h"

namespace failingsteps {

// Writes "TNCONFIG.DAT" into `dir` naming the game directory as "G:\".
void ConfigureThroughDriveG(const std::string& dir);

// Runs the editor in `dir` (drive G: mapped to it) from the title screen with `keys`.
// A run whose failed step turned the session so that the keys ran out before the end
// counts as carried on, with exit code -1.
testsupport::SessionEnd RunEditorOnDriveG(const std::string& dir, const std::string& keys);

}  // namespace failingsteps
