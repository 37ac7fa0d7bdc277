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

// Writes the record as record 0 in place: the file keeps its identity, its links, its
// mode and any bytes past the record; a read-only file is refused (5) and a failed write
// is undone. A file that went away since it was read is made anew.
template <typename Record>
void WriteFirstRecordInPlace(const std::string& gamePath, std::string_view fileName,
                             const Record& record) {
  const std::string name = gamePath + std::string(fileName);
  fileio::RecordFile file = fileio::FileExists(name)
                                ? fileio::RecordFile::Open(name, record.bytes.size())
                                : fileio::RecordFile::Create(name, record.bytes.size());
  file.Write(0, record.bytes);
  file.Close();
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

int WriteBackShipRecord(const std::string& gamePath, const ShipRecord& asLoaded,
                        const ShipRecord& ship) {
  if (ship.bytes == asLoaded.bytes) return 0;
  try {
    WriteFirstRecordInPlace(gamePath, common::kShipFileName, ship);
  } catch (const fileio::RunTimeError& error) {
    return error.Number();
  }
  return 0;
}

}  // namespace gamedata
