#include "gamedata/wasteland_files.h"

#include "common/name_tables.h"
#include "fileio/file_ops.h"
#include "fileio/record_file.h"
#include "fileio/run_time_error.h"

namespace gamedata {
namespace {

template <typename Record>
void ReadFirstRecord(const std::string& gamePath, std::string_view fileName, Record& record) {
  const auto file = fileio::RecordFile::Open(gamePath + std::string(fileName),
                                             record.bytes.size(),
                                             fileio::RecordFile::Access::kReadOnly);
  file.Read(0, record.bytes);
}

template <typename Record>
void ReplaceWithRecord(const std::string& gamePath, std::string_view fileName,
                       const Record& record) {
  fileio::ReplaceFileAtomically(gamePath + std::string(fileName), record.bytes);
}

}  // namespace

void LoadWastelandFiles(const std::string& gamePath, ShipRecord& ship, ControlRecord& control) {
  // Both are read before either is handed out, so a failure changes neither.
  ShipRecord newShip;
  ControlRecord newControl;
  ReadFirstRecord(gamePath, common::kShipFileName, newShip);
  ReadFirstRecord(gamePath, common::kControlFileName, newControl);
  ship = newShip;
  control = newControl;
}

int TryLoadWastelandFiles(const std::string& gamePath, ShipRecord& ship, ControlRecord& control) {
  try {
    LoadWastelandFiles(gamePath, ship, control);
  } catch (const fileio::RunTimeError& error) {
    return error.Number();
  }
  return 0;
}

void SaveWastelandFiles(const std::string& gamePath, const ShipRecord& ship,
                        const ControlRecord& control) {
  ReplaceWithRecord(gamePath, common::kShipFileName, ship);
  ReplaceWithRecord(gamePath, common::kControlFileName, control);
}

int TrySaveWastelandFiles(const std::string& gamePath, const ShipRecord& ship,
                          const ControlRecord& control) {
  try {
    SaveWastelandFiles(gamePath, ship, control);
  } catch (const fileio::RunTimeError& error) {
    return error.Number();
  }
  return 0;
}

void SaveShipRecord(const std::string& gamePath, const ShipRecord& ship) {
  ReplaceWithRecord(gamePath, common::kShipFileName, ship);
}

int TrySaveShipRecord(const std::string& gamePath, const ShipRecord& ship) {
  try {
    SaveShipRecord(gamePath, ship);
  } catch (const fileio::RunTimeError& error) {
    return error.Number();
  }
  return 0;
}

}  // namespace gamedata
