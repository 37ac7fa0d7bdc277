#pragma once
// How a name the resolver takes is spelt on the disk, for showing it: the configuration
// keeps the game directory in capitals, but the sysop knows it as it is on the host.
#include <string>
#include <string_view>

namespace fileio {

// `dosName` with each component that exists spelt as the resolver finds it on the disk
// (the exact name, else the lowest case-blind match); from the first component that does
// not exist yet on, the rest stays as given. The form stays the name's own: its drive
// prefix, its separators (slash or backslash) and a trailing separator are kept, so
// "/SRV/TARN/" reads "/srv/tarn/". Looks only; records no missed drive.
std::string OnDiskSpelling(std::string_view dosName);

}  // namespace fileio
