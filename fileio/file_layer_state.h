#pragma once
// The file layer's process-wide state, put back as a fresh process has it. Each program
// run starts with it, so that a second run in the same process (a test, the random-key
// harness) does not inherit the drive map, the missed drive or the remembered directory
// listings of the first.
namespace fileio {

// No drive mapped, no drive missed, no directory listing remembered, no directory swept
// of stale temporary files.
void ResetFileLayerState();

}  // namespace fileio
