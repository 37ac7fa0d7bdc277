/*
 * Turns rows of cells into lines, either separated for other programs or padded for reading. The
 * padded form goes over the rows twice, first to find the column widths and then to write.
 */
#include "tarnctl/text_table.h"

#include <algorithm>
#include <cstddef>

namespace tarnctl {

namespace {

// TSV has no quoting here, so a tab inside a cell becomes a blank to keep the columns apart. In
// CSV a quote is doubled: a"b is written as "a""b".
std::string CsvCell(const std::string& text, char separator) {
  if (separator == '\t') {
    std::string out = text;
    std::replace(out.begin(), out.end(), '\t', ' ');
    return out;
  }
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// Display width of UTF-8 text: one column a character.
std::size_t Width(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

std::string FormatTable(const std::vector<std::vector<std::string>>& rows, const std::string& format) {
  std::string out;
  if (format == "csv" || format == "tsv") {
    const char separator = format == "csv" ? ',' : '\t';
    for (const auto& row : rows) {
      for (std::size_t k = 0; k < row.size(); ++k)
        out += (k > 0 ? std::string(1, separator) : "") + CsvCell(row[k], separator);
      out += "\n";
    }
  } else {
    // The first row sets the number of columns. No later row may be longer, because widths[k] is
    // read for each of its cells below.
    std::vector<std::size_t> widths(rows.empty() ? 0 : rows.front().size(), 0);
    for (const auto& row : rows) {
      for (std::size_t k = 0; k < row.size() && k < widths.size(); ++k) widths[k] = std::max(widths[k], Width(row[k]));
    }
    for (const auto& row : rows) {
      std::string line;
      for (std::size_t k = 0; k < row.size(); ++k)
        line += row[k] + std::string(widths[k] - Width(row[k]) + (k + 1 < row.size() ? 2 : 0), ' ');
      while (!line.empty() && line.back() == ' ') line.pop_back();
      out += line + "\n";
    }
  }
  return out;
}

}  // namespace tarnctl
