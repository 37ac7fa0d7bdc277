#pragma once
// The example batch file "TARNTOUR.BAT" (current directory) and the mail robot's text
// "SEND.TXT" (in the XRobot directory), built from the settings; writing them together
// with "ZUVERIR.DAT", or the error screen that lists the directories found invalid.
#include <string>
#include <vector>

#include "zuverir/zuverir_context.h"

namespace zuverir {

inline constexpr std::string_view kBatchFileName = "TARNTOUR.BAT";

// The 52 lines of the batch file and the 6 lines of the robot's text.
std::vector<std::string> BatchFileLines(const ZuverirConfig& config);
std::vector<std::string> SendTextLines(const ZuverirConfig& config);

// Where the robot's text goes: the XRobot directory followed by "\SEND.TXT".
std::string SendTextFileName(const ZuverirConfig& config);

// The directory items (7 to 12) that fail the directory test, in the order the error
// screen lists them: 9, 7, 11, 8, 12, 10.
std::vector<int> InvalidBatchDirectories(const ZuverirConfig& config);

// Writes "ZUVERIR.DAT", the batch file and the robot's text, each replaced atomically,
// and shows the report; or, when a directory is invalid, writes nothing and shows the
// error screen. Waits for a key and puts the screen beneath back. A failed write is a
// run-time error that leaves that file as it was.
void WriteBatchFiles(ZuverirContext& ctx);

}  // namespace zuverir
