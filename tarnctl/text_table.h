#pragma once
// Rows of cells as lines: an aligned table for a terminal (two blanks between columns,
// one column a character), or CSV with quoting, or TSV.
#include <string>
#include <vector>

namespace tarnctl {

// `format`: "csv", "tsv", or anything else for the aligned table.
std::string FormatTable(const std::vector<std::vector<std::string>>& rows, const std::string& format);

}  // namespace tarnctl
