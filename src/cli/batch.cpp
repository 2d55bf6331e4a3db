#include "cli/batch.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calculation/calculation.h"
#include "calendar/clock.h"
#include "claim/claim_form.h"
#include "claim/claim_value.h"
#include "fees/calculators.h"
#include "fees/edition.h"
#include "fees/filings.h"
#include "fees/filings_form.h"
#include "fees/notarial_will.h"
#include "fees/will_form.h"
#include "money/money_text.h"
#include "table/row_writer.h"
#include "text/cat.h"
#include "text/text.h"

namespace ranvelo {
namespace {

// A line longer than this is refused for its length; only this much of it is kept, for its row,
// so that memory stays constant whatever the input. A will of the most heirs the program
// takes, each share written with every unit and blank an office might use, is far shorter.
constexpr std::size_t kMaxLine = 65536;
// How much of a text a message on standard error quotes.
constexpr std::size_t kMaxQuoted = 200;

// The start of `text` for a message: at most kMaxQuoted bytes, never cutting a UTF-8 character.
std::string_view Quoted(std::string_view text, bool& cut) {
  cut = text.size() > kMaxQuoted;
  if (!cut) return text;
  std::size_t end = kMaxQuoted;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// The columns of a will's notarial fee: the shares, then each part of the bill and its total.
constexpr std::array<std::string_view, 1 + kWillBillCaptions.size()> kWillColumns = [] {
  std::array<std::string_view, 1 + kWillBillCaptions.size()> columns{"相続人・受遺者の取り分"};
  std::copy(kWillBillCaptions.begin(), kWillBillCaptions.end(), columns.begin() + 1);
  return columns;
}();

void PrintUsage(std::FILE* to) {
  std::fputs(
      "usage: ranvelo-calc [--no-header] [--csv] [--as-of YYYY-MM-DD] [--tax] [--withholding]\n"
      "                    [--explain] KIND\n"
      "                    [--filing old|paper|online] [--parties N] [AMOUNT ...]\n"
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
  std::fputs(
      "--tax adds after each taxed value its amount including consumption tax; --withholding\n"
      "after each value a paying business withholds income tax from, that tax.\n"
      "claim-change takes a change from one amount to another as EARLIER → LATER (or ->).\n"
      "after-procedure takes AMOUNT or AMOUNT paid FEE: the fee actually paid for the earlier\n"
      "procedure, where it differs from the table's (waived, reduced).\n"
      "stamp takes --filing old|paper|online and --parties N: how the case is filed (old: first\n",
      to);
  const std::string law = IsoDate(kNewCourtFeeLaw);
  std::fprintf(to,
               "filed before %s; paper or online: under the 2026 law) and its defendants. With\n"
               "paper or online, from %s on, the suit's value is the total due (with its postage\n",
               law.c_str(), law.c_str());
  std::fputs(
      "part) and values without a confirmed figure read 未確認; without it the values are\n"
      "別表第一's and --explain gives the 2026 law's totals beside them.\n"
      "\n"
      "       ranvelo-calc [--no-header] [--csv] [--as-of YYYY-MM-DD] [--explain] notarial-will\n"
      "                    [--grave-keeper] [--revocation] [--travel] [--travel-hours N]\n"
      "                    [--copies N] [SHARES ...]\n"
      "A will's notarial fee as notaries charge it: SHARES (or each line) is every heir's and\n"
      "legatee's share joined by + (6,000,000 + 4,000,000). --grave-keeper: naming who keeps\n"
      "the family graves; --revocation: revoking an earlier will; --travel: the notary comes to\n",
      to);
  std::fprintf(
      to,
      "a hospital or a home (the shares' fees x %s); --travel-hours N: the notary's time away,\n"
      "for the daily allowance; --copies N: sheets of the copies handed out. Columns:",
      PlainDecimal(RoundToRaw(Money::Count(1) * kTravellingShare)).c_str());
  for (const std::string_view caption : kWillColumns) {
    std::fprintf(to, " %.*s%s", int(caption.size()), caption.data(),
                 caption == kWillColumns.back() ? "\n" : " /");
  }
  std::fputs(
      "\n"
      "       ranvelo-calc [--no-header] [--csv] [--as-of YYYY-MM-DD] [--explain] claim-value\n"
      "                    [--filing old|paper|online] [--parties N] [CASE ...]\n"
      "The value of a suit's claims (訴額) from its facts, and the stamps on it: CASE (or each\n"
      "line) is the suit's claims, joined by ; where they are added and by | where they share\n"
      "one economic interest (of those the largest counts). A claim is one of:\n",
      to);
  const std::string_view forms = ClaimForms();
  for (std::size_t at = 0; at < forms.size();) {
    const std::size_t end = std::min(forms.find('\n', at), forms.size());
    std::fprintf(to, "  %.*s\n", int(end - at), forms.data() + at);
    at = end + 1;
  }
  std::fputs(
      "Columns: the claims / the claim's value / the stamp values as stamp gives them\n"
      "for it; --explain adds each claim's rule, source and arithmetic.\n"
      "\n"
      "       ranvelo-calc [--no-header] [--csv] [--explain] filing [ID [COUNT]]\n"
      "       ranvelo-calc [--no-header] [--csv] [--explain] filing divorce-suit [N [DAMAGES]]\n"
      "                    [after-conciliation]\n"
      "The court fees paid by the filing, not by a claim's value. Without ID it lists every\n"
      "filing it knows: id / name / fee / unit / statute / how firm. With ID: the fee of COUNT\n"
      "units (1 when not given), its total last. divorce-suit takes the number of 附帯処分, an\n"
      "optional damages claim joined to it and, last, after-conciliation for a suit within two\n"
      "weeks of a failed family conciliation (its fee deducted). A fee without a confirmed\n"
      "figure reads 未確認.\n",
      to);
  // The calculators with a form of their own, each as its form says.
  for (const Calculator* c : FormCalculators()) {
    if (c->form->words == nullptr) continue;  // read from words of its own, above
    const FormDescription& form = c->form->description();
    std::fprintf(to,
                 "\n       ranvelo-calc [--no-header] [--csv] [--explain] %.*s [CASE ...]\n%.*s"
                 "Columns: the case",
                 int(c->name.size()), c->name.data(), int(form.words_usage.size()),
                 form.words_usage.data());
    for (const std::string_view caption : c->output_captions) {
      std::fprintf(to, " / %.*s", int(caption.size()), caption.data());
    }
    std::fputs("; --explain adds the working.\n", to);
  }
}

// Says why the output could not be written, and gives the exit status for it. A reader that
// stopped reading (`| head`) has what it wanted: no message for it.
int OutputFailed(int error, std::FILE* err) {
  if (error != EPIPE) {
    std::fprintf(err, "ranvelo-calc: cannot write the output: %s\n", std::strerror(error));
  }
  return kExitFileFailed;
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
  void Row(const Calculator& calculator, const CalculatorInput& input) {
    m_rows.Row(calculator, input, m_line);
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
  // A row of texts, each quoted as its column needs.
  void Cells(std::span<const std::string> cells) {
    m_rows.Cells(cells, m_line);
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

// Says on standard error why the text of `origin` was refused: `why`, or its length.
void Refuse(std::FILE* err, Origin origin, std::string_view text, std::string_view why,
            bool truncated) {
  bool cut = false;
  const std::string_view quoted = Quoted(text, cut);
  const std::string length = Cat("longer than ", std::to_string(kMaxLine), " bytes");
  if (truncated) why = length;
  std::fprintf(err, "ranvelo-calc: %s %zu: %.*s: \"%.*s%s\"\n", origin.what, origin.number,
               int(why.size()), why.data(), int(quoted.size()), quoted.data(),
               cut || truncated ? "..." : "");
}
void Refuse(std::FILE* err, Origin origin, std::string_view text, AmountError error,
            bool truncated) {
  Refuse(err, origin, text, Describe(error), truncated);
}

// Computes one amount text into one row; returns false when it was refused. A blank text
// gives an empty row and is no error.
bool Compute(const Calculator& calculator, Writer& writer, std::string_view text, Origin origin,
             bool truncated, std::FILE* err) {
  // A change from one amount to another: its calculator takes nothing else.
  if (calculator.input == InputKind::kChange && !truncated) {
    const ParsedAmounts change = ParseAmountChange(text);
    if (!change.error) {
      writer.Row(calculator, ChangeInput{change.amounts[0], change.amounts[1]});
      return true;
    }
    // Only a blank line is a blank row: "→5" lacks its earlier amount.
    if (*change.error == AmountError::kEmpty && TrimBlank(text).empty()) {
      writer.Blank();
      return true;
    }
    Refuse(err, origin, text, *change.error, false);
    writer.Refused(calculator, text);
    return false;
  }
  // A suit after another procedure may say the fee actually paid for it.
  if (calculator.input == InputKind::kAfterProcedure && !truncated &&
      text.find("paid") != std::string_view::npos) {
    const ParsedAmounts asked = ParseAmountPaid(text);
    if (!asked.error) {
      writer.Row(calculator, AfterProcedureInput{asked.amounts[0], asked.amounts.at(1)});
      return true;
    }
    Refuse(err, origin, text, *asked.error, false);
    writer.Refused(calculator, text);
    return false;
  }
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

// What is done with one line or argument: its text, where it came from, and whether it was
// cut at kMaxLine; false when it was refused.
using LineHandler = std::function<bool(std::string_view, Origin, bool)>;

// A will's notarial fee for one text of shares.
bool ComputeWill(const WillOptions& options, bool explain, CivilDate as_of, Writer& writer,
                 std::string_view text, Origin origin, bool truncated, std::FILE* err) {
  if (!truncated && TrimBlank(text).empty()) {
    writer.Blank();
    return true;
  }
  // The shares read by the will's form, as the dialog and the page read theirs.
  WillReading reading;
  if (!truncated) reading = ReadWillForm(WillFormFilled(text, options));
  std::vector<std::string> cells;
  if (!reading.will) {
    std::string why;
    for (const FieldRefusal& r : reading.refusals) why += r.said;
    Refuse(err, origin, text, why, truncated);
    cells.assign(kWillColumns.size() + (explain ? 1 : 0), std::string());
    cells[0] = truncated ? std::string(text) + "..." : std::string(text);
    writer.Cells(cells);
    return false;
  }
  // A will is a calculation as any other; its columns are its bill's parts.
  const Calculation calculation(
      WillCalculationRequest(reading.will->shares, reading.will->options, as_of));
  const WillBill& bill = *calculation.willBill();
  cells = {PlainInputText(calculation.request().input)};
  const auto parts = PartsOf(bill);
  const auto confirmed = ConfirmedPartsOf(bill);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    cells.push_back(confirmed[i] ? PlainDecimal(parts[i]) : std::string(kUnconfirmedCell));
  }
  if (explain) cells.push_back(calculation.workings().OneLine(0));
  writer.Cells(cells);
  return true;
}

// A case's claims: their value, and the stamps on it as the stamp calculator gives them; one
// calculation of the claim's value, as the dialog and the page make it.
bool ComputeClaims(const FilingOptions& filing, bool explain, CivilDate as_of, Writer& writer,
                   std::string_view text, Origin origin, bool truncated, std::FILE* err) {
  const Calculator& claims = CalculatorOf(CalculatorId::kClaimValue);
  const std::size_t columns = 1 + claims.output_captions.size() + (explain ? 1 : 0);
  if (!truncated && TrimBlank(text).empty()) {
    writer.Blank();
    return true;
  }
  const ParsedCase parsed = truncated ? ParsedCase{{}, "x"} : ParseClaimCase(text);
  std::optional<Calculation> calculation;
  if (parsed.error.empty()) {
    calculation.emplace(CalculationRequest(claims.id, ClaimInput{parsed.claims, filing}, as_of));
  }
  // A value the rules give no figure for: its working says why in place of the amount.
  if (!calculation || !calculation->value(0).confirmed) {
    const std::string why =
        calculation ? std::string(calculation->workings().formula(0)) : parsed.error;
    Refuse(err, origin, text, why, truncated);
    std::vector<std::string> cells(columns, std::string());
    cells[0] = truncated ? std::string(text) + "..." : std::string(TrimBlank(text));
    writer.Cells(cells);
    return false;
  }
  std::vector<std::string> cells = {std::string(TrimBlank(text))};
  for (std::size_t i = 0; i < calculation->count(); ++i) {
    const CalculatedValue v = calculation->value(i);
    cells.push_back(v.confirmed ? PlainDecimal(v.exact) : std::string(kUnconfirmedCell));
  }
  if (explain) {
    std::string row;
    calculation->workings().AppendRow(claims.output_captions, row);
    cells.push_back(std::move(row));
  }
  writer.Cells(cells);
  return true;
}

// A case of a calculator with a form of its own (a claim's interest): its words read into the
// form and the form read, as the dialog and the page read theirs, then computed.
bool ComputeFormCase(const Calculator& calculator, bool explain, CivilDate as_of, Writer& writer,
                     std::string_view text, Origin origin, bool truncated, std::FILE* err) {
  const std::size_t columns = 1 + calculator.output_captions.size() + (explain ? 1 : 0);
  if (!truncated && TrimBlank(text).empty()) {
    writer.Blank();
    return true;
  }
  std::string why;
  FormReading reading;
  if (!truncated) {
    if (const std::optional<FilledForm> form = calculator.form->words(text, why)) {
      reading = calculator.form->read(*form);
      for (const FieldRefusal& r : reading.refusals) why += r.said;
    }
  }
  if (!reading.input) {
    Refuse(err, origin, text, why, truncated);
    std::vector<std::string> cells(columns, std::string());
    cells[0] = truncated ? std::string(text) + "..." : std::string(TrimBlank(text));
    writer.Cells(cells);
    return false;
  }
  const Calculation calculation({calculator.id, *reading.input, as_of, explain});
  std::vector<std::string> cells = {std::string(TrimBlank(text))};
  for (std::size_t i = 0; i < calculation.count(); ++i) {
    const CalculatedValue v = calculation.value(i);
    cells.push_back(v.confirmed ? PlainDecimal(v.exact) : std::string(kUnconfirmedCell));
  }
  if (explain) cells.push_back(calculation.workings().OneLine(calculation.count() - 1));
  writer.Cells(cells);
  return true;
}

// ranvelo-calc filing: the list of flat-fee filings, or one filing's fee for a count.
int RunFilings(std::span<const std::string_view> words, Writer& writer, bool header, bool explain,
               CivilDate as_of, std::FILE* err) {
  if (words.empty()) {
    if (header)
      writer.Cells(std::vector<std::string>{"id", "申立て", "手数料", "単位", "根拠", "確度"});
    for (const FlatFiling& f : FlatFilings()) {
      writer.Cells(std::vector<std::string>{
          std::string(f.id), std::string(f.name),
          f.firmness == Firmness::kUnconfirmed ? std::string(kUnconfirmedCell)
                                               : PlainDecimal(f.fee),
          std::string(f.unit),
          f.provision.empty() ? std::string("民事訴訟費用等に関する法律")
                              : Cat("民事訴訟費用等に関する法律 ", f.provision),
          std::string(FirmnessText(f.firmness))});
    }
    // The divorce suit: the divorce's fee, and what each 附帯処分 adds.
    writer.Cells(std::vector<std::string>{
        std::string(kDivorceSuitId), std::string(kDivorceSuitName),
        PlainDecimal(DivorceSuit(0, {}).total),
        Cat("訴え（附帯処分1件ごとに ", PlainDecimal(DivorceSuit(1, {}).ancillary), " を加算）"),
        "民事訴訟費用等に関する法律 4条2項・3項", std::string(FirmnessText(Firmness::kConfirmed))});
    return kExitOk;
  }
  // One filing, or a divorce suit, read as a matter's form reads its line, and computed.
  std::string text;
  for (const std::string_view w : words) text += Cat(text.empty() ? "" : " ", w);
  std::string why;
  FilingsReading reading;
  const std::optional<FilledForm> form = FilingsWords(text, why);
  if (form) reading = ReadFilingsForm(*form);
  if (!reading.filings || reading.filings->lines.size() != 1) {
    for (const FieldRefusal& r : reading.refusals) why += Cat(why.empty() ? "" : " ", r.said);
    const bool amount = !reading.refusals.empty() && reading.refusals.front().field == "damages";
    std::fprintf(err, "ranvelo-calc: filing %s: %s\n", text.c_str(),
                 why.empty() ? "one filing expected" : why.c_str());
    return amount ? kExitBadAmount : kExitUsage;
  }
  const FilingLine line = reading.filings->lines.front();
  const Calculation calculation({CalculatorId::kFilings, *reading.filings, as_of, explain});
  const CalculatedValue total = calculation.value(0);
  const auto known = [&](Money x) {
    return total.confirmed ? PlainDecimal(x) : std::string(kUnconfirmedCell);
  };
  std::vector<std::string> cells;
  if (line.filing == nullptr) {
    if (header) {
      cells = {"id",
               "附帯処分",
               "損害賠償",
               "離婚または損害賠償",
               "附帯処分の手数料",
               "調停の手数料の控除",
               "合計"};
      if (explain) cells.emplace_back("計算");
      writer.Cells(cells);
    }
    // The parts of the total, as the divorce suit's rule adds them.
    const DivorceSuitFee fee = DivorceSuit(line.count, line.damages, line.after_conciliation);
    cells = {std::string(kDivorceSuitId),
             std::to_string(line.count),
             line.damages ? PlainDecimal(*line.damages) : std::string(),
             known(fee.divorce_or_damages),
             known(fee.ancillary),
             known(fee.deducted),
             known(total.exact)};
  } else {
    if (header) {
      cells = {"id", "申立て", "単位", "数", "手数料", "合計"};
      if (explain) cells.emplace_back("計算");
      writer.Cells(cells);
    }
    cells = {std::string(line.filing->id),   std::string(line.filing->name),
             std::string(line.filing->unit), std::to_string(line.count),
             known(line.filing->fee),        known(total.exact)};
  }
  if (explain) cells.push_back(calculation.workings().OneLine(0));
  writer.Cells(cells);
  return kExitOk;
}

// Reads `in` line by line with a fixed buffer; CR LF and LF both end a line. A read that fails
// leaves its errno in `read_error`.
bool ComputeStream(const LineHandler& handle, Writer& writer, std::FILE* in, int& read_error) {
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
    all_good &= handle(text, Origin{"line", line_number}, truncated);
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
  // A read that failed (a folder, a closed descriptor) ends the input: what was read counts.
  if (std::ferror(in)) read_error = errno != 0 ? errno : EIO;
  if (!line.empty() || truncated) finish_line();
  return all_good;
}

// Says why the input could not be read (a folder, a closed or failing descriptor).
int InputFailed(int error, std::FILE* err) {
  std::fprintf(err, "ranvelo-calc: cannot read the input: %s\n", std::strerror(error));
  return kExitFileFailed;
}

}  // namespace

int RunBatch(std::span<const std::string_view> args, std::FILE* in, std::FILE* out,
             std::FILE* err) {
  bool header = true;
  RowWriter::Options options;
  std::optional<CivilDate> as_of;
  const Calculator* calculator = nullptr;
  std::vector<std::string_view> amounts;
  bool will = false;
  bool claims = false;                 // claim-value: a case's claims
  bool filings = false;                // filing: the flat-fee filings
  const Calculator* formed = nullptr;  // a calculator with a form of its own: its cases
  bool will_options = false;           // given, which only a will takes
  bool filing_options = false;         // given, which only the stamp calculator takes
  WillOptions will_asked;
  // A count after an option: a whole number from `least` to `most`.
  const auto count_after = [&](std::size_t& i, std::string_view option, int& to, int least,
                               int most) {
    const std::string_view text = i + 1 < args.size() ? args[++i] : std::string_view();
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < least ||
        value > most) {
      std::fprintf(err, "ranvelo-calc: %.*s wants a whole number from %d to %d, not \"%.*s\"\n",
                   int(option.size()), option.data(), least, most, int(text.size()), text.data());
      return false;
    }
    to = value;
    return true;
  };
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
    } else if (arg == "--withholding") {
      options.withholding = true;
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
    } else if (arg == "--filing") {
      const std::string_view way = i + 1 < args.size() ? args[++i] : std::string_view();
      const std::optional<Filing> filing = way.empty() ? std::nullopt : FilingNamed(way);
      if (filing) {
        options.filing.filing = *filing;
      } else {
        std::fprintf(err, "ranvelo-calc: --filing wants old, paper or online, not \"%.*s\"\n",
                     int(way.size()), way.data());
        return kExitUsage;
      }
      filing_options = true;
    } else if (arg == "--parties") {
      filing_options = true;
      if (!count_after(i, arg, options.filing.parties, 1, kMaxParties)) return kExitUsage;
    } else if (arg == "--grave-keeper") {
      will_asked.names_grave_keeper = will_options = true;
    } else if (arg == "--revocation") {
      will_asked.revokes_earlier_will = will_options = true;
    } else if (arg == "--travel") {
      will_asked.notary_travels = will_options = true;
    } else if (arg == "--travel-hours") {
      will_options = true;
      if (!count_after(i, arg, will_asked.travel_hours, 0, kMaxTravelHours)) return kExitUsage;
    } else if (arg == "--copies") {
      will_options = true;
      if (!count_after(i, arg, will_asked.copy_sheets, 0, kMaxCopySheets)) return kExitUsage;
    } else if (arg.starts_with("--")) {
      std::fprintf(err, "ranvelo-calc: unknown option %.*s\n", int(arg.size()), arg.data());
      PrintUsage(err);
      return kExitUsage;
    } else if (calculator == nullptr && !will && !claims && !filings && formed == nullptr &&
               arg == "notarial-will") {
      will = true;
    } else if (calculator == nullptr && !will && !claims && !filings && formed == nullptr &&
               arg == "claim-value") {
      claims = true;
    } else if (calculator == nullptr && !will && !claims && !filings && formed == nullptr &&
               arg == "filing") {
      filings = true;
    } else if (calculator == nullptr && !will && !claims && !filings && formed == nullptr &&
               FindFormCalculator(arg) != nullptr) {
      formed = FindFormCalculator(arg);
    } else if (calculator == nullptr && !will && !claims && !filings && formed == nullptr) {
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
  if (calculator == nullptr && !will && !claims && !filings && formed == nullptr) {
    PrintUsage(err);
    return kExitUsage;
  }
  if (will_options && !will) {
    std::fputs(
        "ranvelo-calc: --grave-keeper, --revocation, --travel, --travel-hours and --copies "
        "are for notarial-will\n",
        err);
    return kExitUsage;
  }

  if (will_asked.travel_hours > 0 && !will_asked.notary_travels) {
    std::fputs(
        "ranvelo-calc: --travel-hours is the allowance of a notary who travels: give "
        "--travel too\n",
        err);
    return kExitUsage;
  }

  // Only a suit's stamps are filed on paper or online and against defendants: the stamp table
  // and a suit's value from its claims.
  const bool takes_filing =
      claims || (calculator != nullptr && calculator->input == InputKind::kStamp);
  if (filing_options && !takes_filing) {
    std::fputs("ranvelo-calc: --filing and --parties are for stamp and claim-value\n", err);
    return kExitUsage;
  }

  const CivilDate date = as_of.value_or(TodayInJapan());
  if (calculator != nullptr) {
    // Said once, before any row: the date is every row's.
    const Calculation probe({IdOf(*calculator), calculator->InputOf(Money()), date, false});
    if (probe.beforeKnownTables()) {
      std::fprintf(err,
                   "ranvelo-calc: note: %s is before the earliest table the program knows for "
                   "%.*s (from %s); that table's amounts are used, which may differ from those "
                   "in force on that day\n",
                   IsoDate(date).c_str(), int(calculator->name.size()), calculator->name.data(),
                   IsoDate(*calculator->known_from).c_str());
    }
  }
  Writer writer(out, options, date);
  if (filings) {
    const int status = RunFilings(amounts, writer, header, options.explain, date, err);
    if (!writer.Finish()) return OutputFailed(writer.failure(), err);
    return status;
  }
  LineHandler handle;
  if (formed != nullptr) {
    if (header) {
      std::vector<std::string> cells = {"事件"};
      cells.insert(cells.end(), formed->output_captions.begin(), formed->output_captions.end());
      if (options.explain) cells.emplace_back("計算");
      writer.Cells(cells);
    }
    handle = [&](std::string_view text, Origin origin, bool truncated) {
      return ComputeFormCase(*formed, options.explain, date, writer, text, origin, truncated, err);
    };
  } else if (claims) {
    if (header) {
      const Calculator& value = CalculatorOf(CalculatorId::kClaimValue);
      std::vector<std::string> cells = {"請求"};
      cells.insert(cells.end(), value.output_captions.begin(), value.output_captions.end());
      if (options.explain) cells.emplace_back("計算");
      writer.Cells(cells);
    }
    handle = [&](std::string_view text, Origin origin, bool truncated) {
      return ComputeClaims(options.filing, options.explain, date, writer, text, origin, truncated,
                           err);
    };
  } else if (will) {
    if (header) {
      std::vector<std::string> cells(kWillColumns.begin(), kWillColumns.end());
      if (options.explain) cells.emplace_back("計算");
      writer.Cells(cells);
    }
    handle = [&](std::string_view text, Origin origin, bool truncated) {
      return ComputeWill(will_asked, options.explain, date, writer, text, origin, truncated, err);
    };
  } else {
    if (header) writer.Header(*calculator);
    handle = [&](std::string_view text, Origin origin, bool truncated) {
      return Compute(*calculator, writer, text, origin, truncated, err);
    };
  }
  bool all_good = true;
  int read_error = 0;
  if (amounts.empty()) {
    all_good = ComputeStream(handle, writer, in, read_error);
  } else {
    for (std::size_t i = 0; i < amounts.size() && writer.failure() == 0; ++i) {
      all_good &= handle(amounts[i], Origin{"argument", i + 1}, false);
    }
  }
  if (!writer.Finish()) return OutputFailed(writer.failure(), err);
  if (read_error != 0) return InputFailed(read_error, err);
  return all_good ? kExitOk : kExitBadAmount;
}

}  // namespace ranvelo
