#pragma once
// Writing the whole new content of an existing file in place, outside any transaction:
// the file keeps its inode, links, mode, owner and extended attributes (the DOS
// attributes among them), only the bytes that differ are written, and the file is cut or
// extended to the new size and synced. A file read-only the DOS way is refused with
// access denied (5), as DOS refuses it. Where the size does not grow, no new block is
// needed, so it works on a full disk. Inside a transaction, Transaction::WriteWhole does
// the same with the old bytes journaled.
#include <cstdint>
#include <span>
#include <string>

namespace fileio {

// 0 or the run-time error number; on failure the file may be part-way written (that is
// what the journal is for).
int TryWriteWholeInPlace(const std::string& hostPath, std::span<const std::uint8_t> bytes);
void WriteWholeInPlace(const std::string& hostPath, std::span<const std::uint8_t> bytes);  // checked

}  // namespace fileio
