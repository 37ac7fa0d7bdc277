#include "gridsplit/file_claims.h"

namespace gridsplit {

void FileClaims::ClaimInput(const std::string& name) {
  if (const auto identity = fileio::IdentityOf(name)) claims_[*identity] = Holder{name, 0};
}

void FileClaims::ClaimLevel(const std::string& levelName, const std::string& mapName, int level) {
  if (const auto identity = fileio::IdentityOf(levelName)) claims_[*identity] = Holder{mapName, level};
}

std::optional<std::string> FileClaims::Conflict(const std::string& levelName) const {
  const auto identity = fileio::IdentityOf(levelName);
  if (!identity) return std::nullopt;  // a new file: nothing there to lose
  const auto claim = claims_.find(*identity);
  if (claim == claims_.end()) return std::nullopt;
  const Holder& holder = claim->second;
  if (holder.level == 0) return levelName + " is " + holder.mapName;
  return levelName + " holds level " + std::to_string(holder.level) + " of " + holder.mapName;
}

}  // namespace gridsplit
