/*
 * Reads the regular files directly inside a directory into memory, writes them back, and judges a
 * later state of them against two reference states. A caller takes one snapshot before a session
 * and one after a run in which nothing failed. The comparison then accepts bytes from either of
 * these or from a form in the history, per record or per whole file. It works on the snapshots
 * alone and does not touch the disk.
 */
#include "tests/support/directory_snapshot.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "fileio/dos_name_match.h"

namespace testsupport {

namespace {

RecordRule RuleFor(const std::vector<RecordRule>& rules, const std::string& name) {
  for (const RecordRule& rule : rules) {
    if (fileio::MatchesDosWildcard(rule.pattern, name)) return rule;
  }
  return {name, 0};
}

// Record n of a file image, or nothing when the image is absent or too short.
const std::uint8_t* RecordOf(const FileImage* image, std::size_t n, std::size_t size) {
  if (image == nullptr || (n + 1) * size > image->bytes.size()) return nullptr;
  return image->bytes.data() + n * size;
}

const FileImage* Find(const DirectorySnapshot& snapshot, const std::string& name) {
  const auto found = snapshot.find(name);
  return found == snapshot.end() ? nullptr : &found->second;
}

}  // namespace

DirectorySnapshot TakeSnapshot(const std::string& dir) {
  DirectorySnapshot snapshot;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    // is_regular_file follows links, so the second test is needed to leave out a link to a regular
    // file.
    if (!entry.is_regular_file() || entry.is_symlink()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    FileImage image;
    // Read in one piece: the failing-step runs take a snapshot after every run, and a
    // character at a time is slow under the sanitizers.
    in.seekg(0, std::ios::end);
    // tellg gives -1 for a file that could not be opened; the clamp makes that an empty image
    // instead of a huge size.
    image.bytes.resize(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(image.bytes.data()), static_cast<std::streamsize>(image.bytes.size()));
    // Keeps only the bytes really read, so a short read leaves no zero padding at the end.
    image.bytes.resize(static_cast<std::size_t>(in.gcount()));
    struct stat st {};
    if (::stat(entry.path().c_str(), &st) == 0) image.mode = st.st_mode & 07777;
    snapshot[entry.path().filename().string()] = std::move(image);
  }
  return snapshot;
}

void RestoreSnapshot(const std::string& dir, const DirectorySnapshot& snapshot) {
  // Subdirectories and links go as well; a snapshot does not hold them, so they do not come back.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::filesystem::remove_all(entry.path());
  }
  for (const auto& [name, image] : snapshot) {
    const std::string path = dir + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.bytes.data()),
              static_cast<std::streamsize>(image.bytes.size()));
    // Closing flushes the buffer, so a failed last write shows in the stream test below. The mode
    // is set only after writing, so that a read-only file can still be filled.
    out.close();
    if (!out || ::chmod(path.c_str(), image.mode) != 0) throw std::runtime_error("cannot restore " + path);
  }
}

std::vector<std::string> FindDamage(const DirectorySnapshot& before, const DirectorySnapshot& clean,
                                    const DirectorySnapshot& now, const std::vector<RecordRule>& rules,
                                    const FileHistory& history) {
  std::vector<std::string> damage;
  static const std::vector<std::vector<std::uint8_t>> kNoForms;
  for (const auto& [name, image] : now) {
    const FileImage* oldImage = Find(before, name);
    const FileImage* newImage = Find(clean, name);
    const auto formsFound = history.find(name);
    const auto& forms = formsFound == history.end() ? kNoForms : formsFound->second;
    if (oldImage == nullptr && newImage == nullptr) {
      damage.push_back(name + ": left behind");
      continue;
    }
    const RecordRule rule = RuleFor(rules, name);
    const std::size_t size = rule.recordSize;
    if (size == 0) {
      if ((oldImage == nullptr || image.bytes != oldImage->bytes) &&
          (newImage == nullptr || image.bytes != newImage->bytes) &&
          std::find(forms.begin(), forms.end(), image.bytes) == forms.end()) {
        damage.push_back(name + (image.bytes.empty() ? ": emptied" : ": neither its old nor its new bytes"));
      }
      continue;
    }
    const std::size_t length = image.bytes.size();
    if (length % size != 0) {
      damage.push_back(name + ": " + std::to_string(length) + " bytes, not whole records of " +
                       std::to_string(size));
    }
    const std::size_t oldLength = oldImage ? oldImage->bytes.size() : 0;
    const std::size_t newLength = newImage ? newImage->bytes.size() : 0;
    // A file missing from either reference counts as length 0 there, so it is not reported as cut
    // short. With 300 bytes before and 200 after the clean run, 200 is still accepted and 100 is
    // not.
    if (length < std::min(oldLength, newLength)) {
      damage.push_back(name + ": cut short to " + std::to_string(length) + " bytes");
    }
    // Each record is judged alone, so record 0 may be new while record 1 is still old. Of 250
    // bytes in records of 100, records 0 and 1 are compared; the 50 left over are reported by the
    // length test above.
    for (std::size_t n = 0; (n + 1) * size <= length; ++n) {
      if (rule.appendedRecordsVary && n * size >= oldLength) break;
      const std::uint8_t* record = image.bytes.data() + n * size;
      const std::uint8_t* oldRecord = RecordOf(oldImage, n, size);
      const std::uint8_t* newRecord = RecordOf(newImage, n, size);
      const bool isOld = oldRecord != nullptr && std::equal(record, record + size, oldRecord);
      const bool isNew = newRecord != nullptr && std::equal(record, record + size, newRecord);
      const bool isAForm = std::any_of(forms.begin(), forms.end(), [&](const std::vector<std::uint8_t>& form) {
        return (n + 1) * size <= form.size() && std::equal(record, record + size, form.data() + n * size);
      });
      if (!isOld && !isNew && !isAForm) damage.push_back(name + ": record " + std::to_string(n) + " torn");
    }
  }
  // A file that the clean run removes as well may be present or gone, so only one that it keeps
  // can be lost.
  for (const auto& [name, image] : before) {
    if (now.count(name) == 0 && clean.count(name) != 0) damage.push_back(name + ": lost");
  }
  return damage;
}

}  // namespace testsupport
