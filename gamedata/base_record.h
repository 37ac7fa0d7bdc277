#pragma once
// A player base of "BASES.TN" (55-byte records, bases 1 to 40 in records 1 to 40), its
// two tests, and carrying a renamed owner into the file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gamedata/record_layout.h"

namespace gamedata {

inline constexpr std::size_t kBaseRecordSize = 55;
inline constexpr int kFirstBase = 1;
inline constexpr int kLastBase = 40;
// The owner a base gets when its owner is deleted.
inline constexpr std::string_view kUnknownOwner = "UNKNOWN";

struct BaseRecord {
  std::array<std::uint8_t, kBaseRecordSize> bytes{};

  using Text = TextField<BaseRecord>;
  using U8 = NumberField<BaseRecord, std::uint8_t>;
  using S16 = NumberField<BaseRecord, std::int16_t>;

  static constexpr Text kBaseName{"BaseName", 0, 20};  // empty = no base under this number
  static constexpr U8 kBaseX{"BaseX", 21};
  static constexpr U8 kBaseY{"BaseY", 22};
  static constexpr U8 kBaseMapLevel{"BaseMapLevel", 23};
  static constexpr S16 kShield{"Shield", 24};
  static constexpr U8 kDefensiveGun{"DefensiveGun", 26};  // a heavy weapon number
  static constexpr S16 kStructure{"Structure", 27};
  static constexpr Text kBaseAccessCode{"BaseAccessCode", 29, 2};
  static constexpr Text kOwnerName{"OwnerName", 32, 20};
  static constexpr U8 kTelepodActive{"TelepodActive", 53};
  static constexpr U8 kBaseSquadron{"BaseSquadron", 54};
};

inline constexpr FieldSpec kBaseLayout[] = {
    BaseRecord::kBaseName.spec,       BaseRecord::kBaseX.spec,
    BaseRecord::kBaseY.spec,          BaseRecord::kBaseMapLevel.spec,
    BaseRecord::kShield.spec,         BaseRecord::kDefensiveGun.spec,
    BaseRecord::kStructure.spec,      BaseRecord::kBaseAccessCode.spec,
    BaseRecord::kOwnerName.spec,      BaseRecord::kTelepodActive.spec,
    BaseRecord::kBaseSquadron.spec,
};

// A base exists (it can be loaded, listed, reached by switching) when it has a name.
bool BaseExists(const BaseRecord& base);

// A record is free (it can be taken for a new base) when its coordinates are 0 and it
// has no owner.
bool BaseIsFree(const BaseRecord& base);

// Erases a base in memory: name, owner and access code empty, every number 0. An erased
// base neither exists nor is taken.
void EraseBaseRecord(BaseRecord& base);

// In every base 1..40 whose owner is `oldHandle`, the owner becomes `newName` (cut to 20
// characters). An empty old handle changes nothing. Checked: a file shorter than its 40
// bases is a read error before anything is written. Returns the number of bases changed.
int RenameBaseOwner(const std::string& gamePath, std::string_view oldHandle,
                    std::string_view newName);

}  // namespace gamedata
