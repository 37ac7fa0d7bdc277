#pragma once
// The table of layers (layers.txt at the top of the tree) and the check of a source
// tree's #include lines against it.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layers {

// folder -> the folders it lists, in the table's order of lines.
struct LayerTable {
  std::map<std::string, std::vector<std::string>> mayInclude;
  std::vector<std::string> folders;  // as the table lists them
};

// Reads the table's text: "folder: other other", '#' comments, and a line that starts
// with a blank goes on with the folder above it. A malformed line is a problem too.
LayerTable ParseLayerTable(const std::string& text, std::vector<std::string>& problems);

// Every folder `folder` may include: the listed ones and, in turn, theirs. A folder that
// reaches itself again is a cycle, reported in `problems`.
std::set<std::string> ReachableFolders(const LayerTable& table, const std::string& folder,
                                       std::vector<std::string>& problems);

// Every #include "..." of the .h and .cpp files under the table's folders in `root` that
// names a folder the including folder may not include, as "file:line: includes X"; and
// every folder holding sources that the table does not name.
std::vector<std::string> CheckIncludes(const std::string& root, const LayerTable& table);

// Every link of a product target against the table: `links` holds one target a line,
// "folder: folder folder  # target", as the build writes it (cmake/TarnLayers.cmake).
// Lines of folders the table does not name (tests, benchmarks) are not looked at.
std::vector<std::string> CheckLinks(const std::string& links, const LayerTable& table);

}  // namespace layers
