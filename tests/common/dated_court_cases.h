#pragma once

// The dated cases of tests/data/dated_court_cases.tsv, which the core's and ranvelo-calc's
// tests both compute.
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

struct DatedCourtCase {
  std::string kind;          // "stamp", "unvaluable", "litigation"
  bool withholding = false;  // the fee is the income tax withheld from the first value
  std::string as_of;         // YYYY-MM-DD
  std::string amount;        // a plain decimal
  std::string fee;           // the first value, a plain decimal, or 未確認
  std::string what;
};

inline std::vector<DatedCourtCase> ReadDatedCourtCases() {
  std::ifstream in(RANVELO_TEST_DATA "/dated_court_cases.tsv");
  if (!in) throw std::runtime_error("dated_court_cases.tsv not found");
  std::vector<DatedCourtCase> cases;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream row(line);
    for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
    if (cells.size() != 5) throw std::runtime_error("a dated case needs five cells: " + line);
    constexpr std::string_view kWithholding = "withholding:";
    const bool withholding = cells[0].starts_with(kWithholding);
    if (withholding) cells[0].erase(0, kWithholding.size());
    cases.push_back({cells[0], withholding, cells[1], cells[2], cells[3], cells[4]});
  }
  return cases;
}
