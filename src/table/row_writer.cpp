#include "table/row_writer.h"

#include <algorithm>
#include <array>

#include "calculation/calculation.h"
#include "fees/working.h"
#include "money/money_text.h"
#include "text/cat.h"

namespace ranvelo {

RowWriter::RowWriter(Options options, CivilDate as_of)
    : m_separator(options.csv ? ',' : '\t'),
      m_line_end(options.csv ? "\r\n" : "\n"),
      m_options(options),
      m_as_of(as_of) {
  // A grouped number would be split into columns by its commas.
  if (m_options.csv) m_options.grouped = false;
}

void RowWriter::Header(const Calculator& calculator, std::string& out) const {
  AppendText(calculator.input_caption, out);
  for (std::string_view caption : calculator.output_captions) {
    out += m_separator;
    AppendText(caption, out);
    if (m_options.tax && calculator.taxed) {
      out += m_separator;
      AppendText(Cat(caption, "（税込）"), out);
    }
    if (m_options.withholding && calculator.withheld) {
      out += m_separator;
      AppendText(Cat(caption, "（源泉徴収）"), out);
    }
  }
  if (m_options.explain) {
    out += m_separator;
    AppendText("計算", out);
  }
  out += m_line_end;
}

void RowWriter::Row(const Calculator& calculator, Money amount, std::string& out) const {
  if (calculator.input == InputKind::kStamp) {
    Row(calculator, StampInput{amount, m_options.filing}, out);
  } else {
    Row(calculator, calculator.InputOf(amount), out);
  }
}

void RowWriter::Row(const Calculator& calculator, const CalculatorInput& input,
                    std::string& out) const {
  const Calculation calculation({IdOf(calculator), input, m_as_of, m_options.explain});
  const CalculatorOutputs& outputs = calculation.outputs();
  const bool taxed = m_options.tax && calculator.taxed;
  const bool withheld = m_options.withholding && calculator.withheld;
  // Numbers need no quoting in tab-separated rows, nor plain ones in CSV; they are written
  // through one buffer.
  const auto write = m_options.grouped ? &WriteGrouped : &WritePlainDecimal;
  std::array<char, (3 * CalculatorOutputs::kMax + 1) * (kGroupedMax + 1)> numbers;
  // The input: one amount written as the numbers are, anything else as its text.
  const Money* one = nullptr;
  if (const auto* a = std::get_if<AmountInput>(&input)) one = &a->amount;
  if (const auto* s = std::get_if<StampInput>(&input)) one = &s->amount;
  if (one == nullptr) {
    if (const auto* change = std::get_if<ChangeInput>(&input)) {
      std::array<char, 2 * (kGroupedMax + 1)> text;
      char* q = write(change->earlier, text.data());
      const std::string_view arrow = " → ";
      q = std::copy(arrow.begin(), arrow.end(), q);
      q = write(change->later, q);
      AppendText(std::string_view(text.data(), std::size_t(q - text.data())), out);
    } else {
      AppendText(PlainInputText(input), out);
    }
  }
  char* p = one == nullptr ? numbers.data() : write(*one, numbers.data());
  for (std::size_t i = 0; i < outputs.count; ++i) {
    *p++ = m_separator;
    if (outputs.unconfirmed[i]) {
      p = std::copy(kUnconfirmedCell.begin(), kUnconfirmedCell.end(), p);
      if (taxed) *p++ = m_separator;
      if (withheld) *p++ = m_separator;
      continue;
    }
    p = write(outputs.values[i], p);
    if (taxed) {
      *p++ = m_separator;
      p = write(*calculation.taxIncluded(i), p);
    }
    if (withheld) {
      *p++ = m_separator;
      // None on a value of 0: an empty column.
      if (const std::optional<Money> tax = calculation.value(i).withholding) p = write(*tax, p);
    }
  }
  out.append(numbers.data(), p);
  if (m_options.explain) {
    // Written in place, then treated as a text of its own if it holds what a column cannot.
    out += m_separator;
    const std::size_t start = out.size();
    if (const auto before = calculation.beforeKnownTables()) out += Cat(*before, "／");
    calculation.workings().AppendRow(calculator.output_captions, out);
    if (NeedsQuoting(std::string_view(out).substr(start))) {
      const std::string working = out.substr(start);
      out.resize(start);
      AppendText(working, out);
    }
  }
  out += m_line_end;
}

void RowWriter::Cells(std::span<const std::string> cells, std::string& out) const {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += m_separator;
    AppendText(cells[i], out);
  }
  out += m_line_end;
}

void RowWriter::Refused(const Calculator& calculator, std::string_view text,
                        std::string& out) const {
  AppendText(text, out);
  out.append(Columns(calculator) - 1, m_separator);
  out += m_line_end;
}

std::size_t RowWriter::Columns(const Calculator& calculator) const {
  const std::size_t values = calculator.output_captions.size();
  const std::size_t each = 1 + (m_options.tax && calculator.taxed ? 1 : 0) +
                           (m_options.withholding && calculator.withheld ? 1 : 0);
  return 1 + values * each + (m_options.explain ? 1 : 0);
}

// Whether a text holds a character that would end its column or row: a tab or line end, and in
// CSV a comma or quote. Most texts (every working) hold none, which a fast search for each such
// character finds out sooner than a look at every byte.
bool RowWriter::NeedsQuoting(std::string_view text) const {
  const std::string_view special = m_options.csv ? ",\"\r\n" : "\t\r\n";
  return std::any_of(special.begin(), special.end(),
                     [text](char c) { return text.find(c) != std::string_view::npos; });
}

void RowWriter::AppendText(std::string_view text, std::string& out) const {
  if (!NeedsQuoting(text)) {
    out += text;
  } else if (!m_options.csv) {
    // Each tab or line end becomes a space.
    for (char c : text) out += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
  } else {
    AppendQuotedCsvField(text, out);
  }
}

void AppendQuotedCsvField(std::string_view text, std::string& out) {
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

std::string CsvField(std::string_view text) {
  std::string out;
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out = text;
  } else {
    AppendQuotedCsvField(text, out);
  }
  return out;
}

}  // namespace ranvelo
