#pragma once
// The names the demo world is made of: players, squadrons, bases, monsters, and the lines
// they say. Every list is long enough for the most the generator takes from it.
#include <array>
#include <span>
#include <string_view>

namespace worldgen {

std::span<const std::string_view> PlayerHandles();   // upper case, unique, at most 20
std::span<const std::string_view> FirstNames();      // upper case
std::span<const std::string_view> LastNames();       // upper case
std::span<const std::string_view> PlayerQuotes();    // letter case kept, at most 80
std::span<const std::string_view> SquadronNames();   // upper case, at most 20
std::span<const std::string_view> BaseNames();       // upper case, at most 20

// Level 0 (records 1 to 10 of the monster file, in order; record 2 is "Tarnhold").
std::span<const std::string_view> SpecialMonsterNames();
// Monsters that live on map level 1..6, weakest level first.
std::span<const std::string_view> MonsterNames(int level);
// Description and talk lines: "@" stands for the monster's name; at most 70 characters
// with the longest name put in.
std::span<const std::string_view> MonsterLooks();
std::span<const std::string_view> MonsterTalk();

}  // namespace worldgen
