#include "fees/will_form.h"

#include <array>

#include "text/cat.h"

namespace ranvelo {
namespace {

constexpr std::array kFields = {
    FormField{.name = "grave-keeper", .caption = "祭祀主宰者の指定", .kind = FieldKind::kFlag},
    FormField{.name = "revocation", .caption = "以前の遺言の撤回", .kind = FieldKind::kFlag},
    FormField{
        .name = "travel", .caption = "公証人の出張（病院・自宅など）", .kind = FieldKind::kFlag},
    FormField{.name = "travel-hours",
              .caption = "日当の時間",
              .kind = FieldKind::kCount,
              .when_empty = "なし",
              .hint = "公証人が役場を離れる時間",
              .least = 0,
              .most = kMaxTravelHours,
              .unit = "時間",
              .asked_when = "travel"},
    FormField{.name = "copies",
              .caption = "正本・謄本の枚数",
              .kind = FieldKind::kCount,
              .when_empty = "なし",
              .hint = "正本と謄本の枚数の合計",
              .least = 0,
              .most = kMaxCopySheets,
              .unit = "枚"},
};
constexpr std::array kShareFields = {
    FormField{.name = "share",
              .caption = "取り分",
              .kind = FieldKind::kAmount,
              .when_empty = "数えない",
              .hint = "目的の価額",
              .unit = "円"},
};
constexpr std::array kRows = {
    FormRows{"heirs", "相続人・受遺者", kShareFields, 1, kMaxWillShares, "相続人・受遺者を加える",
             "除く"},
};
constexpr FormDescription kForm{"notarial-will", kWillTitle, kFields, kRows};

}  // namespace

const FormDescription& WillForm() {
  return kForm;
}

WillReading ReadWillForm(const FilledForm& form) {
  WillReading out;
  WillAsked will;
  const std::vector<std::optional<FormValue>> v = ReadFormFields(kForm, form, out.refusals);
  will.options.names_grave_keeper = v[0] && v[0]->on;
  will.options.revokes_earlier_will = v[1] && v[1]->on;
  will.options.notary_travels = v[2] && v[2]->on;
  will.options.travel_hours = v[3] ? v[3]->count : 0;
  will.options.copy_sheets = v[4] ? v[4]->count : 0;

  const FormRows& heirs = kRows[0];
  const auto& rows = form.Rows(heirs.name);
  if (rows.size() > std::size_t(heirs.most)) {
    out.refusals.push_back(
        {heirs.name,
         -1,
         {},
         Cat(heirs.caption, "は", Decimal(heirs.most), "人までにしてください。")});
  }
  for (std::size_t r = 0; r < rows.size() && r < std::size_t(heirs.most); ++r) {
    const FormField& f = kShareFields[0];
    const std::string caption = RowFieldCaption(heirs, static_cast<int>(r), f);
    std::string why;
    const std::string_view text = rows[r].empty() ? std::string_view() : rows[r][0];
    const std::optional<FormValue> share = ReadField(f, text, caption, why);
    if (!share) {
      out.refusals.push_back({heirs.name, static_cast<int>(r), f.name, why});
    } else if (!share->empty) {
      will.shares.push_back(share->amount);
    }
  }
  // A will of no share asks nothing: the first row says what is missing.
  if (will.shares.empty() && out.refusals.empty()) {
    out.refusals.push_back(
        {heirs.name, 0, kShareFields[0].name,
         Cat(RowFieldCaption(heirs, 0, kShareFields[0]), "を入力してください。")});
  }
  if (out.refusals.empty()) out.will = std::move(will);
  return out;
}

FilledForm WillFormFilled(std::string_view shares, const WillOptions& options) {
  FilledForm form;
  const auto flag = [](bool on) { return on ? std::string(1, '1') : std::string(); };
  form.Set(kFields[0].name, flag(options.names_grave_keeper));
  form.Set(kFields[1].name, flag(options.revokes_earlier_will));
  form.Set(kFields[2].name, flag(options.notary_travels));
  form.Set(kFields[3].name, options.travel_hours > 0 ? Decimal(options.travel_hours) : "");
  form.Set(kFields[4].name, options.copy_sheets > 0 ? Decimal(options.copy_sheets) : "");
  auto& heirs = form.RowsOf(kRows[0].name);
  constexpr std::string_view kWidePlus = "＋";
  for (std::size_t at = 0;;) {
    const std::size_t plus = std::min(shares.find('+', at), shares.find(kWidePlus, at));
    heirs.push_back({std::string(shares.substr(at, plus - at))});
    if (plus == std::string_view::npos) break;
    at = plus + (shares[plus] == '+' ? 1 : kWidePlus.size());
  }
  return form;
}

}  // namespace ranvelo
