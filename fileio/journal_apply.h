#pragma once
// The journal's steps on the files themselves: writing a transaction's new bytes,
// putting its old bytes back, and telling whether its bytes are still in place. Every
// step goes through the file layer's system calls and ends with a run-time error number.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "fileio/journal_format.h"

namespace fileio::journal {

// Maps a region's name to the host path of its file.
using HostPathOf = std::function<std::string(const std::string& name)>;

// The bytes [from, from + n) of the file at `hostPath`, as far as the file reaches. 0 or
// the run-time error number.
int ReadBytes(const std::string& hostPath, std::uint64_t from, std::uint64_t n, std::vector<std::uint8_t>& out);

// Whether the file is read-only the DOS way: no write permission, or the DOS read-only
// attribute. 0 or the run-time error number.
int IsDosReadOnly(const std::string& hostPath, bool& readOnly);

// Writes `bytes` to the open file at `offset`; 0 or the number.
int WriteBytes(int fd, const std::string& hostPath, std::uint64_t offset, std::span<const std::uint8_t> bytes);
// Syncs the open file; 0 or the number.
int SyncFile(int fd, const std::string& hostPath);
// Both; 0 or the number.
int WriteAndSync(int fd, const std::string& hostPath, std::uint64_t offset, std::span<const std::uint8_t> bytes);

// Makes a directory entry change (a file made or deleted) durable.
int SyncDirectoryOf(const std::string& hostPath);

// Writes the transaction's new state to its files, synced. On failure the files may be
// part-way: the caller rolls back.
int ApplyNew(const HostPathOf& hostPathOf, const TransactionRecord& record);
// Puts every region's old state back, synced, in reverse order. Each step sets rather
// than changes, so a rollback cut short by a crash can simply run again.
int RollBack(const HostPathOf& hostPathOf, const TransactionRecord& record);

// Empty when every region still holds what the transaction wrote; otherwise which file
// and offset changed since. `number` gets a read's run-time error, if one failed.
std::string ChangedSince(const HostPathOf& hostPathOf, const TransactionRecord& record, int& number);

}  // namespace fileio::journal
