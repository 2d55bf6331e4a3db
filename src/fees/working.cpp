#include "fees/working.h"

#include "money/money_text.h"

namespace ranvelo {
namespace {

std::string RoundingWords(WorkingRounding rounding) {
  switch (rounding) {
    case WorkingRounding::kNone:
      return "";
    case WorkingRounding::kToRaw:
      return "（0.0001円未満は最も近い値へ、ちょうど半分は偶数側へ丸め）";
    case WorkingRounding::kToYen:
      return "（1円未満は最も近い円へ、ちょうど0.5円は偶数の円へ丸め）";
  }
  return "";
}

}  // namespace

std::string Grouped(Money x) {
  char plain[kPlainDecimalMax];
  const char* end = WritePlainDecimal(x, plain);
  const char* p = plain;
  std::string out;
  out.reserve(static_cast<std::size_t>(end - p) + 6);
  if (*p == '-') out += *p++;
  const char* whole_end = p;
  while (whole_end != end && *whole_end != '.') ++whole_end;
  // A comma before every group of three digits but the first.
  for (const char* d = p; d != whole_end; ++d) {
    if (d != p && (whole_end - d) % 3 == 0) out += ',';
    out += *d;
  }
  out.append(whole_end, end);
  return out;
}

std::string YenText(Money x) {
  std::string text = Grouped(x);
  text += "円";
  return text;
}

std::string RateText(Rate r) {
  if (r.den == 100) return std::to_string(r.num) + "%";
  if (r.den == 1'000 && r.num % 10 == 0) return std::to_string(r.num / 10) + "%";
  if (r.den == 1'000) return std::to_string(r.num / 10) + "." + std::to_string(r.num % 10) + "%";
  return std::to_string(r.num) + " ÷ " + std::to_string(r.den);
}

namespace {

// "計算：formula = value円" with the rounding in words.
void AppendFormula(const Working& w, std::string& out) {
  out += "計算：";
  out += w.formula;
  out += " = ";
  out += YenText(w.value);
  out += RoundingWords(w.rounding);
}

std::string Joined(const Working& w, std::string_view separator) {
  std::string text;
  text.reserve(512);
  text += w.basis;
  for (const std::string& step : w.steps) {
    text += separator;
    text += step;
  }
  text += separator;
  AppendFormula(w, text);
  return text;
}

}  // namespace

std::string Working::Text() const {
  return Joined(*this, "\n");
}

std::string Working::OneLine() const {
  return Joined(*this, "／");
}

std::string RowWorking(const CalculatorWorkings& workings,
                       std::span<const std::string_view> captions) {
  std::string line;
  line.reserve(1024);
  // The lines already written: the values of a calculator share their basis and most steps.
  std::array<const std::string*, 64> written{};
  std::size_t count = 0;
  const auto once = [&](const std::string& text) {
    for (std::size_t k = 0; k < count; ++k) {
      if (*written[k] == text) return;
    }
    if (count < written.size()) written[count++] = &text;
    if (!line.empty()) line += "／";
    line += text;
  };
  for (std::size_t i = 0; i < workings.count; ++i) {
    once(workings.items[i].basis);
    for (const std::string& step : workings.items[i].steps) once(step);
  }
  for (std::size_t i = 0; i < workings.count; ++i) {
    const Working& w = workings.items[i];
    if (!line.empty()) line += "／";
    line += "【";
    if (i < captions.size()) line += captions[i];
    line += "】";
    AppendFormula(w, line);
  }
  return line;
}

TaxedAmount WithConsumptionTax(Money value, CivilDate as_of) {
  struct Period {
    CivilDate from;
    Rate rate;
  };
  static constexpr Period kRates[] = {{{1989, 4, 1}, {3, 100}},
                                      {{1997, 4, 1}, {5, 100}},
                                      {{2014, 4, 1}, {8, 100}},
                                      {{2019, 10, 1}, {10, 100}}};
  Rate rate{0, 100};
  for (const Period& p : kRates) {
    if (p.from <= as_of) rate = p.rate;
  }
  // The field shows whole yen rounded half away from zero; the tax is on that amount.
  const int64_t raw = value.raw();
  const int64_t half = Money::kRawPerYen / 2;
  const int64_t yen = (raw >= 0 ? raw + half : raw - half) / Money::kRawPerYen;
  const Money shown = Money::Yen(yen);
  const Money tax = TruncToStep(RoundToRaw(shown * rate), Money::Yen(1));
  return {shown, rate, tax, shown + tax};
}

Money WithholdingTax(Money shown) {
  const Money limit = Money::Yen(1'000'000);
  const Money yen = Money::Yen(1);
  if (shown <= limit) return TruncToStep(RoundToRaw(shown * Rate{1'021, 10'000}), yen);
  return TruncToStep(RoundToRaw((shown - limit) * Rate{2'042, 10'000} + Money::Yen(102'100)), yen);
}

}  // namespace ranvelo
