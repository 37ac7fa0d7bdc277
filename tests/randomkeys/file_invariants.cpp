#include "tests/randomkeys/file_invariants.h"

#include <algorithm>

#include "fileio/dos_name_match.h"

namespace randomkeys {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The rule of that exact name, else the first whose DOS wildcard the name matches; a
// kAppearedOnly rule only for a file that `appeared`.
const FileRule* RuleFor(std::span<const FileRule> rules, const std::string& name, bool appeared = false) {
  auto found = std::find_if(rules.begin(), rules.end(), [&](const FileRule& rule) { return rule.name == name; });
  if (found == rules.end()) {
    found = std::find_if(rules.begin(), rules.end(), [&](const FileRule& rule) {
      return (appeared || rule.change != FileChange::kAppearedOnly) && fileio::MatchesDosWildcard(rule.name, name);
    });
  }
  return found == rules.end() ? nullptr : &*found;
}

// Marks the bytes of one record that the named fields cover.
std::vector<bool> NamedBytes(std::span<const gamedata::FieldSpec> fields, std::size_t recordSize) {
  std::vector<bool> named(recordSize, false);
  for (const gamedata::FieldSpec& field : fields) {
    for (int element = 1; element <= field.count; ++element) {
      const std::size_t from = gamedata::ElementOffset(field, element);
      const std::size_t to = std::min(from + gamedata::ElementSize(field), recordSize);
      for (std::size_t at = from; at < to; ++at) named[at] = true;
    }
  }
  return named;
}

bool StartsWith(const Bytes& bytes, const Bytes& front) {
  return bytes.size() >= front.size() && std::equal(front.begin(), front.end(), bytes.begin());
}

std::string WholeRecords(const std::string& name, std::size_t size, std::size_t recordSize) {
  if (recordSize == 0 || size % recordSize == 0) return {};
  return name + ": " + std::to_string(size) + " bytes is no whole number of " + std::to_string(recordSize) +
         "-byte records";
}

std::string Checked(const std::string& name, const FileState& before, const FileState& after, const FileRule* rule) {
  if (after.directory != before.directory) return name + ": a file became a directory or the other way round";
  if (rule && rule->change == FileChange::kWholeFile) return {};
  if (after.mode != before.mode) return name + ": its mode changed";
  if (!rule) return after.bytes == before.bytes ? std::string() : name + ": changed, but the program never writes it";

  const std::size_t size = after.bytes.size();
  if (rule->change == FileChange::kReplacedWhole) return WholeRecords(name, size, rule->recordSize);
  if (rule->change != FileChange::kAppendText && size % rule->recordSize != 0) {
    return name + ": " + std::to_string(size) + " bytes is no whole number of " +
           std::to_string(rule->recordSize) + "-byte records";
  }
  if (rule->change != FileChange::kRecordsInPlace) {
    return StartsWith(after.bytes, before.bytes) ? std::string() : name + ": the bytes before the appended ones changed";
  }
  if (size < before.bytes.size()) return name + ": records were taken away";
  const std::vector<bool> named = NamedBytes(rule->namedFields, rule->recordSize);
  for (std::size_t at = 0; at < before.bytes.size(); ++at) {
    if (!named[at % rule->recordSize] && after.bytes[at] != before.bytes[at]) {
      return name + ": byte " + std::to_string(at % rule->recordSize) + " of record " +
             std::to_string(at / rule->recordSize) + ", which no field names, changed";
    }
  }
  return {};
}

}  // namespace

std::vector<std::string> CheckFiles(const GameFiles& before, const GameFiles& after, std::span<const FileRule> rules) {
  std::vector<std::string> faults;
  for (const auto& [name, state] : before) {
    const auto found = after.find(name);
    const FileRule* rule = RuleFor(rules, name);
    if (found == after.end()) {
      if (rule && rule->change == FileChange::kWholeFile) continue;
      faults.push_back(name + ": gone");
      continue;
    }
    if (std::string fault = Checked(name, state, found->second, rule); !fault.empty()) {
      faults.push_back(std::move(fault));
    }
  }
  for (const auto& [name, state] : after) {
    if (before.contains(name)) continue;
    const FileRule* rule = RuleFor(rules, name, true);
    if (rule && (rule->change == FileChange::kWholeFile || rule->change == FileChange::kAppearedOnly)) continue;
    if (rule == nullptr || rule->change != FileChange::kReplacedWhole) {
      faults.push_back(name + ": appeared");
    } else if (state.directory) {
      faults.push_back(name + ": appeared as a directory");
    } else if (std::string fault = WholeRecords(name, state.bytes.size(), rule->recordSize); !fault.empty()) {
      faults.push_back(std::move(fault));
    }
  }
  return faults;
}

}  // namespace randomkeys
