#include "cli/batch.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "fees/calculators.h"
#include "money/money_text.h"

namespace ranvelo {
namespace {

// A line longer than this cannot be an amount; only this much of it is kept for the message,
// so that memory stays constant whatever the input.
constexpr std::size_t kMaxLine = 256;

void PrintUsage(std::FILE* to) {
  std::fputs(
      "usage: ranvelo-calc [--no-header] [--csv] KIND [AMOUNT ...]\n"
      "Computes the fees of one calculator for each AMOUNT, or for each line of standard\n"
      "input when no AMOUNT is given. Output: the amount and the calculator's values, one line\n"
      "per amount, tab-separated (comma-separated with --csv), after a line of column names\n"
      "(left out with --no-header).\n"
      "KIND is one of:",
      to);
  for (const Calculator& c : Calculators())
    std::fprintf(to, " %.*s", int(c.name.size()), c.name.data());
  std::fputs("\n", to);
}

class Writer {
public:
  Writer(std::FILE* out, char separator) : m_out(out), m_separator(separator) {}

  void Header(const Calculator& calculator) {
    std::string line(calculator.input_caption);
    for (std::string_view caption : calculator.output_captions) {
      line += m_separator;
      line += caption;
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), m_out);
  }

  void Row(const Calculator& calculator, Money amount) {
    const CalculatorOutputs outputs = calculator.compute(amount);
    std::array<char, (CalculatorOutputs::kMax + 1) * (kPlainDecimalMax + 1)> line;
    char* p = WritePlainDecimal(amount, line.data());
    for (std::size_t i = 0; i < outputs.count; ++i) {
      *p++ = m_separator;
      p = WritePlainDecimal(outputs.values[i], p);
    }
    *p++ = '\n';
    std::fwrite(line.data(), 1, static_cast<std::size_t>(p - line.data()), m_out);
  }

private:
  std::FILE* m_out;
  char m_separator;
};

// Where an amount came from, for messages: "line 3" or "argument 2".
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

// Computes one amount text; returns false when it was refused.
bool Compute(const Calculator& calculator, Writer& writer, std::string_view text, Origin origin,
             bool truncated, std::FILE* err) {
  const ParsedAmount parsed =
      truncated ? ParsedAmount{std::nullopt, AmountError::kNotANumber} : ParseAmount(text);
  if (!parsed.amount) {
    Refuse(err, origin, text, parsed.error, truncated);
    return false;
  }
  writer.Row(calculator, *parsed.amount);
  return true;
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
    all_good &= Compute(calculator, writer, line, Origin{"line", line_number}, truncated, err);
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
  char separator = '\t';
  const Calculator* calculator = nullptr;
  std::vector<std::pair<std::size_t, std::string_view>> amounts;  // argument position, text
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") {
      PrintUsage(out);
      return kExitOk;
    }
    if (arg == "--no-header") {
      header = false;
    } else if (arg == "--csv") {
      separator = ',';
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
      amounts.emplace_back(i + 1, arg);
    }
  }
  if (calculator == nullptr) {
    PrintUsage(err);
    return kExitUsage;
  }

  Writer writer(out, separator);
  if (header) writer.Header(*calculator);
  bool all_good = true;
  if (amounts.empty()) {
    all_good = ComputeStream(*calculator, writer, in, err);
  } else {
    for (const auto& [position, text] : amounts) {
      all_good &= Compute(*calculator, writer, text, Origin{"argument", position}, false, err);
    }
  }
  std::fflush(out);
  return all_good ? kExitOk : kExitBadAmount;
}

}  // namespace ranvelo
