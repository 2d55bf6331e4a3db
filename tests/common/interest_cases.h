#pragma once

// The cases of tests/data/interest_cases.tsv: a claim's interest as typed in ranvelo-calc's
// words, with the figures or the refusal every front end must give for it.
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

struct InterestCaseRow {
  std::string words;
  std::string principal_left;  // plain decimals, empty when refused
  std::string interest;
  std::string total;
  std::string said;  // a part of what the result says; of a refusal, after "refused:"
  bool refused = false;
};

inline std::vector<InterestCaseRow> ReadInterestCases() {
  std::ifstream in(RANVELO_TEST_DATA "/interest_cases.tsv");
  if (!in) throw std::runtime_error("interest_cases.tsv not found");
  std::vector<InterestCaseRow> cases;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream row(line);
    for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
    cells.resize(5);
    InterestCaseRow c{cells[0], cells[1], cells[2], cells[3], cells[4]};
    constexpr std::string_view kRefused = "refused:";
    if (c.said.starts_with(kRefused)) {
      c.refused = true;
      c.said.erase(0, kRefused.size());
    }
    if (c.refused != c.total.empty()) throw std::runtime_error("figures or a refusal: " + line);
    cases.push_back(c);
  }
  return cases;
}
