#include "statement/statement.h"

#include <algorithm>

#include "money/grouped_text.h"
#include "money/money_text.h"
#include "table/row_writer.h"
#include "text/cat.h"
#include "text/text.h"

namespace ranvelo {
namespace {

// The value as its field showed it, grouped: "112,001".
std::string ShownText(const StatementEntry& e, std::size_t i) {
  if (!e.shown[i].empty()) return e.shown[i];
  return Grouped(ShownWholeYen(e.values.values[i]));
}

// The same as a spreadsheet reads a number: "112001".
std::string ShownNumber(const StatementEntry& e, std::size_t i) {
  std::string text = ShownText(e, i);
  std::erase(text, ',');
  return text;
}

// Whether the calculation fills value i (the will execution fills one of six).
bool Applies(const StatementEntry& e, std::size_t i) {
  return i >= e.workings.count() || e.workings.applies(i);
}

// The withholding on a value, where the statement shows it.
std::optional<Money> Withheld(const StatementEntry& e, std::size_t i,
                              const StatementOptions& options) {
  const Money value = e.values.values[i];
  if (!options.withholding || !CalculatorOf(e.calculator).withheld || value <= Money()) {
    return std::nullopt;
  }
  return WithholdingTax(WithConsumptionTax(value, e.as_of).shown);
}

constexpr std::string_view kTimeZoneNote = "（時刻は日本時間）";

}  // namespace

std::string Statement::HeadText(const StatementOptions& options) {
  std::string text = "計算書\n";
  if (!options.issuer.empty()) text += Cat("発行者：", options.issuer, "\n");
  if (!options.addressee.empty()) text += Cat("宛先：", options.addressee, "\n");
  if (!options.subject.empty()) text += Cat("件名：", options.subject, "\n");
  text += Cat("作成日：", JapaneseDate(options.made), kTimeZoneNote, "\n");
  return text;
}

std::string Statement::EmptyText() {
  return "\n（まだ計算がありません）\n";
}

std::string Statement::EntryText(std::size_t index, std::size_t number,
                                 const StatementOptions& options) const {
  const StatementEntry& e = m_entries.at(index);
  const Calculator& calculator = CalculatorOf(e.calculator);
  return Cat("\n", std::to_string(number), ". ", calculator.title, "（", e.time, "）\n", "   ",
             calculator.input_caption, "：", YenText(e.amount), "　基準日：", JapaneseDate(e.as_of),
             "\n", EntryBody(index, options));
}

std::string Statement::EntryBody(std::size_t index, const StatementOptions& options) const {
  const StatementEntry& e = m_entries.at(index);
  const Calculator& calculator = CalculatorOf(e.calculator);
  const CalculatorWorkings& w = e.workings;
  std::string text;
  // A line that two values rest on (the statute, the band) is said once, before the first
  // value that rests on it; a value's own steps stay under it.
  std::array<int, CalculatorWorkings::kMaxLines> uses{};
  for (std::size_t i = 0; i < w.count(); ++i) {
    if (!Applies(e, i)) continue;
    for (CalculatorWorkings::LineId id : w.lines(i)) ++uses[id];
  }
  std::array<bool, CalculatorWorkings::kMaxLines> said{};
  for (std::size_t i = 0; i < e.values.count; ++i) {
    if (!Applies(e, i)) continue;
    if (i < w.count()) {
      for (CalculatorWorkings::LineId id : w.lines(i)) {
        if (uses[id] < 2 || said[id]) continue;
        said[id] = true;
        text += Cat("   ", w.line(id), "\n");
      }
    }
    text += Cat("   ", calculator.output_captions[i], "：", ShownText(e, i), kYenUnit);
    if (calculator.taxed) {
      const TaxedAmount taxed = WithConsumptionTax(e.values.values[i], e.as_of);
      text += Cat("（", TaxText(taxed, taxed.rate.num == 0 ? TaxWording::kWhole : TaxWording::kBrief), "）");
    }
    if (const auto withheld = Withheld(e, i, options)) {
      text += Cat("（源泉徴収 ", YenText(*withheld), "）");
    }
    text += "\n";
    if (i >= w.count()) continue;
    for (CalculatorWorkings::LineId id : w.lines(i)) {
      if (uses[id] < 2) text += Cat("      ", w.line(id), "\n");
    }
    text += Cat("      ", w.FormulaText(i), "\n");
  }
  return text;
}

std::string Statement::Text(const StatementOptions& options) const {
  std::string text = HeadText(options);
  std::size_t number = 0;
  for (std::size_t n = 0; n < m_entries.size(); ++n) {
    if (m_entries[n].included) text += EntryText(n, ++number, options);
  }
  if (number == 0) text += EmptyText();
  return text;
}

std::string Statement::Csv(const StatementOptions& options) const {
  std::string csv(kUtf8Bom);
  csv += "作成日,発行者,宛先,件名,番号,時刻（日本時間）,計算,金額,基準日,項目,値,税込,源泉徴収,"
         "計算の内訳\r\n";
  const std::string head = Cat(IsoDate(options.made), ",", CsvField(options.issuer), ",",
                               CsvField(options.addressee), ",", CsvField(options.subject), ",");
  std::size_t number = 0;
  for (const StatementEntry& e : m_entries) {
    if (!e.included) continue;
    ++number;
    const Calculator& calculator = CalculatorOf(e.calculator);
    for (std::size_t i = 0; i < e.values.count; ++i) {
      if (!Applies(e, i)) continue;
      const TaxedAmount taxed = WithConsumptionTax(e.values.values[i], e.as_of);
      const auto withheld = Withheld(e, i, options);
      csv += Cat(head, std::to_string(number), ",", CsvField(e.time), ",",
                 CsvField(calculator.title), ",", PlainDecimal(e.amount), ",", IsoDate(e.as_of),
                 ",", CsvField(calculator.output_captions[i]), ",", ShownNumber(e, i), ",",
                 calculator.taxed ? PlainDecimal(taxed.included) : "", ",",
                 withheld ? PlainDecimal(*withheld) : "", ",",
                 CsvField(i < e.workings.count() ? e.workings.OneLine(i) : ""), "\r\n");
    }
  }
  return csv;
}

}  // namespace ranvelo
