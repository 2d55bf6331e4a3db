#pragma once

// The cases of tests/data/filings_form_cases.tsv: a filing's fields as typed, and what every
// front end gives for them.
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

struct FilingsFormCase {
  std::string id;
  std::string count;
  std::string matters;
  std::string damages;
  std::string after;     // "1" where the suit follows a failed conciliation
  std::string expected;  // yen, 未確認, or the refusal
  std::string what;

  bool unconfirmed() const { return expected == "未確認"; }
  bool refused() const { return !unconfirmed() && (expected[0] < '0' || expected[0] > '9'); }
};

inline std::vector<FilingsFormCase> ReadFilingsFormCases() {
  std::ifstream in(RANVELO_TEST_DATA "/filings_form_cases.tsv");
  if (!in) throw std::runtime_error("filings_form_cases.tsv not found");
  std::vector<FilingsFormCase> cases;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::size_t at = 0;
    for (std::size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1) {
      cells.push_back(line.substr(at, tab - at));
    }
    cells.push_back(line.substr(at));
    if (cells.size() != 7) throw std::runtime_error("a filings case needs seven cells: " + line);
    cases.push_back({cells[0], cells[1], cells[2], cells[3], cells[4], cells[5], cells[6]});
  }
  return cases;
}
