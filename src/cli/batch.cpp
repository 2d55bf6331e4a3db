#include "cli/batch.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "fees/calculators.h"
#include "fees/edition.h"
#include "money/money_text.h"

namespace ranvelo {
namespace {

// A line longer than this cannot be an amount; only this much of it is kept for the message,
// so that memory stays constant whatever the input.
constexpr std::size_t kMaxLine = 256;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

void PrintUsage(std::FILE* to) {
  std::fputs(
      "usage: ranvelo-calc [--no-header] [--csv] [--as-of YYYY-MM-DD] [--tax] [--explain] KIND\n"
      "                    [AMOUNT ...]\n"
      "       ranvelo-calc --version\n"
      "Computes the fees of one calculator for each AMOUNT, or for each line of standard\n"
      "input when no AMOUNT is given. Output: the amount and the calculator's values, one line\n"
      "per amount, tab-separated, after a line of column names (left out with --no-header).\n"
      "With --csv: comma-separated as a spreadsheet opens it (UTF-8 with a byte-order mark,\n"
      "CR LF line ends, quotes where a field needs them). A line that is no amount gives a row\n"
      "with its text and no values, and a blank line an empty row, so rows stay in step.\n"
      "Amounts may be grouped by commas and written with \"\", ¥ or \\ and 円, 万 and 億.\n"
      "KIND is one of:",
      to);
  for (const Calculator& c : Calculators())
    std::fprintf(to, " %.*s", int(c.name.size()), c.name.data());
  std::fputs("\nColumns of each KIND (the amount first, then the values):\n", to);
  for (const Calculator& c : Calculators()) {
    std::fprintf(to, "  %.*s%s:", int(c.name.size()), c.name.data(), c.taxed ? " (taxed)" : "");
    for (std::size_t i = 0; i < c.output_captions.size(); ++i) {
      const std::string_view caption = c.output_captions[i];
      std::fprintf(to, "%s %.*s", i == 0 ? "" : " /", int(caption.size()), caption.data());
    }
    std::fputs("\n", to);
  }
}

// Writes the rows: tab-separated for scripts (LF, no quoting: a tab or line break in a text
// becomes a space), or CSV as Excel on Japanese Windows opens it (a UTF-8 byte-order mark,
// CR LF, RFC 4180 quotes).
class Writer {
public:
  struct Options {
    bool csv = false;
    bool tax = false;      // a tax-included column after each taxed value
    bool explain = false;  // a last column with the row's working
  };
  Writer(std::FILE* out, Options options, CivilDate as_of)
      : m_out(out),
        m_separator(options.csv ? ',' : '\t'),
        m_line_end(options.csv ? "\r\n" : "\n"),
        m_csv(options.csv),
        m_tax(options.tax),
        m_explain(options.explain),
        m_as_of(as_of) {
    if (m_csv) std::fwrite(kUtf8Bom.data(), 1, kUtf8Bom.size(), m_out);
  }

  void Header(const Calculator& calculator) {
    std::string line;
    AppendText(calculator.input_caption, line);
    for (std::string_view caption : calculator.output_captions) {
      line += m_separator;
      AppendText(caption, line);
      if (m_tax && calculator.taxed) {
        line += m_separator;
        AppendText(std::string(caption) + "（税込）", line);
      }
    }
    if (m_explain) {
      line += m_separator;
      AppendText("計算", line);
    }
    line += m_line_end;
    std::fwrite(line.data(), 1, line.size(), m_out);
  }

  void Row(const Calculator& calculator, Money amount) {
    if (m_tax || m_explain) return RowWithMore(calculator, amount);
    const CalculatorOutputs outputs = calculator.compute(amount, m_as_of);
    std::array<char, (CalculatorOutputs::kMax + 1) * (kPlainDecimalMax + 1) + 2> line;
    char* p = WritePlainDecimal(amount, line.data());
    for (std::size_t i = 0; i < outputs.count; ++i) {
      *p++ = m_separator;
      p = WritePlainDecimal(outputs.values[i], p);
    }
    p = std::copy(m_line_end.begin(), m_line_end.end(), p);
    std::fwrite(line.data(), 1, static_cast<std::size_t>(p - line.data()), m_out);
  }

  // A text that is no amount: the text in the amount's column, the values' columns empty.
  void Refused(const Calculator& calculator, std::string_view text) {
    std::string line;
    AppendText(text, line);
    line.append(Columns(calculator) - 1, m_separator);
    line += m_line_end;
    std::fwrite(line.data(), 1, line.size(), m_out);
  }

  void Blank() { std::fwrite(m_line_end.data(), 1, m_line_end.size(), m_out); }

private:
  std::size_t Columns(const Calculator& calculator) const {
    const std::size_t values = calculator.output_captions.size();
    return 1 + values * (m_tax && calculator.taxed ? 2 : 1) + (m_explain ? 1 : 0);
  }

  void RowWithMore(const Calculator& calculator, Money amount) {
    const CalculatorOutputs outputs = calculator.compute(amount, m_as_of);
    std::string line = PlainDecimal(amount);
    for (std::size_t i = 0; i < outputs.count; ++i) {
      line += m_separator;
      line += PlainDecimal(outputs.values[i]);
      if (m_tax && calculator.taxed) {
        line += m_separator;
        line += PlainDecimal(WithConsumptionTax(outputs.values[i], m_as_of).included);
      }
    }
    if (m_explain) {
      // Written in place, then treated as a text of its own if it holds what a column cannot.
      line += m_separator;
      const std::size_t start = line.size();
      calculator.explain(amount, m_as_of).AppendRow(calculator.output_captions, line);
      if (NeedsQuoting(std::string_view(line).substr(start))) {
        const std::string working = line.substr(start);
        line.resize(start);
        AppendText(working, line);
      }
    }
    line += m_line_end;
    std::fwrite(line.data(), 1, line.size(), m_out);
  }

  // Whether a text holds a character that would end its column or row: a tab or line end, and
  // in CSV a comma or quote. Most texts (every working) hold none, which a fast search for each
  // such character finds out sooner than a look at every byte.
  bool NeedsQuoting(std::string_view text) const {
    const std::string_view special = m_csv ? ",\"\r\n" : "\t\r\n";
    return std::any_of(special.begin(), special.end(),
                       [text](char c) { return text.find(c) != std::string_view::npos; });
  }

  void AppendText(std::string_view text, std::string& line) const {
    if (!NeedsQuoting(text)) {
      line += text;
    } else if (!m_csv) {
      // Each tab or line end becomes a space.
      for (char c : text) line += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
    } else {
      line += '"';
      for (char c : text) {
        if (c == '"') line += '"';
        line += c;
      }
      line += '"';
    }
  }

  std::FILE* m_out;
  char m_separator;
  std::string_view m_line_end;
  bool m_csv;
  bool m_tax;
  bool m_explain;
  CivilDate m_as_of;
};

// Where an amount came from, for messages: "line 3" or "argument 2" (counting amounts only).
struct Origin {
  const char* what;
  std::size_t number;
};

void Refuse(std::FILE* err, Origin origin, std::string_view text, AmountError error,
            bool truncated) {
  std::fprintf(err, "ranvelo-calc: %s %zu: %.*s: \"%.*s%s\"\n", origin.what, origin.number,
               int(Describe(error).size()), Describe(error).data(), int(text.size()), text.data(),
               truncated ? "..." : "");
}

// Computes one amount text into one row; returns false when it was refused. A blank text
// gives an empty row and is no error.
bool Compute(const Calculator& calculator, Writer& writer, std::string_view text, Origin origin,
             bool truncated, std::FILE* err) {
  const ParsedAmount parsed =
      truncated ? ParsedAmount{std::nullopt, AmountError::kNotANumber} : ParseAmount(text);
  if (parsed.amount) {
    writer.Row(calculator, *parsed.amount);
    return true;
  }
  if (parsed.error == AmountError::kEmpty) {
    writer.Blank();
    return true;
  }
  Refuse(err, origin, text, parsed.error, truncated);
  writer.Refused(calculator, truncated ? std::string(text) + "..." : std::string(text));
  return false;
}

// Reads `in` line by line with a fixed buffer; CR LF and LF both end a line.
bool ComputeStream(const Calculator& calculator, Writer& writer, std::FILE* in, std::FILE* err) {
  bool all_good = true;
  std::vector<char> chunk(1 << 16);
  std::string line;
  line.reserve(kMaxLine);
  bool truncated = false;
  std::size_t line_number = 0;
  const auto finish_line = [&] {
    ++line_number;
    std::string_view text = line;
    // A byte-order mark (a file saved as UTF-8 by Windows' editors) is not part of the amount.
    if (line_number == 1 && text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
    if (!truncated && text.ends_with('\r')) text.remove_suffix(1);
    all_good &= Compute(calculator, writer, text, Origin{"line", line_number}, truncated, err);
    line.clear();
    truncated = false;
  };
  std::size_t got;
  while ((got = std::fread(chunk.data(), 1, chunk.size(), in)) > 0) {
    const char* p = chunk.data();
    const char* end = p + got;
    while (p < end) {
      const char* newline = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
      const char* stop = newline ? newline : end;
      const std::size_t room = kMaxLine - line.size();
      const std::size_t take = std::min(room, std::size_t(stop - p));
      line.append(p, take);
      if (take < std::size_t(stop - p)) truncated = true;
      if (!newline) break;
      finish_line();
      p = newline + 1;
    }
  }
  if (!line.empty() || truncated) finish_line();
  return all_good;
}

}  // namespace

int RunBatch(std::span<const std::string_view> args, std::FILE* in, std::FILE* out,
             std::FILE* err) {
  bool header = true;
  Writer::Options options;
  std::optional<CivilDate> as_of;
  const Calculator* calculator = nullptr;
  std::vector<std::string_view> amounts;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") {
      PrintUsage(out);
      return kExitOk;
    }
    if (arg == "--version") {
      std::fputs("ranvelo-calc " RANVELO_VERSION "\n", out);
      return kExitOk;
    }
    if (arg == "--no-header") {
      header = false;
    } else if (arg == "--csv") {
      options.csv = true;
    } else if (arg == "--tax") {
      options.tax = true;
    } else if (arg == "--explain") {
      options.explain = true;
    } else if (arg == "--as-of" || arg.starts_with("--as-of=")) {
      std::string_view date;
      if (arg == "--as-of") {
        if (i + 1 < args.size()) date = args[++i];
      } else {
        date = arg.substr(std::string_view("--as-of=").size());
      }
      as_of = ParseIsoDate(date);
      if (!as_of) {
        std::fprintf(err, "ranvelo-calc: --as-of wants a date as YYYY-MM-DD, not \"%.*s\"\n",
                     int(date.size()), date.data());
        return kExitUsage;
      }
    } else if (arg.starts_with("--")) {
      std::fprintf(err, "ranvelo-calc: unknown option %.*s\n", int(arg.size()), arg.data());
      PrintUsage(err);
      return kExitUsage;
    } else if (calculator == nullptr) {
      calculator = FindCalculator(arg);
      if (calculator == nullptr) {
        std::fprintf(err, "ranvelo-calc: unknown kind %.*s\n", int(arg.size()), arg.data());
        PrintUsage(err);
        return kExitUsage;
      }
    } else {
      amounts.push_back(arg);
    }
  }
  if (calculator == nullptr) {
    PrintUsage(err);
    return kExitUsage;
  }

  Writer writer(out, options, as_of.value_or(TodayInJapan()));
  if (header) writer.Header(*calculator);
  bool all_good = true;
  if (amounts.empty()) {
    all_good = ComputeStream(*calculator, writer, in, err);
  } else {
    for (std::size_t i = 0; i < amounts.size(); ++i) {
      all_good &= Compute(*calculator, writer, amounts[i], Origin{"argument", i + 1}, false, err);
    }
  }
  std::fflush(out);
  return all_good ? kExitOk : kExitBadAmount;
}

}  // namespace ranvelo
