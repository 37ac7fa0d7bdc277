#pragma once
// The lines of tarncheck's report: one for each finding (where, what, and the editor
// command that mends it) and a last one with the count. Plain text for a pipe or a file;
// on a terminal the place and the mend are coloured (SGR only, reset before the line end).
#include <cstddef>
#include <string>
#include <vector>

#include "gamecheck/finding.h"

namespace tarncheck {

// Colour for a terminal that shows it: standard output is a terminal, TERM is not
// "dumb", and NO_COLOR is not set to a non-empty value. `term` and `noColor` are the
// environment's values, nullptr when unset.
bool WantsColour(bool stdoutIsTerminal, const char* term, const char* noColor);

// "USERFILE.TN record 2: squadron byte 3, but squadron 3 is empty. Mend: wardesk: ..."
// with its line end; what is wrong ends with a full stop. The record is left out when it
// is -1 (the whole file), the mend when the library gives none; a map's record is its
// level ("KESSARN.MAP level 1").
std::string FindingLine(const gamecheck::Finding& finding, bool colour);

// "No findings: the game directory is sound." or "1 finding." / "N findings.", with its
// line end.
std::string CountLine(std::size_t findings, bool colour);

// The findings as one JSON document, for scripts: {"findings": [{"file", "record" (null
// for the whole file), "what", "mend"}...], "count": n}, the texts in UTF-8.
std::string FindingsDocument(const std::vector<gamecheck::Finding>& findings);

}  // namespace tarncheck
