#include "fileio/directory_names.h"

#include <sys/stat.h>

#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "fileio/dos_name_match.h"
#include "fileio/file_calls.h"

namespace fileio::detail {

namespace {

// What identifies a directory's content at one moment.
struct DirectoryStamp {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};

  bool operator==(const DirectoryStamp& other) const {
    return device == other.device && inode == other.inode && modified.tv_sec == other.modified.tv_sec &&
           modified.tv_nsec == other.modified.tv_nsec;
  }
};

struct Listing {
  DirectoryStamp stamp;
  // Names by their upper-cased form; a set keeps them in byte order.
  std::unordered_map<std::string, std::set<std::string>> names;
};

// Enough for the few directories a program works in; beyond it the oldest is dropped.
constexpr std::size_t kMaxListings = 8;

std::map<std::string, Listing>& Listings() {
  static std::map<std::string, Listing> listings;
  return listings;
}

const char* DirArgument(const std::string& dir) { return dir.empty() ? "." : dir.c_str(); }

std::optional<DirectoryStamp> StampOf(const std::string& dir) {
  struct stat st {};
  if (::stat(DirArgument(dir), &st) != 0) return std::nullopt;
  return DirectoryStamp{st.st_dev, st.st_ino, st.st_mtim};
}

std::optional<Listing> ReadListing(const std::string& dir, const DirectoryStamp& stamp, int& err) {
  std::vector<std::string> names;
  err = calls::ListDirectory(DirArgument(dir), names);
  if (err != 0) return std::nullopt;
  Listing listing;
  listing.stamp = stamp;
  for (std::string& name : names) listing.names[UpperAscii(name)].insert(std::move(name));
  return listing;
}

// The listing of `dir` as it is now, read again when the directory changed; nothing
// when there is no such directory, or (with `err` set) when it cannot be read.
const Listing* CurrentListing(const std::string& dir, int& err) {
  err = 0;
  const std::optional<DirectoryStamp> stamp = StampOf(dir);
  if (!stamp) return nullptr;
  auto& listings = Listings();
  if (auto found = listings.find(dir); found != listings.end() && found->second.stamp == *stamp) {
    return &found->second;
  }
  std::optional<Listing> fresh = ReadListing(dir, *stamp, err);
  if (!fresh) return nullptr;
  if (listings.size() >= kMaxListings && listings.find(dir) == listings.end()) listings.erase(listings.begin());
  return &(listings[dir] = std::move(*fresh));
}

// Splits a host path into its directory (empty: the current one) and its last name.
std::pair<std::string, std::string> SplitPath(const std::string& hostPath) {
  const auto slash = hostPath.rfind('/');
  if (slash == std::string::npos) return {"", hostPath};
  return {hostPath.substr(0, slash == 0 ? 1 : slash), hostPath.substr(slash + 1)};
}

// Applies one of this layer's own changes to a remembered listing and takes the
// directory's new stamp, so that the change does not cost a new reading.
template <typename Change>
void NoteChange(const std::string& hostPath, Change change) {
  auto [dir, name] = SplitPath(hostPath);
  auto& listings = Listings();
  const auto found = listings.find(dir);
  if (found == listings.end()) return;
  const std::optional<DirectoryStamp> stamp = StampOf(dir);
  if (!stamp) {
    listings.erase(found);
    return;
  }
  change(found->second.names, UpperAscii(name), name);
  found->second.stamp = *stamp;
}

}  // namespace

std::optional<std::string> FindCaseMatch(const std::string& dir, std::string_view component, int& err) {
  const Listing* listing = CurrentListing(dir, err);
  if (!listing) return std::nullopt;
  const auto match = listing->names.find(UpperAscii(component));
  if (match == listing->names.end() || match->second.empty()) return std::nullopt;
  return *match->second.begin();
}

void NoteNameCreated(const std::string& hostPath) {
  NoteChange(hostPath, [](auto& names, const std::string& key, const std::string& name) { names[key].insert(name); });
}

void NoteNameRemoved(const std::string& hostPath) {
  NoteChange(hostPath, [](auto& names, const std::string& key, const std::string& name) {
    if (auto it = names.find(key); it != names.end()) {
      it->second.erase(name);
      if (it->second.empty()) names.erase(it);
    }
  });
}

void ForgetDirectoryNames() { Listings().clear(); }

}  // namespace fileio::detail
