#pragma once
// What the map editor promises about the map files whatever keys it is given: a map
// keeps its length, a map saved under a new name is whole, and a map the session changed
// holds at most one "Complex", on level 1 of a wasteland map; as checks over a file's
// bytes and as named checks of a session.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/randomkeys/program_under_test.h"

namespace randomkeys {

using MapBytes = std::vector<std::uint8_t>;

// Whether the file `name` of `size` bytes is a map: a five-level file of any name, or
// "PRISONS.MAP".
bool IsMapFile(const std::string& name, std::size_t size);

// A map that was there keeps its length.
std::optional<std::string> MapLengthChanged(const MapBytes& before, const MapBytes& after);

// The Complex (code 99) is on no cell, or on one cell of level 1 of a map that is
// neither "PRISONS.MAP" nor an indoor map: the health-check library's rule, less its
// demand that a wasteland map have a Complex at all.
std::optional<std::string> ComplexOutOfPlace(const std::string& name, const MapBytes& map);

// The checks above on every map of a session: each map that was there, each file named
// "*.MAP" that appeared (it must be a whole five-level map), and the Complex rule on each
// map whose bytes changed.
std::vector<NamedCheck> MapEditorChecks();

}  // namespace randomkeys
