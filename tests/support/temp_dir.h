#pragma once
// A fresh temporary directory for one test, removed with everything in it at the end.
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  // Path of a file inside the directory.
  std::string File(const std::string& name) const { return path_ + "/" + name; }

  void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
  void WriteFile(const std::string& name, const std::string& text) const;
  std::vector<std::uint8_t> ReadFile(const std::string& name) const;
  bool Exists(const std::string& name) const;

 private:
  std::string path_;
};

// Runs a block with the current directory set to `dir`, restoring it afterwards.
class ScopedCurrentDir {
 public:
  explicit ScopedCurrentDir(const std::string& dir);
  ~ScopedCurrentDir();

 private:
  std::string previous_;
};

}  // namespace testsupport
