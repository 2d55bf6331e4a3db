#pragma once

#include <array>
#include <string>
#include <vector>

#include "calculation/calculation.h"
#include "fees/calculators.h"
#include "fees/edition.h"
#include "fees/working.h"
#include "money/money.h"

namespace ranvelo {

// The statement (計算書): the calculations a user keeps for one client or matter, in order,
// with their reference dates, values, workings and tax, as text for printing and copying and
// as CSV.
struct StatementEntry {
  std::string time;  // when it was calculated, in Japan ("14:05:12")
  Calculation calculation;
  // Each value as its window's field showed it ("112,001"); empty: as whole yen.
  std::array<std::string, CalculatorOutputs::kMax> shown{};
  bool included = true;  // left out of the statement's text and CSV when false
};

struct StatementOptions {
  CivilDate made;            // the date the statement is made
  std::string subject;       // 件名, may be empty
  std::string addressee;     // 宛先, may be empty
  bool withholding = false;  // show the income tax withheld from attorneys' fees
  std::string issuer{};      // 発行者 (the office issuing it), may be empty
};

class Statement {
public:
  void Add(StatementEntry entry) { m_entries.push_back(std::move(entry)); }
  void Clear() { m_entries.clear(); }
  void Remove(std::size_t index) { m_entries.erase(m_entries.begin() + std::ptrdiff_t(index)); }
  void SetIncluded(std::size_t index, bool included) { m_entries.at(index).included = included; }
  const std::vector<StatementEntry>& entries() const { return m_entries; }

  // The whole text: the head, then each included calculation, numbered from 1.
  std::string Text(const StatementOptions& options) const;
  // The title and the options, each line ending in "\n".
  static std::string HeadText(const StatementOptions& options);
  // One calculation as the text lists it under `number`: a blank line, its title and input,
  // what its values rest on (once), then each value as its field shows it, with tax and
  // withholding where they apply, and the steps and formula that give it exactly.
  std::string EntryText(std::size_t index, std::size_t number,
                        const StatementOptions& options) const;
  // The same without its first two lines (title and input): the values with what they rest on.
  std::string EntryBody(std::size_t index, const StatementOptions& options) const;
  // The text when nothing is included yet.
  static std::string EmptyText();
  // One row per value of the included calculations, the head's fields on every row; UTF-8
  // with a byte-order mark, CR LF, RFC 4180 quotes.
  std::string Csv(const StatementOptions& options) const;

private:
  std::vector<StatementEntry> m_entries;
};

}  // namespace ranvelo
