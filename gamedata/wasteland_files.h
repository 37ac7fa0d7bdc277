#pragma once
// Loading and saving the two one-record settings files of the game directory, "SHIP.TN"
// and "CONTROL.TN". A save replaces each file whole through a temporary file in the same
// directory, so a failed save leaves the old file as it was, never empty or torn.
#include <string>

#include "gamedata/control_record.h"
#include "gamedata/ship_record.h"

namespace gamedata {

// Reads the first record of GamePath + "SHIP.TN" and of GamePath + "CONTROL.TN". Checked:
// a missing file or one shorter than its record is a run-time error, and then neither
// record is changed.
void LoadWastelandFiles(const std::string& gamePath, ShipRecord& ship, ControlRecord& control);

// The same, reporting a failure as its run-time error number instead (0 = read).
int TryLoadWastelandFiles(const std::string& gamePath, ShipRecord& ship, ControlRecord& control);

// Rewrites "SHIP.TN" with the one ship record, then "CONTROL.TN" with the one control
// record. Checked: a failure is a run-time error (the file being written keeps its old
// contents).
void SaveWastelandFiles(const std::string& gamePath, const ShipRecord& ship,
                        const ControlRecord& control);

// The same, reporting a failure as its run-time error number instead (0 = saved), for a
// caller that shows the failure and carries on.
int TrySaveWastelandFiles(const std::string& gamePath, const ShipRecord& ship,
                          const ControlRecord& control);

// Rewrites "SHIP.TN" alone, as the editor does when it ends. Checked, and unchecked form.
void SaveShipRecord(const std::string& gamePath, const ShipRecord& ship);
int TrySaveShipRecord(const std::string& gamePath, const ShipRecord& ship);

// The editor's write-back when it ends: the ship record goes into record 0 of "SHIP.TN"
// in place, and only when it differs from the record as it was loaded, so the file keeps
// its identity, links, mode and length. A read-only file is not written. A failure is
// returned, not raised (the editor passes over it), and leaves the old record whole.
int WriteBackShipRecord(const std::string& gamePath, const ShipRecord& asLoaded,
                        const ShipRecord& ship);

}  // namespace gamedata
