#include "fees/filings_form.h"

#include <array>

#include "money/grouped_text.h"
#include "text/cat.h"
#include "text/text.h"

namespace ranvelo {
namespace {

// The row's fields by their place.
enum : std::size_t { kKind, kCount, kMatters, kDamages, kAfter };

// The form is built once from the list of filings: its choices are the filings' ids and names.
struct Built {
  std::vector<FieldChoice> choices;
  std::string after_caption = AfterConciliationBrief();
  std::array<FormField, 5> fields;
  std::array<FormRows, 1> rows;
  FormDescription form;

  Built() {
    for (const FlatFiling& f : FlatFilings()) choices.push_back({f.id, f.name, f.field});
    choices.push_back({kDivorceSuitId, kDivorceSuitName, "人事訴訟"});
    fields = {
        FormField{
            .name = "filing", .caption = "種類", .kind = FieldKind::kChoice, .choices = choices},
        FormField{.name = "count",
                  .caption = "数",
                  .kind = FieldKind::kCount,
                  .hint = "申立て・相手方・通の数",
                  .least = 1,
                  .most = kMaxFilingCount,
                  .asked_when = "filing!=divorce-suit",
                  .initial = "1"},
        FormField{.name = "matters",
                  .caption = "附帯処分の数",
                  .kind = FieldKind::kCount,
                  .hint = "財産分与・養育費・年金分割",
                  .least = 0,
                  .most = kMaxFilingCount,
                  .asked_when = "filing=divorce-suit",
                  .initial = "0"},
        FormField{.name = "damages",
                  .caption = "損害賠償",
                  .kind = FieldKind::kAmount,
                  .when_empty = "なし",
                  .hint = "併せて請求する慰謝料など",
                  .unit = "円",
                  .asked_when = "filing=divorce-suit"},
        FormField{.name = "after-conciliation",
                  .caption = after_caption,
                  .kind = FieldKind::kFlag,
                  .asked_when = "filing=divorce-suit"},
    };
    rows = {FormRows{"filings", "申立て", fields, 1, kMaxFilingCount, "申立てを追加", "除く"}};
    form = FormDescription{
        "filings",
        kFilingsTitle,
        {},
        rows,
        "One matter's court fees paid by the filing: CASE (or each line) is its filings joined\n"
        "by ;, each ID [COUNT] (COUNT 1 when not given; ranvelo-calc filing lists the ids) or\n"
        "divorce-suit [N [DAMAGES]] [after-conciliation] (N 附帯処分, a damages claim joined to\n"
        "it, a suit within two weeks of a failed family conciliation). A fee without a\n"
        "confirmed figure is left out of the total and said.\n",
        "執行・保全・倒産・家事・証明など、価額によらず申立てごと・件数ごとに納める手数料です。"
        "一つの事件の申立てを加えると、合計と各行の根拠を示します。額が確認できていない申立て"
        "は「未確認」とし、合計に含めません。"};
  }
};

const Built& Form() {
  static const Built built;
  return built;
}

// The words, an amount's unit written after a blank ("3 万円") joined to its figure.
std::vector<std::string> Joined(const std::vector<std::string_view>& words) {
  std::vector<std::string> out;
  for (const std::string_view w : words) {
    const bool unit = w.starts_with("万") || w.starts_with("億") || w.starts_with("円");
    if (unit && !out.empty()) {
      out.back() = Cat(out.back(), " ", w);
    } else {
      out.emplace_back(w);
    }
  }
  return out;
}

}  // namespace

const FormDescription& FilingsForm() {
  return Form().form;
}

FilingsReading ReadFilingsForm(const FilledForm& form) {
  const Built& built = Form();
  const FormRows& group = built.rows[0];
  FilingsReading out;
  FilingsInput filings;
  const auto& rows = form.Rows(group.name);
  if (rows.empty()) {
    out.refusals.push_back({group.name, -1, {}, Cat(group.caption, "を一つ以上加えてください。")});
  }
  if (rows.size() > std::size_t(group.most)) {
    out.refusals.push_back(
        {group.name,
         -1,
         {},
         Cat(group.caption, "は", Grouped(Money::Yen(group.most)), "件までにしてください。")});
    return out;
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::array<std::optional<FormValue>, 5> v;
    for (std::size_t i = 0; i < group.fields.size(); ++i) {
      const FormField& f = group.fields[i];
      if (!RowFieldAsked(built.form, form, group, rows[r], f)) continue;
      std::string why;
      const std::string_view text = i < rows[r].size() ? std::string_view(rows[r][i]) : "";
      v[i] = ReadField(f, text, RowFieldCaption(group, static_cast<int>(r), f), why);
      if (!why.empty()) out.refusals.push_back({group.name, static_cast<int>(r), f.name, why});
    }
    if (!v[kKind]) continue;
    const std::string_view id = built.choices[*v[kKind]->choice].word;
    FilingLine line;
    if (id == kDivorceSuitId) {
      if (!v[kMatters]) continue;
      line.count = v[kMatters]->count;
      // A damages claim of 0 is none: no fee of its own to weigh.
      if (v[kDamages] && !v[kDamages]->empty && v[kDamages]->amount > Money())
        line.damages = v[kDamages]->amount;
      line.after_conciliation = v[kAfter] && v[kAfter]->on;
    } else {
      if (!v[kCount]) continue;
      line.filing = FindFlatFiling(id);
      line.count = v[kCount]->count;
    }
    filings.lines.push_back(line);
  }
  if (out.refusals.empty()) out.filings = std::move(filings);
  return out;
}

std::optional<FilledForm> FilingsWords(std::string_view text, std::string& refusal) {
  const FormRows& group = Form().rows[0];
  FilledForm form;
  auto& rows = form.RowsOf(group.name);
  std::size_t number = 0;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find(';', start), text.size());
    const std::string half = ToHalfWidth(TrimBlank(text.substr(start, end - start)));
    start = end + 1;
    ++number;
    std::vector<std::string> w = Joined(SplitWords(half));
    const std::string at = Cat("filing ", Decimal(number), ": ");
    if (w.empty()) {
      refusal = Cat(at, "nothing written");
      return std::nullopt;
    }
    std::vector<std::string> row(group.fields.size());
    row[kKind] = w[0];
    if (w[0] == kDivorceSuitId) {
      // Filed within two weeks of a failed family conciliation: said by a last word.
      if (w.size() > 1 && w.back() == kAfterConciliation) {
        row[kAfter] = std::string(1, '1');
        w.pop_back();
      }
      if (w.size() > 3) {
        refusal = Cat(at, "divorce-suit takes the number of 附帯処分, a damages amount and ",
                      kAfterConciliation, ", not \"", w[3], "\"");
        return std::nullopt;
      }
      row[kMatters] = w.size() > 1 ? w[1] : "0";
      if (w.size() > 2) row[kDamages] = w[2];
    } else {
      if (FindFlatFiling(w[0]) == nullptr) {
        refusal = Cat(at, "unknown filing \"", w[0], "\" (ranvelo-calc filing lists them)");
        return std::nullopt;
      }
      if (w.size() > 2) {
        refusal = Cat(at, "a count expected after ", w[0], ", nothing more, not \"", w[2], "\"");
        return std::nullopt;
      }
      row[kCount] = w.size() > 1 ? w[1] : "1";
    }
    rows.push_back(std::move(row));
    if (rows.size() > std::size_t(group.most)) break;  // read and refused by the form
  }
  return form;
}

}  // namespace ranvelo
