#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "fees/calculators.h"
#include "fees/edition.h"
#include "fees/stamp.h"
#include "money/money.h"
#include "text/text.h"

namespace ranvelo {

// The rows of a table of one calculator: the amount, then its values as plain decimals.
// Tab-separated for scripts (LF, no quoting: a tab or line break in a text becomes a space), or
// CSV as Excel on Japanese Windows opens it (CR LF, RFC 4180 quotes; the byte-order mark that
// must start the file is the caller's, kUtf8Bom). Each call appends one line to `out`.
class RowWriter {
public:
  struct Options {
    bool csv = false;
    bool tax = false;          // a tax-included column after each taxed value
    bool withholding = false;  // the income tax withheld, after each withheld value
    bool explain = false;      // a last column with the row's working
    bool grouped = false;      // numbers grouped by commas (1,234,567), for people; not in CSV
    FilingOptions filing{};    // how a case is filed, for the stamp calculator
  };
  RowWriter(Options options, CivilDate as_of);

  // The column names: the windows' captions, "…（税込）", "計算".
  void Header(const Calculator& calculator, std::string& out) const;
  // The row of one input of the calculator's kind; its first column the input in plain
  // decimals ("1234567", "EARLIER → LATER").
  void Row(const Calculator& calculator, const CalculatorInput& input, std::string& out) const;
  // The row of one amount: the calculator's input of it, a stamp's filed as the options say.
  void Row(const Calculator& calculator, Money amount, std::string& out) const;
  // A text that is no amount: the text in the amount's column, the values' columns empty.
  void Refused(const Calculator& calculator, std::string_view text, std::string& out) const;
  // An empty row.
  void Blank(std::string& out) const { out += m_line_end; }
  // A row of texts, each quoted as its column needs.
  void Cells(std::span<const std::string> cells, std::string& out) const;

private:
  std::size_t Columns(const Calculator& calculator) const;
  bool NeedsQuoting(std::string_view text) const;
  void AppendText(std::string_view text, std::string& out) const;

  char m_separator;
  std::string_view m_line_end;
  Options m_options;
  CivilDate m_as_of;
};

// A CSV field as RFC 4180 writes it: in quotes, each quote doubled; appended to `out`.
void AppendQuotedCsvField(std::string_view text, std::string& out);
// The text as one CSV field: as it is, or quoted when it holds a comma, quote or line end.
std::string CsvField(std::string_view text);

}  // namespace ranvelo
