#include "statement/statement.h"

#include "money/money_text.h"

namespace ranvelo {
namespace {

std::string Indented(const std::string& text, const std::string& indent) {
  std::string out = indent;
  for (char c : text) {
    out += c;
    if (c == '\n') out += indent;
  }
  return out;
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string Statement::Text(const StatementOptions& options) const {
  std::string text = "計算書\n";
  if (!options.addressee.empty()) text += Cat("宛先：", options.addressee, "\n");
  if (!options.subject.empty()) text += Cat("件名：", options.subject, "\n");
  text += Cat("作成日：", JapaneseDate(options.made), "\n");
  if (m_entries.empty()) text += "\n（まだ計算がありません）\n";
  for (std::size_t n = 0; n < m_entries.size(); ++n) {
    const StatementEntry& e = m_entries[n];
    const Calculator& calculator = CalculatorOf(e.calculator);
    text += Cat("\n", std::to_string(n + 1), ". ", calculator.title, "（", e.time, "）\n");
    text += Cat("   ", calculator.input_caption, "：", YenText(e.amount), "　基準日：",
                JapaneseDate(e.as_of), "\n");
    for (std::size_t i = 0; i < e.values.count; ++i) {
      const Money value = e.values.values[i];
      text += "   " + std::string(calculator.output_captions[i]) + "：" + YenText(value);
      if (calculator.taxed) {
        text += "（税込 " + YenText(WithConsumptionTax(value, e.as_of).included) + "）";
      }
      if (options.withholding && calculator.withheld && value > Money()) {
        text += "（源泉徴収 " + YenText(WithholdingTax(WithConsumptionTax(value, e.as_of).shown)) +
                "）";
      }
      text += "\n";
      if (i < e.workings.count()) text += Indented(e.workings.Text(i), "      ") + "\n";
    }
  }
  return text;
}

std::string Statement::Csv(const StatementOptions& options) const {
  std::string csv = "\xEF\xBB\xBF";
  csv += "番号,時刻,計算,金額,基準日,項目,値,税込,源泉徴収,計算の内訳\r\n";
  for (std::size_t n = 0; n < m_entries.size(); ++n) {
    const StatementEntry& e = m_entries[n];
    const Calculator& calculator = CalculatorOf(e.calculator);
    for (std::size_t i = 0; i < e.values.count; ++i) {
      const Money value = e.values.values[i];
      const TaxedAmount taxed = WithConsumptionTax(value, e.as_of);
      csv += std::to_string(n + 1) + "," + CsvField(e.time) + "," +
             CsvField(std::string(calculator.title)) + "," + PlainDecimal(e.amount) + "," +
             IsoDate(e.as_of) + "," + CsvField(std::string(calculator.output_captions[i])) + "," +
             PlainDecimal(value) + "," + (calculator.taxed ? PlainDecimal(taxed.included) : "") +
             "," +
             (options.withholding && calculator.withheld ? PlainDecimal(WithholdingTax(taxed.shown))
                                                         : "") +
             "," + CsvField(i < e.workings.count() ? e.workings.OneLine(i) : "") + "\r\n";
    }
  }
  return csv;
}

}  // namespace ranvelo
