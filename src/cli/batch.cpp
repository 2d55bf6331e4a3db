#include "cli/batch.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "calendar/clock.h"
#include "fees/calculators.h"
#include "fees/edition.h"
#include "money/money_text.h"
#include "table/row_writer.h"

namespace ranvelo {
namespace {

// A line longer than this cannot be an amount; only this much of it is kept for the message,
// so that memory stays constant whatever the input.
constexpr std::size_t kMaxLine = 256;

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

// Says why the output could not be written, and gives the exit status for it. A reader that
// stopped reading (`| head`) has what it wanted: no message for it.
int OutputFailed(int error, std::FILE* err) {
  if (error != EPIPE) {
    std::fprintf(err, "ranvelo-calc: cannot write the output: %s\n", std::strerror(error));
  }
  return kExitOutputFailed;
}

// The exit status of a command that wrote only `out`, once it is flushed.
int Finished(std::FILE* out, std::FILE* err) {
  errno = 0;
  if (std::fflush(out) != 0 || std::ferror(out)) return OutputFailed(errno != 0 ? errno : EIO, err);
  return kExitOk;
}

// Writes the rows to a file, a line at a time.
class Writer {
public:
  Writer(std::FILE* out, RowWriter::Options options, CivilDate as_of)
      : m_out(out), m_rows(options, as_of) {
    if (options.csv) Write(kUtf8Bom);
    m_line.reserve(4096);
  }

  // The errno of the first write that failed (a full disk, a file-size limit, a closed pipe),
  // or 0. Once one failed, nothing more is written.
  int failure() const { return m_failure; }
  // Writes what the stream still buffers; false when that failed.
  bool Finish() {
    if (m_failure == 0 && std::fflush(m_out) != 0) m_failure = errno != 0 ? errno : EIO;
    return m_failure == 0;
  }

  void Header(const Calculator& calculator) {
    m_rows.Header(calculator, m_line);
    Flush();
  }
  void Row(const Calculator& calculator, Money amount) {
    m_rows.Row(calculator, amount, m_line);
    Flush();
  }
  void Refused(const Calculator& calculator, std::string_view text) {
    m_rows.Refused(calculator, text, m_line);
    Flush();
  }
  void Blank() {
    m_rows.Blank(m_line);
    Flush();
  }

private:
  void Flush() {
    Write(m_line);
    m_line.clear();
  }
  void Write(std::string_view bytes) {
    if (m_failure != 0) return;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_out) != bytes.size()) {
      m_failure = errno != 0 ? errno : EIO;
    }
  }

  std::FILE* m_out;
  int m_failure = 0;
  RowWriter m_rows;
  std::string m_line;  // kept, with its room, from row to row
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
      if (writer.failure() != 0) return all_good;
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
  RowWriter::Options options;
  std::optional<CivilDate> as_of;
  const Calculator* calculator = nullptr;
  std::vector<std::string_view> amounts;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") {
      PrintUsage(out);
      return Finished(out, err);
    }
    if (arg == "--version") {
      std::fputs("ranvelo-calc " RANVELO_VERSION "\n", out);
      return Finished(out, err);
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
    for (std::size_t i = 0; i < amounts.size() && writer.failure() == 0; ++i) {
      all_good &= Compute(*calculator, writer, amounts[i], Origin{"argument", i + 1}, false, err);
    }
  }
  if (!writer.Finish()) return OutputFailed(writer.failure(), err);
  return all_good ? kExitOk : kExitBadAmount;
}

}  // namespace ranvelo
