// What the web page asks of the core, as C functions that take and give UTF-8 text: the
// calculators, a calculation with its workings, and tables over a range of amounts. Every
// number is computed and written here; the page only shows the text.
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "calculation/calculation.h"
#include "calendar/clock.h"
#include "claim/claim_form.h"
#include "fees/calculators.h"
#include "fees/edition.h"
#include "fees/working.h"
#include "money/grouped_text.h"
#include "money/money_text.h"
#include "statement/statement.h"
#include "table/row_writer.h"
#include "text/cat.h"
#include "text/text.h"
#include "web/json_writer.h"

namespace ranvelo {
namespace {

// The answer of the last call, valid until the next one (the page copies it at once).
std::string& Answer() {
  static std::string answer;
  return answer;
}

const char* Give(std::string text) {
  Answer() = std::move(text);
  return Answer().c_str();
}

// {"raw": "691355000", "plain": "69135.5", "yen": "69,135.5円"}: exact for scripts (ten-
// thousandths of a yen, a plain decimal) and for people.
void AmountMembers(JsonWriter& json, Money x) {
  json.Member("raw", Decimal(x.raw())).Member("plain", PlainDecimal(x));
  json.Member("yen", YenText(x));
}

// What stands in place of a value with no figure: what its working says there.
std::string UnconfirmedSaid(const CalculatorWorkings& workings, std::size_t i) {
  return i < workings.count() ? std::string(workings.formula(i)) : std::string(kUnconfirmedCell);
}

// Why a request cannot be answered: the field to change and what to tell the user.
struct RequestFailure {
  std::string field;
  std::string message;
};

const char* Failure(RequestFailure failure) {
  JsonWriter json;
  json.BeginObject().Key("ok").Bool(false).Member("field", failure.field);
  json.Member("message", failure.message).EndObject();
  return Give(json.text());
}

// The calculator and reference date asked for; or why they cannot be read.
struct Request {
  const Calculator* calculator = nullptr;
  CivilDate as_of;
  FilingOptions filing{};  // the stamp calculator's
  std::optional<RequestFailure> failure;
};

// How a case is filed, as the page names it ("", "old", "paper", "online"), and its
// defendants; into the request, or why not.
// Why a count typed or linked is refused: its range from the core's own limits.
std::string CountMessage(std::string_view what, int least, int most) {
  return Cat(what, "は", Decimal(least), "から", Decimal(most),
             "までの整数（半角数字）で入力してください。");
}

// A count field's text: empty is `empty`; anything else must be a whole number in range.
std::optional<int> ReadCount(const char* text, int empty, int least, int most) {
  const std::string_view t = text ? text : "";
  if (TrimBlank(t).empty()) return empty;
  return ParseCount(t, least, most);
}

void ReadFiling(const char* filing, const char* parties, Request& request) {
  const std::optional<Filing> way = FilingNamed(filing ? filing : "");
  if (!way) {
    request.failure = RequestFailure{"filing", "申立ての方法が分かりません。"};
    return;
  }
  request.filing.filing = *way;
  const std::optional<int> count = ReadCount(parties, 1, 1, kMaxParties);
  if (!count) {
    request.failure = RequestFailure{"parties", CountMessage("被告・相手方の数", 1, kMaxParties)};
    return;
  }
  request.filing.parties = *count;
}

// The amount a request gives: one, or for a change's calculator "EARLIER → LATER"; or why it
// is none.
struct AskedAmount {
  Money amount;
  std::optional<Money> earlier;
  std::optional<AmountError> error;
  std::optional<Money> paid;  // a suit after another procedure: the fee actually paid
};

AskedAmount ReadAmount(const Calculator& calculator, const char* text) {
  const std::string_view t = text ? text : "";
  if (calculator.input == InputKind::kChange) {
    const ParsedAmounts change = ParseAmountChange(t);
    if (change.error) return {Money(), std::nullopt, change.error, std::nullopt};
    return {change.amounts[1], change.amounts[0], std::nullopt, std::nullopt};
  }
  if (calculator.input == InputKind::kAfterProcedure) {
    const ParsedAmounts asked = ParseAmountPaid(t);
    if (asked.error) return {Money(), std::nullopt, asked.error, std::nullopt};
    return {asked.amounts[0], std::nullopt, std::nullopt,
            asked.amounts.size() > 1 ? std::optional(asked.amounts[1]) : std::nullopt};
  }
  const ParsedAmount parsed = ParseAmount(t);
  if (!parsed.amount) return {Money(), std::nullopt, parsed.error, std::nullopt};
  return {*parsed.amount, std::nullopt, std::nullopt, std::nullopt};
}

// The calculation a request asks for: the calculator's kind of input of what was asked.
CalculationRequest CalculationOf(const Request& request, const AskedAmount& amount) {
  const Calculator& c = *request.calculator;
  CalculatorInput input = c.InputOf(amount.amount);
  if (c.input == InputKind::kStamp) input = StampInput{amount.amount, request.filing};
  if (amount.earlier) input = ChangeInput{*amount.earlier, amount.amount};
  if (c.input == InputKind::kAfterProcedure)
    input = AfterProcedureInput{amount.amount, amount.paid};
  return {c.id, std::move(input), request.as_of};
}

// The reference date asked for: today in Japan when empty; into the request, or why not.
void ReadDate(const char* as_of, Request& request) {
  const std::string_view date = as_of ? as_of : "";
  const std::optional<CivilDate> parsed =
      date.empty() ? std::optional(TodayInJapan()) : ParseIsoDate(date);
  if (!parsed) {
    request.failure = RequestFailure{
        "as-of", "基準日は年-月-日（例：2026-04-01）の実在する日付で入力してください。"};
    return;
  }
  request.as_of = *parsed;
}

Request Read(const char* kind, const char* as_of) {
  Request request;
  request.calculator = FindCalculator(kind ? kind : "");
  if (request.calculator == nullptr) {
    request.failure = RequestFailure{"kind", "計算の種類が分かりません。"};
    return request;
  }
  ReadDate(as_of, request);
  return request;
}

// The way of filing as the page says it beside the values: what they were computed for, and
// that a new-law way of filing changes nothing before the law applies; "" when none was said.
std::string FiledText(const FilingOptions& filed, CivilDate as_of) {
  if (filed.filing == Filing::kUnstated) return {};
  return Cat(TitleOf(filed.filing), "（被告・相手方 ", Decimal(filed.parties), "人）",
             filed.filing != Filing::kOldLaw && !NewLawTotals(filed, as_of)
                 ? Cat("：基準日が新法の施行（", JapaneseDate(kNewCourtFeeLaw),
                       "）より前のため、旧法の事件の額")
                 : std::string());
}

// The statement of one calculation as the page prints it: made today in Japan, its time now,
// with the addressee and subject the user gave.
std::string StatementOfOne(const Calculation& calculation, const char* addressee,
                           const char* subject, bool withholding) {
  Statement statement;
  statement.Add({TimeOfDayInJapan(), calculation});
  const StatementOptions options{TodayInJapan(), subject ? subject : "", addressee ? addressee : "",
                                 withholding};
  return statement.Text(options);
}

const char* Calculate(const char* kind, const char* amount_text, const char* as_of,
                      const char* filing, const char* parties) {
  Request request = Read(kind, as_of);
  if (!request.failure) ReadFiling(filing, parties, request);
  if (request.failure) return Failure(*request.failure);
  const AskedAmount asked = ReadAmount(*request.calculator, amount_text);
  if (asked.error) return Failure({"amount", std::string(DescribeInJapanese(*asked.error))});
  const Calculation calculation(CalculationOf(request, asked));
  const Calculator& calculator = calculation.calculator();
  const CalculatorWorkings& workings = calculation.workings();

  JsonWriter json;
  json.BeginObject().Key("ok").Bool(true).Member("kind", calculator.name);
  // The way of filing as asked, for the page's link ("" when none or another calculator).
  const auto* stamp = std::get_if<StampInput>(&calculation.request().input);
  const FilingOptions filed = stamp ? stamp->filing : FilingOptions{};
  json.Member("filing", NameOf(filed.filing));
  json.Member("parties", Decimal(filed.parties));
  json.Member("filed", FiledText(filed, request.as_of));
  json.Member("title", TitleOf(calculator)).Member("input", calculator.input_caption);
  json.Key("amount").BeginObject();
  if (asked.earlier || asked.paid) {
    // A change, or a fee actually paid: both amounts, as the link and the summary write them.
    json.Member("raw", Decimal(asked.amount.raw()));
    json.Member("plain", PlainInputText(calculation.request().input));
    json.Member("yen", calculation.inputText());
  } else {
    AmountMembers(json, asked.amount);
  }
  json.EndObject();
  json.Member("asOf", IsoDate(request.as_of)).Member("asOfText", JapaneseDate(request.as_of));
  // What the reader must know of the date: before the earliest edition the program knows,
  // before consumption tax.
  json.Key("notes").BeginArray();
  for (const std::string& note : calculation.dateNotes()) json.String(note);
  json.EndArray();
  json.Key("bases").BeginArray();
  for (const std::string_view basis : calculation.bases()) json.String(basis);
  json.EndArray();
  // The workings as the statement writes them: what values share said once, each value with
  // its own steps and formula.
  Statement statement;
  statement.Add({TimeOfDayInJapan(), calculation});
  json.Member("working", statement.EntryBody(0, {TodayInJapan(), "", "", false}));
  json.Key("values").BeginArray();
  for (std::size_t i = 0; i < calculation.count(); ++i) {
    const CalculatedValue v = calculation.value(i);
    json.BeginObject().Member("caption", v.caption);
    json.Key("applies").Bool(v.applies).Key("confirmed").Bool(v.confirmed);
    // As the windows' fields show it: whole yen; or, with no figure, what the working says in
    // its place (the 2026 law's open amounts, a table not known for the day).
    if (v.confirmed) {
      AmountMembers(json, v.exact);
      json.Member("shown", YenText(v.shown));
    } else {
      json.Member("raw", "").Member("plain", "").Member("yen", std::string(kUnconfirmedCell));
      json.Member("shown", UnconfirmedSaid(workings, i));
    }
    json.Member("working", i < workings.count() ? workings.Text(i) : std::string());
    json.Member("formula", i < workings.count() ? workings.FormulaText(i) : std::string());
    if (v.taxed) {
      const TaxedAmount& taxed = *v.taxed;
      json.Key("tax").BeginObject().Key("none").Bool(taxed.rate.num == 0);
      json.Member("rate", RateText(taxed.rate));
      json.Member("shown", YenText(taxed.shown)).Member("tax", YenText(taxed.tax));
      json.Member("text", TaxText(taxed, TaxWording::kBrief));
      json.Key("included").BeginObject();
      AmountMembers(json, taxed.included);
      json.EndObject().EndObject();
    }
    json.EndObject();
  }
  json.EndArray().EndObject();
  return Give(json.text());
}

// The statement of one calculation, to print: the head with the addressee and subject, the
// calculation with withholding where asked.
const char* StatementOf(const char* kind, const char* amount_text, const char* as_of,
                        const char* filing, const char* parties, const char* addressee,
                        const char* subject, bool withholding) {
  Request request = Read(kind, as_of);
  if (!request.failure) ReadFiling(filing, parties, request);
  if (request.failure) return Failure(*request.failure);
  const AskedAmount asked = ReadAmount(*request.calculator, amount_text);
  if (asked.error) return Failure({"amount", std::string(DescribeInJapanese(*asked.error))});
  JsonWriter json;
  json.BeginObject().Key("ok").Bool(true);
  json.Member("text", StatementOfOne(Calculation(CalculationOf(request, asked)), addressee, subject,
                                     withholding));
  json.EndObject();
  return Give(json.text());
}

// A table runs at most this many rows: what a page shows and prints at once.
constexpr int64_t kMaxTableRows = 10'000;

const char* Table(const char* kind, const char* from_text, const char* to_text,
                  const char* step_text, const char* as_of, const char* filing, const char* parties,
                  bool csv) {
  Request request = Read(kind, as_of);
  if (!request.failure) ReadFiling(filing, parties, request);
  if (request.failure) return Failure(*request.failure);
  const std::pair<const char*, const char*> fields[] = {
      {"from", from_text}, {"to", to_text}, {"step", step_text}};
  Money bounds[3];
  for (std::size_t i = 0; i < 3; ++i) {
    const ParsedAmount parsed = ParseAmount(fields[i].second ? fields[i].second : "");
    if (!parsed.amount)
      return Failure({fields[i].first, std::string(DescribeInJapanese(parsed.error))});
    bounds[i] = *parsed.amount;
  }
  const auto [from, to, step] = bounds;
  if (step <= Money()) return Failure({"step", "刻みは0より大きい金額にしてください。"});
  if (to < from) return Failure({"to", "終わりの金額は始めの金額以上にしてください。"});
  if ((to - from).raw() / step.raw() + 1 > kMaxTableRows) {
    return Failure({"step", Cat("行数が多すぎます。", Grouped(Money::Yen(kMaxTableRows)),
                                "行までになるよう刻みを大きくしてください。")});
  }
  const Calculator& calculator = *request.calculator;
  // The same columns as ranvelo-calc --tax writes: the amount, each value and, for taxed fees,
  // its amount with consumption tax; for the page tab-separated and grouped.
  std::string text;
  if (csv) text += kUtf8Bom;
  const bool stamp = calculator.input == InputKind::kStamp;
  const RowWriter rows({.csv = csv,
                        .tax = true,
                        .explain = false,
                        .grouped = !csv,
                        .filing = stamp ? request.filing : FilingOptions{}},
                       request.as_of);
  rows.Header(calculator, text);
  for (Money amount = from; amount <= to; amount = amount + step)
    rows.Row(calculator, amount, text);
  JsonWriter json;
  json.BeginObject().Key("ok").Bool(true).Member("text", text);
  json.Member("asOfText", JapaneseDate(request.as_of));
  json.Member("filed", stamp ? FiledText(request.filing, request.as_of) : std::string());
  json.EndObject();
  return Give(json.text());
}

// The core throws only on an amount beyond its range; the page hears of it as a failure.
template <class F>
const char* Guarded(F&& f) {
  try {
    return f();
  } catch (const std::exception&) {
    return Failure({"amount", "この金額は計算できません。"});
  }
}

// A line of a panel's rows split at its tabs, as many fields as asked (missing ones empty,
// further ones left out).
std::vector<std::string_view> TabFields(std::string_view line, std::size_t count) {
  std::vector<std::string_view> fields;
  for (std::size_t at = 0;;) {
    const std::size_t tab = line.find('\t', at);
    fields.push_back(line.substr(at, tab == std::string_view::npos ? tab : tab - at));
    if (tab == std::string_view::npos) break;
    at = tab + 1;
  }
  fields.resize(count);
  return fields;
}

// A suit's claims as the page's panel gives them: one a line, its fields separated by tabs in
// this order: the kind's word, "1" where it shares one interest with the claim before, then the
// thing, the amount, the second amount, the months, the part, the share, the basis, each read by
// the core's claim form; a failure names the field as the page does ("claim-2-first").
struct ReadCase {
  ClaimCase claims;
  std::optional<RequestFailure> failure;
};
ReadCase ReadClaimRows(std::string_view rows) {
  ReadCase out;
  std::size_t number = 0;
  while (!rows.empty() || number == 0) {
    const std::size_t end = rows.find('\n');
    const std::string_view line = rows.substr(0, end);
    rows = end == std::string_view::npos ? std::string_view() : rows.substr(end + 1);
    ++number;
    if (number > std::size_t(kMaxClaims)) {
      out.failure = {"claims", Cat("請求は", Decimal(kMaxClaims), "件まで入力できます。")};
      return out;
    }
    const std::vector<std::string_view> f = TabFields(line, 9);
    ClaimFormTexts texts;
    texts[ClaimField::kKind] = std::string(f[0]);
    constexpr ClaimField kInOrder[] = {ClaimField::kThing,  ClaimField::kFirst, ClaimField::kSecond,
                                       ClaimField::kMonths, ClaimField::kArea,  ClaimField::kShare,
                                       ClaimField::kBasis};
    for (std::size_t i = 0; i < std::size(kInOrder); ++i)
      texts[kInOrder[i]] = std::string(f[i + 2]);
    ReadClaim read = ReadClaimForm(texts);
    if (read.refusal) {
      out.failure =
          RequestFailure{Cat("claim-", Decimal(number), "-", ClaimFieldName(read.refusal->field)),
                         std::move(read.refusal->message)};
      return out;
    }
    Claim claim = std::move(*read.claim);
    claim.text = ClaimDescription(claim);
    if (f[1] == "1" && !out.claims.empty()) {
      out.claims.back().push_back(std::move(claim));
    } else {
      out.claims.push_back({std::move(claim)});
    }
  }
  return out;
}

const char* ClaimValue(const char* rows, const char* as_of, const char* filing,
                       const char* parties) {
  Request request;
  ReadDate(as_of, request);
  if (!request.failure) ReadFiling(filing, parties, request);
  if (request.failure) return Failure(*request.failure);
  ReadCase read = ReadClaimRows(rows ? rows : "");
  if (read.failure) return Failure(*read.failure);
  const Calculation calculation({CalculatorId::kClaimValue,
                                 ClaimInput{std::move(read.claims), request.filing}, request.as_of,
                                 true});
  const CaseValue valued =
      ValueOfCase(std::get<ClaimInput>(calculation.request().input).claims, request.as_of);
  JsonWriter json;
  json.BeginObject().Key("ok").Bool(true).Member("title", TitleOf(calculation.calculator()));
  json.Member("inputText", calculation.inputText());
  json.Member("filed", FiledText(request.filing, request.as_of));
  json.Member("asOf", IsoDate(request.as_of)).Member("asOfText", JapaneseDate(request.as_of));
  json.Key("claims").BeginArray();
  for (const ValuedClaim& c : valued.claims) {
    json.BeginObject().Member("text", c.text).Member("yen", YenText(c.value));
    json.Key("counted").Bool(c.counted).EndObject();
  }
  json.EndArray();
  Statement statement;
  statement.Add({TimeOfDayInJapan(), calculation});
  json.Member("working", statement.EntryBody(0, {TodayInJapan(), "", "", false}));
  json.Key("values").BeginArray();
  for (std::size_t i = 0; i < calculation.count(); ++i) {
    const CalculatedValue v = calculation.value(i);
    json.BeginObject().Member("caption", v.caption).Key("confirmed").Bool(v.confirmed);
    if (v.confirmed) {
      AmountMembers(json, v.exact);
      json.Member("shown", YenText(v.shown));
    } else {
      json.Member("raw", "").Member("plain", "").Member("yen", std::string(kUnconfirmedCell));
      json.Member("shown", UnconfirmedSaid(calculation.workings(), i));
    }
    json.EndObject();
  }
  json.EndArray().EndObject();
  return Give(json.text());
}

// A form's field as the page draws it.
void FieldJson(JsonWriter& json, const FormField& f) {
  static constexpr std::string_view kKinds[] = {"amount", "count",  "date",
                                                "rate",   "choice", "flag"};
  json.BeginObject().Member("name", f.name).Member("caption", f.caption);
  json.Member("kind", kKinds[static_cast<std::size_t>(f.kind)]);
  json.Member("whenEmpty", f.when_empty).Member("hint", f.hint).Member("unit", f.unit);
  json.Member("askedWhen", f.asked_when).Member("initial", f.initial);
  json.Key("fromRowBefore").Bool(f.from_row_before).Key("choices").BeginArray();
  for (const FieldChoice& c : f.choices) {
    json.BeginObject().Member("word", c.word).Member("caption", c.caption);
    json.Member("group", c.group).EndObject();
  }
  json.EndArray().EndObject();
}

// A filled form as the page sends it: a line a field, "f<TAB>name<TAB>text", and a line a row,
// "r<TAB>group<TAB>text<TAB>text…" (the texts of its fields in their order).
FilledForm ReadFilledLines(std::string_view lines) {
  FilledForm form;
  for (std::size_t at = 0; at < lines.size();) {
    std::size_t end = lines.find('\n', at);
    if (end == std::string_view::npos) end = lines.size();
    const std::string_view line = lines.substr(at, end - at);
    at = end + 1;
    const std::vector<std::string_view> parts = TabFields(line, 64);
    if (parts.size() >= 3 && parts[0] == "f") form.Set(parts[1], std::string(parts[2]));
    if (parts.size() >= 2 && parts[0] == "r") {
      std::vector<std::string> texts;
      for (std::size_t i = 2; i < parts.size(); ++i) texts.emplace_back(parts[i]);
      form.RowsOf(parts[1]).push_back(std::move(texts));
    }
  }
  return form;
}

void FilledJson(JsonWriter& json, const FilledForm& form) {
  json.Key("fields").BeginObject();
  for (const auto& [name, text] : form.fields) json.Member(name, text);
  json.EndObject().Key("rows").BeginObject();
  for (const auto& [name, rows] : form.rows) {
    json.Key(name).BeginArray();
    for (const auto& row : rows) {
      json.BeginArray();
      for (const std::string& text : row) json.String(text);
      json.EndArray();
    }
    json.EndArray();
  }
  json.EndObject();
}

// A form's case computed: its refusals field by field, or its values, table, working, the
// words of its link and its statement.
const char* FormCalculate(const Calculator& c, std::string_view filled, const char* as_of,
                          const char* addressee, const char* subject) {
  Request request;
  ReadDate(as_of, request);
  if (request.failure) return Failure(*request.failure);
  const FormReading reading = c.form->read(ReadFilledLines(filled));
  JsonWriter json;
  if (!reading.input) {
    json.BeginObject().Key("ok").Bool(false).Key("refusals").BeginArray();
    for (const FieldRefusal& r : reading.refusals) {
      json.BeginObject().Member("rows", r.rows).Member("row", Decimal(r.row));
      json.Member("field", r.field).Member("said", r.said).EndObject();
    }
    json.EndArray().EndObject();
    return Give(json.text());
  }
  const Calculation calculation({c.id, *reading.input, request.as_of});
  json.BeginObject().Key("ok").Bool(true).Member("asOfText", JapaneseDate(request.as_of));
  json.Key("values").BeginArray();
  for (std::size_t i = 0; i < calculation.count(); ++i) {
    const CalculatedValue v = calculation.value(i);
    json.BeginObject().Member("caption", v.caption);
    json.Member("yen", v.confirmed ? YenText(v.exact) : std::string(kUnconfirmedCell));
    json.Member("plain", v.confirmed ? PlainDecimal(v.exact) : std::string()).EndObject();
  }
  const ResultTable table = c.form->table(*reading.input, request.as_of);
  json.EndArray().Key("table").BeginObject().Key("columns").BeginArray();
  for (const std::string_view column : table.columns) json.String(column);
  json.EndArray().Key("rows").BeginArray();
  for (const auto& row : table.rows) {
    json.BeginArray();
    for (const std::string& cell : row) json.String(cell);
    json.EndArray();
  }
  json.EndArray().EndObject();
  json.Member("working", calculation.workings().Text(calculation.count() - 1));
  json.Member("words", PlainInputText(calculation.request().input));
  json.Member("statement", StatementOfOne(calculation, addressee, subject, false)).EndObject();
  return Give(json.text());
}

}  // namespace
}  // namespace ranvelo

extern "C" {

// [{"name", "title", "input", "outputs": [...], "taxed", "change"}...] in the order of
// Calculators().
const char* ranvelo_calculators() {
  using namespace ranvelo;
  JsonWriter json;
  json.BeginArray();
  for (const Calculator& c : Calculators()) {
    json.BeginObject().Member("name", c.name).Member("title", TitleOf(c));
    json.Member("input", c.input_caption).Key("outputs").BeginArray();
    for (std::string_view caption : c.output_captions) json.String(caption);
    json.EndArray().Key("taxed").Bool(c.taxed);
    // Takes a change from one amount to another ("EARLIER → LATER").
    json.Key("change").Bool(c.input == InputKind::kChange).EndObject();
  }
  json.EndArray();
  return Give(json.text());
}

// The kinds of claim and what each asks: [{"word", "name", "first", "second", "things":
// [{"value", "name"}], "part", "share", "basis", "months"}], then the bases of an eviction.
const char* ranvelo_claim_kinds() {
  using namespace ranvelo;
  JsonWriter json;
  json.BeginObject().Key("kinds").BeginArray();
  for (const ClaimKindInfo& k : ClaimKinds()) {
    json.BeginObject().Member("word", k.word).Member("name", k.name);
    json.Member("first", k.first).Member("second", k.second).Key("things").BeginArray();
    for (const ThingKind t : ThingsOffered(k.thing)) {
      json.BeginObject().Member("value", Decimal(static_cast<int>(t)));
      json.Member("name", ThingName(t)).EndObject();
    }
    json.EndArray().Key("part").Bool(k.part).Key("share").Bool(k.share);
    json.Key("basis").Bool(k.basis).Key("months").Bool(k.months).EndObject();
  }
  json.EndArray().Key("bases").BeginArray();
  for (const EvictionBasis b : {EvictionBasis::kOwnership, EvictionBasis::kLease,
                                EvictionBasis::kContractEnd, EvictionBasis::kPossession}) {
    json.BeginObject().Member("value", Decimal(static_cast<int>(b)));
    json.Member("name", BasisName(b)).EndObject();
  }
  json.EndArray().Member("maxClaims", Decimal(kMaxClaims)).EndObject();
  return Give(json.text());
}

// A suit's value from its claims, one a line as ReadClaimRows reads them: {"ok": true,
// "inputText", "asOfText", "claims": [{"text", "yen", "counted"}], "working", "values":
// [{"caption", "confirmed", "plain", "yen", "shown"}]} (the value first, then the stamps), or
// {"ok": false, "field": "claim-N-first" | "claims" | "as-of" | ..., "message"}.
const char* ranvelo_claim_value(const char* rows, const char* as_of, const char* filing,
                                const char* parties) {
  return ranvelo::Guarded([&] { return ranvelo::ClaimValue(rows, as_of, filing, parties); });
}

// The days and limits the page's own sentences name, from the data they come from:
// {"newLaw": "2026年5月21日", "oldLawUntil": "2026年5月20日", "tableRows": "10,000"}.
const char* ranvelo_page_facts() {
  using namespace ranvelo;
  JsonWriter json;
  json.BeginObject().Member("newLaw", JapaneseDate(kNewCourtFeeLaw));
  json.Member("oldLawUntil", JapaneseDate(DayBefore(kNewCourtFeeLaw)));
  json.Member("tableRows", Grouped(Money::Yen(kMaxTableRows))).EndObject();
  return Give(json.text());
}

// Today in Japan, YYYY-MM-DD: the reference date when none is chosen.
const char* ranvelo_today() {
  return ranvelo::Give(ranvelo::IsoDate(ranvelo::TodayInJapan()));
}

// One calculation; an empty date is today; `filing` ("", "old", "paper" or "online") and
// `parties` are the stamp calculator's. {"ok": true, "amount", "asOf", "asOfText", "bases",
// "values": [{"caption", "confirmed", "plain", "yen", "shown", "working", "tax"?}]} or
// {"ok": false, "field", "message"}.
const char* ranvelo_calculate(const char* kind, const char* amount, const char* as_of,
                              const char* filing, const char* parties) {
  return ranvelo::Guarded([&] { return ranvelo::Calculate(kind, amount, as_of, filing, parties); });
}

// The statement of one calculation to print: {"ok": true, "text"}, or a failure as above.
const char* ranvelo_statement(const char* kind, const char* amount, const char* as_of,
                              const char* filing, const char* parties, const char* addressee,
                              const char* subject, int withholding) {
  return ranvelo::Guarded([&] {
    return ranvelo::StatementOf(kind, amount, as_of, filing, parties, addressee, subject,
                                withholding != 0);
  });
}

// A table from `from` to `to` by `step`: {"ok": true, "text"} with tab-separated grouped
// numbers for the page, or (csv) the CSV file to save; a failure as ranvelo_calculate's.
const char* ranvelo_table(const char* kind, const char* from, const char* to, const char* step,
                          const char* as_of, const char* filing, const char* parties, int csv) {
  return ranvelo::Guarded(
      [&] { return ranvelo::Table(kind, from, to, step, as_of, filing, parties, csv != 0); });
}

// The calculators with a form of their own, each drawn from its description: [{"name",
// "title", "note", "outputs": [...], "fields": [{"name", "caption", "kind", "whenEmpty",
// "hint", "unit", "askedWhen", "initial", "fromRowBefore", "choices": [{"word", "caption",
// "group"}]}], "rows": [{"name", "caption", "least", "most", "add", "remove", "fields":
// [...]}]}].
const char* ranvelo_forms() {
  using namespace ranvelo;
  JsonWriter json;
  json.BeginArray();
  for (const Calculator* c : FormCalculators()) {
    const FormDescription& form = c->form->description();
    json.BeginObject().Member("name", c->name).Member("title", form.title);
    json.Member("note", form.note);
    // Whether a case has words of its own, for a link to it.
    json.Key("link").Bool(c->form->words != nullptr).Key("outputs").BeginArray();
    for (const std::string_view caption : c->output_captions) json.String(caption);
    json.EndArray().Key("fields").BeginArray();
    for (const FormField& f : form.fields) FieldJson(json, f);
    json.EndArray().Key("rows").BeginArray();
    for (const FormRows& rows : form.rows) {
      json.BeginObject().Member("name", rows.name).Member("caption", rows.caption);
      json.Member("least", Decimal(rows.least)).Member("most", Decimal(rows.most));
      json.Member("add", rows.add_caption).Member("remove", rows.remove_caption);
      json.Key("fields").BeginArray();
      for (const FormField& f : rows.fields) FieldJson(json, f);
      json.EndArray().EndObject();
    }
    json.EndArray().EndObject();
  }
  json.EndArray();
  return Give(json.text());
}

// A case of the form calculator `name`, its form as ReadFilledLines reads it; an empty date is
// today. {"ok": true, "asOfText", "values": [{"caption", "yen", "plain"}], "table": {"columns",
// "rows"}, "working", "words", "statement"}, or {"ok": false, "refusals": [{"rows", "row", "field",
// "said"}]}, or a failure naming "as-of".
const char* ranvelo_form_calculate(const char* name, const char* filled, const char* as_of,
                                   const char* addressee, const char* subject) {
  const ranvelo::Calculator* c = ranvelo::FindFormCalculator(name ? name : "");
  if (c == nullptr) return ranvelo::Failure({"kind", "計算の種類が分かりません。"});
  return ranvelo::Guarded(
      [&] { return ranvelo::FormCalculate(*c, filled ? filled : "", as_of, addressee, subject); });
}

// A link's words (ranvelo-calc's) read into the form of `name`, as the batch reads them:
// {"ok": true, "fields": {name: text}, "rows": {group: [[text…]…]}} or {"ok": false, "message"}.
const char* ranvelo_form_words(const char* name, const char* words) {
  using namespace ranvelo;
  const Calculator* c = FindFormCalculator(name ? name : "");
  if (c == nullptr || c->form->words == nullptr) {
    return Failure({"kind", "計算の種類が分かりません。"});
  }
  std::string why;
  const std::optional<FilledForm> form = c->form->words(words ? words : "", why);
  JsonWriter json;
  if (!form) {
    json.BeginObject().Key("ok").Bool(false).Member("message", why).EndObject();
    return Give(json.text());
  }
  json.BeginObject().Key("ok").Bool(true);
  FilledJson(json, *form);
  json.EndObject();
  return Give(json.text());
}

}  // extern "C"
