// What a journaled record save costs: a 300-byte record written into a 600-record file,
// as the record file writes it today (no sync), written and synced, and as a journaled
// transaction (entry synced, file synced, mark synced). Run on a directory of each disk
// of interest:   journal_bench DIR [SAVES]
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fileio/journal.h"
#include "fileio/record_file.h"

namespace {

constexpr std::size_t kRecordSize = 300;
constexpr std::uint32_t kRecords = 600;

struct Figures {
  double median = 0;
  double p90 = 0;
};

Figures Measure(int saves, const std::function<void(int)>& save) {
  std::vector<double> ms;
  for (int i = 0; i < saves; ++i) {
    const auto start = std::chrono::steady_clock::now();
    save(i);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[ms.size() * 9 / 10]};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: journal_bench DIR [SAVES]\n");
    return 2;
  }
  const int saves = argc > 2 ? std::atoi(argv[2]) : 200;
  const std::string dir = std::string(argv[1]) + "/journal-bench-" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/USERFILE.TN";
  {
    auto file = fileio::RecordFile::Create(path, kRecordSize);
    std::vector<std::uint8_t> record(kRecordSize, 'x');
    for (std::uint32_t n = 0; n < kRecords; ++n) file.Write(n, record);
    file.Close();
  }
  std::vector<std::uint8_t> record(kRecordSize);
  const auto fill = [&](int i) { std::fill(record.begin(), record.end(), static_cast<std::uint8_t>('a' + i % 26)); };
  const auto at = [](int i) { return static_cast<std::uint32_t>((i * 7) % kRecords); };

  auto file = fileio::RecordFile::Open(path, kRecordSize);
  const Figures plain = Measure(saves, [&](int i) {
    fill(i);
    file.Write(at(i), record);
  });
  const int fd = ::open(path.c_str(), O_RDWR);
  const Figures synced = Measure(saves, [&](int i) {
    fill(i + 1);
    if (::pwrite(fd, record.data(), record.size(), static_cast<off_t>(at(i)) * kRecordSize) < 0 || ::fsync(fd) != 0) {
      std::perror("pwrite");
    }
  });
  ::close(fd);
  file.Close();

  auto journal = fileio::Journal::Open(dir, "journal_bench");
  const Figures journaled = Measure(saves, [&](int i) {
    fill(i + 2);
    fileio::Transaction save = journal->Begin("Save player");
    save.Write(path, static_cast<std::uint64_t>(at(i)) * kRecordSize, record);
    save.Commit();
  });
  journal.reset();
  std::filesystem::remove_all(dir);

  std::printf("record save of %zu bytes on %s, %d saves, median / 90th percentile in ms\n", kRecordSize, argv[1],
              saves);
  std::printf("  unsynced write (today)     %8.3f / %8.3f\n", plain.median, plain.p90);
  std::printf("  write and fsync            %8.3f / %8.3f\n", synced.median, synced.p90);
  std::printf("  journaled transaction      %8.3f / %8.3f\n", journaled.median, journaled.p90);
  return 0;
}
