#pragma once
// The game as one document: each kind's records as objects of named fields (with the
// bytes no field names as hex), the settings, the maps as rows of terrain codes, and the
// tournament state, which is read-only. Import takes a document of that shape, whole or
// in part, and changes only the records and fields it holds.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tarnctl/field_edit.h"

namespace tarnctl {

Json RecordDocument(const RecordKind& kind, int number, const RecordBytes& bytes);
// The records of `kind` in use, in a document of one kind.
Json KindDocument(const RecordKind& kind, GameFiles& files);
// The map files of the game directory ("*.MAP"), each as its levels' rows of terrain codes.
Json MapsDocument(GameFiles& files);
Json ExportGame(GameFiles& files);
// The tournament state as the export holds it.
Json ExportGameTournament(GameFiles& files);
// The same document as ExportGame, written as text straight from the records (the whole
// game is megabytes of JSON): what `export` prints.
std::string ExportText(GameFiles& files);
// The same text handed to `write` piece by piece.
void WriteExport(GameFiles& files, const std::function<void(std::string_view)>& write);

struct ImportResult {
  std::vector<std::string> errors;  // "players[7].strength: 300 is above 99"
  std::vector<std::string> lines;   // "players 7 crystals: 0 -> 500"
  int recordsChanged = 0;
};

// Checks the whole document and applies it to `files` in memory; nothing is applied
// when there is an error.
ImportResult ImportDocument(GameFiles& files, const Json& document);

}  // namespace tarnctl
