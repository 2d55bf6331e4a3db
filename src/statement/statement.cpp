#include "statement/statement.h"

#include <algorithm>

#include "money/grouped_text.h"
#include "money/money_text.h"
#include "table/row_writer.h"
#include "text/cat.h"
#include "text/text.h"

namespace ranvelo {
namespace {

// Why a withholding is the income tax alone, beside it: the reconstruction surtax not yet in
// force, or no longer; nothing while it is.
std::string SurtaxNote(CivilDate as_of) {
  const WithholdingPeriod& period = WithholdingPeriodOn(as_of);
  if (period.surtax.num != 0) return {};
  const auto periods = WithholdingPeriods();
  const auto with = std::find_if(periods.begin(), periods.end(),
                                 [](const WithholdingPeriod& p) { return p.surtax.num != 0; });
  if (with == periods.end() || as_of < with->from) return "、復興特別所得税の施行前";
  const auto next = std::next(with);
  return Cat("、復興特別所得税は", next == periods.end()
                                       ? std::string("終了")
                                       : JapaneseDate(DayBefore(next->from)) + "まで");
}

// The value as its field showed it, grouped: "112,001".
std::string ShownText(const StatementEntry& e, std::size_t i) {
  if (!e.shown[i].empty()) return e.shown[i];
  return Grouped(e.calculation.value(i).shown);
}

// The same as a spreadsheet reads a number: "112001".
std::string ShownNumber(const StatementEntry& e, std::size_t i) {
  std::string text = ShownText(e, i);
  std::erase(text, ',');
  return text;
}

// The withholding on a value, where the statement shows it.
std::optional<Money> Withheld(const CalculatedValue& v, const StatementOptions& options) {
  return options.withholding ? v.withholding : std::nullopt;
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
  const Calculator& calculator = e.calculation.calculator();
  const CalculationRequest& request = e.calculation.request();
  const auto before = e.calculation.beforeKnownTables();
  return Cat("\n", Decimal(number), ". ", TitleOf(calculator), "（", e.time, "）\n", "   ",
             calculator.input_caption, "：", e.calculation.inputText(), "　基準日：",
             JapaneseDate(request.as_of), "\n", before ? Cat("   ※", *before, "\n") : "",
             EntryBody(index, options));
}

std::string Statement::EntryBody(std::size_t index, const StatementOptions& options) const {
  const StatementEntry& e = m_entries.at(index);
  const Calculation& c = e.calculation;
  const CalculatorWorkings& w = c.workings();
  std::string text;
  // A calculator with a form of its own lays its case out as its attachment to a filing is laid
  // out, then its values.
  if (const CalculatorForm* form = c.calculator().form; form != nullptr && form->attachment) {
    for (const std::string& line : form->attachment(c.request().input, c.request().as_of)) {
      text += Cat("   ", line, "\n");
    }
    for (std::size_t i = 0; i < c.count(); ++i) {
      text += Cat("   ", c.value(i).caption, "：", ShownText(e, i), kYenUnit, "\n");
    }
    return text;
  }
  // A line that two values rest on (the statute, the band) is said once, before the first
  // value that rests on it; a value's own steps stay under it.
  std::array<int, CalculatorWorkings::kMaxLines> uses{};
  for (std::size_t i = 0; i < w.count(); ++i) {
    if (!w.applies(i)) continue;
    for (CalculatorWorkings::LineId id : w.lines(i)) ++uses[id];
  }
  std::array<bool, CalculatorWorkings::kMaxLines> said{};
  for (std::size_t i = 0; i < c.count(); ++i) {
    const CalculatedValue v = c.value(i);
    if (!v.applies) continue;
    if (i < w.count()) {
      for (CalculatorWorkings::LineId id : w.lines(i)) {
        if (uses[id] < 2 || said[id]) continue;
        said[id] = true;
        text += Cat("   ", w.line(id), "\n");
      }
    }
    if (!v.confirmed) {
      // No figure: what the working says in its place, and the lines it rests on.
      const auto* filings = std::get_if<FilingsInput>(&c.request().input);
      text += filings != nullptr ? Cat("   ", v.caption, "：", kUnconfirmedCell, "（",
                                       LeftOutOfTotal(*filings, c.request().as_of), "）\n")
                                 : Cat("   ", v.caption, "：",
                                       i < w.count() ? w.formula(i) : kUnconfirmedCell, "\n");
      if (i >= w.count()) continue;
      for (CalculatorWorkings::LineId id : w.lines(i)) {
        if (uses[id] < 2) text += Cat("      ", w.line(id), "\n");
      }
      continue;
    }
    text += Cat("   ", v.caption, "：", ShownText(e, i), kYenUnit);
    // A matter's total says beside it what it leaves out.
    if (const auto* filings = std::get_if<FilingsInput>(&c.request().input)) {
      if (const std::string left = LeftOutOfTotal(*filings, c.request().as_of); !left.empty()) {
        text += Cat("（", left, "）");
      }
    }
    if (v.taxed) {
      const TaxWording wording = v.taxed->rate.num == 0 ? TaxWording::kWhole : TaxWording::kBrief;
      text += Cat("（", TaxText(*v.taxed, wording), "）");
    }
    if (const auto withheld = Withheld(v, options)) {
      text += Cat("（源泉徴収 ", YenText(*withheld), SurtaxNote(c.request().as_of), "）");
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
  csv +=
      "作成日,発行者,宛先,件名,番号,時刻（日本時間）,計算,金額,基準日,項目,値,税込,源泉徴収,"
      "計算の内訳\r\n";
  const std::string head = Cat(IsoDate(options.made), ",", CsvField(options.issuer), ",",
                               CsvField(options.addressee), ",", CsvField(options.subject), ",");
  std::size_t number = 0;
  for (const StatementEntry& e : m_entries) {
    if (!e.included) continue;
    ++number;
    const Calculation& c = e.calculation;
    const CalculationRequest& request = c.request();
    for (std::size_t i = 0; i < c.count(); ++i) {
      const CalculatedValue v = c.value(i);
      if (!v.applies) continue;
      const auto withheld = Withheld(v, options);
      // A change's amount is both of its amounts, as ranvelo-calc writes them; a will's the
      // shares' sum, its shares in the working.
      const std::string amount = std::holds_alternative<ChangeInput>(request.input)
                                     ? CsvField(PlainInputText(request.input))
                                 : HasInputAmount(request.input) ? PlainDecimal(c.amount())
                                                                 : std::string();
      csv += Cat(head, Decimal(number), ",", CsvField(e.time), ",",
                 CsvField(TitleOf(c.calculator())), ",", amount, ",", IsoDate(request.as_of), ",",
                 CsvField(v.caption), ",",
                 v.confirmed ? ShownNumber(e, i) : std::string(kUnconfirmedCell), ",",
                 v.taxed ? PlainDecimal(v.taxed->included) : "", ",",
                 withheld ? PlainDecimal(*withheld) : "", ",",
                 CsvField(i < c.workings().count() ? c.workings().OneLine(i) : ""), "\r\n");
    }
  }
  return csv;
}

}  // namespace ranvelo
