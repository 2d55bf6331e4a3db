#pragma once

// The claim-value cases of tests/data/claim_value_cases.tsv, which the core's and ranvelo-calc's
// tests both compute.
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

struct ClaimValueCase {
  std::string as_of;   // YYYY-MM-DD
  std::string claims;  // "money 700,000; money 300,000"
  std::string value;   // the value in yen, a plain decimal
  std::string what;
};

inline std::vector<ClaimValueCase> ReadClaimValueCases() {
  std::ifstream in(RANVELO_TEST_DATA "/claim_value_cases.tsv");
  if (!in) throw std::runtime_error("claim_value_cases.tsv not found");
  std::vector<ClaimValueCase> cases;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream row(line);
    for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
    if (cells.size() != 4) throw std::runtime_error("a claim case needs four cells: " + line);
    cases.push_back({cells[0], cells[1], cells[2], cells[3]});
  }
  return cases;
}
