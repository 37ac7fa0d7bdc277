#include "tests/layers/layer_table.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace layers {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

bool IsSource(const fs::path& path) { return path.extension() == ".h" || path.extension() == ".cpp"; }

// The folder of an included path ("a/b/c.h" -> "a/b"); empty for a bare file name,
// which is the including file's own folder.
std::string FolderOf(const std::string& included) {
  const auto slash = included.rfind('/');
  return slash == std::string::npos ? std::string() : included.substr(0, slash);
}

}  // namespace

LayerTable ParseLayerTable(const std::string& text, std::vector<std::string>& problems) {
  LayerTable table;
  std::istringstream in(text);
  std::string current;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    if (Words(line).empty()) continue;
    std::vector<std::string>* list = nullptr;
    std::string rest;
    if (line[0] == ' ' || line[0] == '\t') {
      if (current.empty()) {
        problems.push_back("layers.txt:" + std::to_string(number) + ": goes on with no folder above it");
        continue;
      }
      list = &table.mayInclude[current];
      rest = line;
    } else {
      const auto colon = line.find(':');
      const std::vector<std::string> head = Words(line.substr(0, colon));
      if (colon == std::string::npos || head.size() != 1) {
        problems.push_back("layers.txt:" + std::to_string(number) + ": not \"folder: folders\"");
        continue;
      }
      current = head[0];
      if (table.mayInclude.count(current) != 0) {
        problems.push_back("layers.txt:" + std::to_string(number) + ": " + current + " listed twice");
      }
      table.folders.push_back(current);
      list = &table.mayInclude[current];
      rest = line.substr(colon + 1);
    }
    for (const std::string& word : Words(rest)) list->push_back(word);
  }
  for (const auto& [folder, lower] : table.mayInclude) {
    for (const std::string& name : lower) {
      if (table.mayInclude.count(name) == 0)
        problems.push_back(folder + " lists " + name + ", which the table does not name");
    }
  }
  return table;
}

std::set<std::string> ReachableFolders(const LayerTable& table, const std::string& folder,
                                       std::vector<std::string>& problems) {
  std::set<std::string> reached;
  std::vector<std::string> pending = {folder};
  while (!pending.empty()) {
    const std::string next = pending.back();
    pending.pop_back();
    const auto entry = table.mayInclude.find(next);
    if (entry == table.mayInclude.end()) continue;
    for (const std::string& lower : entry->second) {
      if (lower == folder) {
        problems.push_back(folder + " reaches itself through " + next + ": the layers have a cycle");
        continue;
      }
      if (reached.insert(lower).second) pending.push_back(lower);
    }
  }
  return reached;
}

std::vector<std::string> CheckIncludes(const std::string& root, const LayerTable& table) {
  std::vector<std::string> problems;
  std::map<std::string, std::set<std::string>> allowed;
  for (const std::string& folder : table.folders) allowed[folder] = ReachableFolders(table, folder, problems);

  static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::set<std::string> tops;
  for (const std::string& folder : table.folders) tops.insert(folder.substr(0, folder.find('/')));
  for (const std::string& top : tops) {
    if (!fs::is_directory(fs::path(root) / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(root) / top)) {
      if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
      const std::string file = fs::relative(entry.path(), root).generic_string();
      const std::string folder = FolderOf(file);
      const auto rule = allowed.find(folder);
      if (rule == allowed.end()) {
        problems.push_back(file + ": its folder " + folder + " is not in the table of layers");
        continue;
      }
      std::ifstream in(entry.path());
      int number = 0;
      for (std::string line; std::getline(in, line);) {
        ++number;
        std::smatch match;
        if (!std::regex_search(line, match, kInclude)) continue;
        const std::string target = FolderOf(match[1].str());
        if (target.empty() || target == folder || rule->second.count(target) != 0) continue;
        problems.push_back(file + ":" + std::to_string(number) + ": includes " + match[1].str() + ", but " + folder +
                           " may not include " + target);
      }
    }
  }
  return problems;
}

std::vector<std::string> CheckLinks(const std::string& links, const LayerTable& table) {
  std::vector<std::string> problems;
  std::istringstream in(links);
  for (std::string line; std::getline(in, line);) {
    std::string target;
    if (const auto hash = line.find('#'); hash != std::string::npos) {
      target = line.substr(hash + 1);
      line.erase(hash);
    }
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::vector<std::string> head = Words(line.substr(0, colon));
    if (head.size() != 1 || table.mayInclude.count(head[0]) == 0) continue;
    const std::string& folder = head[0];
    const std::set<std::string> allowed = ReachableFolders(table, folder, problems);
    for (const std::string& linked : Words(line.substr(colon + 1))) {
      if (linked == folder || allowed.count(linked) != 0) continue;
      problems.push_back("target" + target + " in " + folder + " links " + linked + ", which it may not include");
    }
  }
  return problems;
}

}  // namespace layers
