#pragma once

// The cases of tests/data/filing_cases.tsv, which the core's and ranvelo-calc's tests compute.
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

struct FilingCase {
  std::string id;
  std::string count;  // a count; for divorce-suit "N DAMAGES" or "N -"
  std::string total;  // yen, or 未確認
  std::string what;
};

inline std::vector<FilingCase> ReadFilingCases() {
  std::ifstream in(RANVELO_TEST_DATA "/filing_cases.tsv");
  if (!in) throw std::runtime_error("filing_cases.tsv not found");
  std::vector<FilingCase> cases;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream row(line);
    for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
    if (cells.size() != 4) throw std::runtime_error("a filing case needs four cells: " + line);
    cases.push_back({cells[0], cells[1], cells[2], cells[3]});
  }
  return cases;
}
