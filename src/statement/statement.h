#pragma once

#include <string>
#include <vector>

#include "fees/calculators.h"
#include "fees/edition.h"
#include "fees/working.h"
#include "money/money.h"

namespace ranvelo {

// The statement (計算書): every calculation of the run, in order, with its reference date,
// values, working and tax, as text for printing and copying and as CSV.
struct StatementEntry {
  std::string time;  // when it was calculated, as the windows say it ("14:05:12")
  CalculatorId calculator;
  Money amount;
  CivilDate as_of;
  CalculatorOutputs values;
  CalculatorWorkings workings;
};

struct StatementOptions {
  CivilDate made;            // the date the statement is made
  std::string subject;       // 件名, may be empty
  std::string addressee;     // 宛先, may be empty
  bool withholding = false;  // show the income tax withheld from attorneys' fees
};

class Statement {
public:
  void Add(StatementEntry entry) { m_entries.push_back(std::move(entry)); }
  void Clear() { m_entries.clear(); }
  const std::vector<StatementEntry>& entries() const { return m_entries; }

  // Lines for reading and printing: a title, the options, then each calculation with its
  // values, tax-included amounts, withholding where asked, and working.
  std::string Text(const StatementOptions& options) const;
  // One row per value, UTF-8 with a byte-order mark, CR LF, RFC 4180 quotes.
  std::string Csv(const StatementOptions& options) const;

private:
  std::vector<StatementEntry> m_entries;
};

}  // namespace ranvelo
