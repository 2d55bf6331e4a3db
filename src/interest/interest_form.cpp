/*
 * Describes the interest form and reads it, either from filled fields or from one line of words.
 * InterestWords splits such a line into a FilledForm and checks its shape, leaving dates, amounts
 * and rates as text. ReadInterestForm turns a FilledForm into an InterestCase, gathers refusals on
 * the way, and hands out the case when there are none. Row fields are filled and read by position,
 * so the order of the field arrays is part of the logic.
 */
#include "interest/interest_form.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "interest/interest_calculator.h"
#include "text/cat.h"
#include "text/text.h"

namespace ranvelo {
namespace {

// ReadInterestForm takes choice 1 as the 365-day count. The words have to match DayCount::word,
// which InterestWordsText writes out.
constexpr std::array kMethodChoices = {
    FieldChoice{"courts", "裁判所の計算方法"},
    FieldChoice{"365", "1年を365日（契約）"},
};
// The positions count here too: choice 1 is read as the commercial rate, the other as the civil
// one.
constexpr std::array kRateChoices = {
    FieldChoice{"statutory", "法定利率"},
    FieldChoice{"commercial", "商事法定利率"},
};

// Read as own[0], own[1] and own[2], so a new field belongs at the end or the indices must follow.
constexpr std::array kFields = {
    FormField{
        .name = "principal", .caption = "元本", .kind = FieldKind::kAmount, .hint = "1,000,000"},
    FormField{.name = "costs",
              .caption = "先に充当する費用",
              .kind = FieldKind::kAmount,
              .when_empty = "なし",
              .hint = "執行費用など（支払はまずこれに充当）"},
    FormField{.name = "method",
              .caption = "日数の数え方",
              .kind = FieldKind::kChoice,
              .when_empty = "裁判所の計算方法",
              .choices = kMethodChoices},
};
// Read as v[0], v[1] and v[2]; InterestWords builds its period rows in the same order.
constexpr std::array kPeriodFields = {
    FormField{.name = "from",
              .caption = "起算日",
              .kind = FieldKind::kDate,
              .when_empty = "前の期間の翌日",
              .hint = "2024-04-01",
              .from_row_before = true},
    FormField{.name = "to", .caption = "終期", .kind = FieldKind::kDate, .hint = "2026-12-17"},
    FormField{.name = "rate",
              .caption = "利率",
              .kind = FieldKind::kRate,
              .hint = "3% または 法定利率",
              .choices = kRateChoices},
};
// The day comes first here, although the line of words names the amount first; InterestWords swaps
// them.
constexpr std::array kPaymentFields = {
    FormField{.name = "day", .caption = "支払日", .kind = FieldKind::kDate, .hint = "2025-03-31"},
    FormField{.name = "amount", .caption = "支払額", .kind = FieldKind::kAmount, .hint = "300,000"},
};
// ReadInterestForm takes the periods from index 0 and the payments from index 1.
constexpr std::array kRows = {
    FormRows{"periods", "期間", kPeriodFields, 1, kMaxInterestPeriods, "期間を追加", "除く"},
    FormRows{"payments", "支払", kPaymentFields, 0, kMaxInterestPayments, "支払を追加", "除く"},
};
constexpr FormDescription kForm{
    "interest", "利息・遅延損害金の計算", kFields, kRows,
    "A claim's interest and late-payment damages to a day, as the courts count them: each\n"
    "stretch's whole years at the annual rate, then its days over 365 (366 in a leap year),\n"
    "the parts added exactly and cut to the yen once. CASE (or each line) is\n"
    "  PRINCIPAL from DAY to DAY at RATE[, [from DAY] to DAY at RATE]...\n"
    "  [; paid AMOUNT on DAY]... [; costs AMOUNT] [; method courts|365]\n"
    "DAY as 2024-04-01; RATE per year as 5% or 14.6%, or statutory or commercial for the\n"
    "statutory rate of the period's first day. A period without from starts the day after\n"
    "the one before; payments pay the costs, then the interest, then the principal.\n"};

// A row's texts by field, empty where the row is short.
std::string_view TextOf(const std::vector<std::string>& row, std::size_t i) {
  return i < row.size() ? std::string_view(row[i]) : std::string_view();
}

using WordIt = std::vector<std::string_view>::const_iterator;
// Puts single spaces between the words, whatever spacing the text had.
std::string Joined(WordIt begin, WordIt end) {
  std::string out;
  for (WordIt w = begin; w != end; ++w) out += Cat(out.empty() ? "" : " ", *w);
  return out;
}
std::string Joined(const std::vector<std::string_view>& words) {
  return Joined(words.begin(), words.end());
}

}  // namespace

const FormDescription& InterestForm() {
  return kForm;
}

// Reading goes on after a refusal, so one pass can report problems in several fields and rows. The
// case c may be half filled until then and is not handed out unless the list of refusals is empty.
InterestReading ReadInterestForm(const FilledForm& form) {
  InterestReading out;
  InterestCase c;
  const auto refuse = [&](std::string_view rows, int row, std::string_view field,
                          std::string said) {
    out.refusals.push_back({rows, row, field, std::move(said)});
  };
  std::string why;
  const std::vector<std::optional<FormValue>> own = ReadFormFields(kForm, form, out.refusals);
  if (own[0]) c.principal = own[0]->amount;
  if (own[1]) c.costs = own[1]->empty ? Money() : own[1]->amount;
  // With no choice made, the case keeps its default, the courts' method.
  if (own[2] && own[2]->choice)
    c.count = *own[2]->choice == 1 ? &Fixed365DayCount() : &CourtsDayCount();

  const FormRows& periods = kRows[0];
  const auto& period_rows = form.Rows(periods.name);
  if (period_rows.empty()) refuse(periods.name, -1, {}, "期間を1つ以上入力してください。");
  // Too many rows are refused once for the whole group, with row -1; the loop below then stops at
  // the limit.
  if (period_rows.size() > std::size_t(periods.most)) {
    refuse(periods.name, -1, {}, Cat("期間は", Decimal(periods.most), "までにしてください。"));
  }
  std::optional<CivilDate> last_to;  // of the row before, where it was read
  for (std::size_t r = 0; r < period_rows.size() && r < std::size_t(periods.most); ++r) {
    const int row = static_cast<int>(r);
    std::optional<FormValue> v[3];
    for (std::size_t i = 0; i < kPeriodFields.size(); ++i) {
      const FormField& f = kPeriodFields[i];
      why.clear();
      const std::string caption = RowFieldCaption(periods, row, f);
      v[i] = ReadField(f, TextOf(period_rows[r], i), caption, why);
      if (!v[i]) refuse(periods.name, row, f.name, why);
    }
    InterestPeriod p;
    bool read = v[0] && v[1] && v[2];
    if (v[0] && v[0]->empty) {
      // If the row before ended 2025-01-31, an empty start becomes 2025-02-01. Where that row's
      // end could not be read, this row is dropped without a refusal of its own, since the end
      // already has one.
      if (r == 0 || !last_to) {
        if (r == 0) {
          refuse(periods.name, row, "from",
                 Cat(RowFieldCaption(periods, row, kPeriodFields[0]), "を入力してください。"));
        }
        read = false;
      } else {
        v[0]->date = DayAfter(*last_to);
      }
    }
    if (read) {
      p.from = v[0]->date;
      p.to = v[1]->date;
      // Equal days pass, as a period of one day.
      if (p.to < p.from) {
        refuse(periods.name, row, "to",
               Cat(RowFieldCaption(periods, row, kPeriodFields[1]), "は起算日（",
                   JapaneseDate(p.from), "）以後の日にしてください。"));
        read = false;
      } else if (last_to && !(*last_to < p.from)) {
        // The start must be strictly later: the end day is itself counted, so starting on it would
        // charge that day twice. ComputeInterest relies on this for its walk.
        refuse(periods.name, row, "from",
               Cat(RowFieldCaption(periods, row, kPeriodFields[0]), "は前の期間の終期（",
                   JapaneseDate(*last_to), "）より後の日にしてください。"));
        read = false;
      }
    }
    // Looked up after an empty start has been filled in, because the rate is that of the period's
    // first day. It then holds for the whole period, however long.
    if (read && v[2]->choice) {
      const StatutoryKind kind =
          *v[2]->choice == 1 ? StatutoryKind::kCommercial : StatutoryKind::kCivil;
      const std::optional<StatutoryRate> statutory = StatutoryRateOn(p.from, kind);
      if (!statutory) {
        refuse(periods.name, row, "rate", UnknownStatutoryRate(p.from));
        read = false;
      } else {
        p.source = kind == StatutoryKind::kCivil ? RateSource::kStatutory : RateSource::kCommercial;
        p.rate = statutory->rate;
        p.rate_said = statutory->said;
      }
    } else if (read) {
      p.rate = v[2]->rate;
    }
    // Set even when this row was refused for something else, so the next row can still be checked
    // against its end.
    last_to = v[1] ? std::optional<CivilDate>(v[1]->date) : std::nullopt;
    if (read) c.periods.push_back(p);
  }

  const FormRows& payments = kRows[1];
  const auto& payment_rows = form.Rows(payments.name);
  if (payment_rows.size() > std::size_t(payments.most)) {
    refuse(payments.name, -1, {}, Cat("支払は", Decimal(payments.most), "件までにしてください。"));
  }
  for (std::size_t r = 0; r < payment_rows.size() && r < std::size_t(payments.most); ++r) {
    const int row = static_cast<int>(r);
    std::optional<FormValue> v[2];
    for (std::size_t i = 0; i < kPaymentFields.size(); ++i) {
      const FormField& f = kPaymentFields[i];
      why.clear();
      v[i] = ReadField(f, TextOf(payment_rows[r], i), RowFieldCaption(payments, row, f), why);
      if (!v[i]) refuse(payments.name, row, f.name, why);
    }
    if (v[1] && v[1]->amount == Money()) {
      refuse(payments.name, row, "amount",
             Cat(RowFieldCaption(payments, row, kPaymentFields[1]), "は0より大きくしてください。"));
      continue;
    }
    if (v[0] && v[1]) c.payments.push_back({v[0]->date, v[1]->amount});
  }
  // ComputeInterest needs the payments by day, while the form may list them in any order. The
  // stable sort leaves payments of one day in the order they were entered.
  std::stable_sort(
      c.payments.begin(), c.payments.end(),
      [](const InterestPayment& a, const InterestPayment& b) { return a.day < b.day; });
  if (!out.refusals.empty()) return out;
  // Computed and written out once here, so that no front end meets a figure beyond range later.
  try {
    // Both results are thrown away; what matters is whether the arithmetic overflows.
    InterestWorkings(c, ComputeInterest(c));
  } catch (const std::overflow_error&) {
    // An empty group name and row -1 point to one of the form's own fields, here the principal.
    refuse({}, -1, "principal", "元本と期間が大きすぎて、利息が計算できる範囲を超えます。");
    return out;
  }
  out.interest = std::move(c);
  return out;
}

// "1000000 from 2016-02-01 to 2025-01-31 at 5%; paid 300000 on 2025-03-31" gives the principal
// "1000000", the period row "2016-02-01", "2025-01-31", "5%" and the payment row "2025-03-31",
// "300000". On failure the result is empty and refusal names the part, counted from 1.
std::optional<FilledForm> InterestWords(std::string_view text, std::string& refusal) {
  FilledForm form;
  std::vector<std::vector<std::string>> periods;
  std::vector<std::vector<std::string>> payments;
  std::size_t part = 0;
  std::size_t at = 0;
  bool first = true;
  constexpr std::string_view kPeriodForm = "[from YYYY-MM-DD] to YYYY-MM-DD at RATE";
  // With <= an empty text still goes round once and is refused for its missing principal. A
  // closing semicolon yields one more, empty segment, which is skipped further down.
  while (at <= text.size()) {
    std::size_t end = text.find(';', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view segment = text.substr(at, end - at);
    at = end + 1;
    ++part;
    const std::vector<std::string_view> words = SplitWords(segment);
    // Returns nullopt itself, so that a check can set the refusal and leave in one statement.
    const auto refuse = [&](std::string_view expected) {
      refusal = Cat("part ", Decimal(part), " \"", Joined(words), "\": expected ", expected);
      return std::nullopt;
    };
    if (first) {
      first = false;
      const auto from = std::find(words.begin(), words.end(), "from");
      if (from == words.begin() || from == words.end()) {
        return refuse("PRINCIPAL from YYYY-MM-DD to YYYY-MM-DD at RATE");
      }
      // Commas are looked for from the word "from" onwards, so a principal written 1,000,000 is
      // not split.
      form.Set("principal", Joined(words.begin(), from));
      // The periods after the principal, each ending at a comma.
      std::string rest = Joined(from, words.end());
      std::size_t p = 0, n = 0;
      while (p <= rest.size()) {
        std::size_t comma = rest.find(',', p);
        if (comma == std::string::npos) comma = rest.size();
        const std::vector<std::string_view> w =
            SplitWords(std::string_view(rest).substr(p, comma - p));
        p = comma + 1;
        ++n;
        std::size_t i = 0;
        std::string from_text;
        if (i < w.size() && w[i] == "from") {
          if (i + 1 >= w.size()) return refuse(kPeriodForm);
          from_text = std::string(w[i + 1]);
          i += 2;
        } else if (n == 1) {
          return refuse(kPeriodForm);
        }
        // Four words are needed at least: "to", the day, "at" and one word of rate. The empty
        // period after a trailing comma fails here, unlike the empty segment after a semicolon.
        if (i + 4 > w.size() || w[i] != "to" || w[i + 2] != "at") {
          refusal = Cat("part ", Decimal(part), ", period ", Decimal(n), " \"", Joined(w),
                        "\": expected ", kPeriodForm);
          return std::nullopt;
        }
        // An empty from_text is what makes ReadInterestForm start the period on the day after the
        // one before. The rate may be several words.
        periods.push_back({from_text, std::string(w[i + 1]), Joined(w.begin() + i + 3, w.end())});
      }
      continue;
    }
    if (words.empty()) continue;
    if (words[0] == "paid") {
      const auto on = std::find(words.begin(), words.end(), "on");
      // Refuses a missing amount, a missing "on" and a missing day, so both ranges joined below
      // hold at least one word.
      if (on == words.begin() + 1 || on == words.end() || on + 1 == words.end()) {
        return refuse("paid AMOUNT on YYYY-MM-DD");
      }
      payments.push_back({Joined(on + 1, words.end()), Joined(words.begin() + 1, on)});
    } else if (words[0] == "costs" && words.size() > 1) {
      form.Set("costs", Joined(words.begin() + 1, words.end()));
    } else if (words[0] == "method" && words.size() == 2) {
      // The word is passed on as it stands and not compared with the choices here.
      form.Set("method", std::string(words[1]));
    } else {
      return refuse("paid AMOUNT on YYYY-MM-DD, costs AMOUNT or method courts|365");
    }
  }
  form.RowsOf("periods") = std::move(periods);
  form.RowsOf("payments") = std::move(payments);
  return form;
}

// Joined with nothing between, which suits the sentences worded in ReadInterestForm, as they end
// in 。. No refusals give an empty text.
std::string RefusalsText(const std::vector<FieldRefusal>& refusals) {
  std::string out;
  for (const FieldRefusal& r : refusals) out += r.said;
  return out;
}

}  // namespace ranvelo
