#include "gridsplit/file_claims.h"

namespace gridsplit {

void FileClaims::ClaimInput(const std::string& name) { pending_.push_back({name, {name, 0}}); }

void FileClaims::ClaimLevel(const std::string& levelName, const std::string& mapName, int level) {
  pending_.push_back({levelName, {mapName, level}});
}

void FileClaims::IdentifyPending() {
  // In the order claimed, so that the newer claim on one identity wins. A claimed file
  // that is gone (a map deleted after its split) can no longer be written over.
  for (const Claim& claim : pending_) {
    if (const auto identity = fileio::IdentityOf(claim.name)) claims_[*identity] = claim.holder;
  }
  pending_.clear();
}

std::optional<std::string> FileClaims::Conflict(const std::string& levelName,
                                                const fileio::ResolvedPath& where) {
  const auto identity = fileio::IdentityOf(where);
  if (!identity) return std::nullopt;  // a new file: nothing there to lose
  IdentifyPending();
  const auto claim = claims_.find(*identity);
  if (claim == claims_.end()) return std::nullopt;
  const Holder& holder = claim->second;
  if (holder.level == 0) return levelName + " is " + holder.mapName;
  return levelName + " holds level " + std::to_string(holder.level) + " of " + holder.mapName;
}

}  // namespace gridsplit
