#include "form/form.h"

#include <array>
#include <charconv>
#include <numeric>

#include "form/field_text.h"
#include "text/cat.h"
#include "text/text.h"

namespace ranvelo {
namespace {

const std::vector<std::vector<std::string>> kNoRows;

// The text in ASCII where it has full-width forms, without blanks anywhere.
std::string Compact(std::string_view text) {
  const std::string half = ToHalfWidth(text);
  std::string out;
  const std::u32string chars = DecodeUtf8(half);
  for (const char32_t c : chars) {
    if (!IsBlank(c)) AppendUtf8(c, out);
  }
  return out;
}

// Reads digits at `at`; nothing when there are none or too many.
std::optional<int> Digits(std::string_view s, std::size_t& at, std::size_t most = 4) {
  const std::size_t begin = at;
  while (at < s.size() && at - begin < most + 1 && s[at] >= '0' && s[at] <= '9') ++at;
  if (at == begin || at - begin > most) return std::nullopt;
  int value = 0;
  std::from_chars(s.data() + begin, s.data() + at, value);
  return value;
}

bool Take(std::string_view s, std::size_t& at, std::string_view word) {
  if (s.substr(at).starts_with(word)) {
    at += word.size();
    return true;
  }
  return false;
}

struct Era {
  std::string_view name;
  std::string_view letter;
  int offset;  // the western year of its year 0
  CivilDate first;
  std::optional<CivilDate> last;
};
constexpr std::array kEras = {
    Era{"令和", "R", 2018, {2019, 5, 1}, std::nullopt},
    Era{"平成", "H", 1988, {1989, 1, 8}, CivilDate{2019, 4, 30}},
    Era{"昭和", "S", 1925, {1926, 12, 25}, CivilDate{1989, 1, 7}},
};

bool MatchesChoice(std::string_view text, const FieldChoice& choice) {
  if (text == choice.word) return true;
  // The caption, or its beginning of two characters or more: 法定 for 法定利率.
  return text.size() >= 6 && choice.caption.starts_with(text);
}

}  // namespace

std::string_view FilledForm::Field(std::string_view name) const {
  for (const auto& [n, text] : fields) {
    if (n == name) return text;
  }
  return {};
}

const std::vector<std::vector<std::string>>& FilledForm::Rows(std::string_view name) const {
  for (const auto& [n, r] : rows) {
    if (n == name) return r;
  }
  return kNoRows;
}

void FilledForm::Set(std::string_view name, std::string text) {
  for (auto& [n, t] : fields) {
    if (n == name) {
      t = std::move(text);
      return;
    }
  }
  fields.emplace_back(std::string(name), std::move(text));
}

std::vector<std::vector<std::string>>& FilledForm::RowsOf(std::string_view name) {
  for (auto& [n, r] : rows) {
    if (n == name) return r;
  }
  return rows.emplace_back(std::string(name), std::vector<std::vector<std::string>>()).second;
}

std::vector<std::optional<FormValue>> ReadFormFields(const FormDescription& form,
                                                     const FilledForm& filled,
                                                     std::vector<FieldRefusal>& refusals) {
  std::vector<std::optional<FormValue>> values;
  for (const FormField& f : form.fields) {
    std::string why;
    values.push_back(FieldAsked(form, filled, f)
                         ? ReadField(f, filled.Field(f.name), f.caption, why)
                         : std::nullopt);
    if (!why.empty()) refusals.push_back({{}, -1, f.name, std::move(why)});
  }
  return values;
}

bool FieldAsked(const FormDescription& form, const FilledForm& filled, const FormField& field) {
  return RowFieldAsked(form, filled, FormRows{}, {}, field);
}

bool RowFieldAsked(const FormDescription& form, const FilledForm& filled, const FormRows& rows,
                   const std::vector<std::string>& texts, const FormField& field) {
  if (field.asked_when.empty()) return true;
  // "flag", "choice=word" or "choice!=word".
  const std::string_view when = field.asked_when;
  const std::size_t equals = when.find('=');
  const bool negated = equals != std::string_view::npos && equals > 0 && when[equals - 1] == '!';
  const std::string_view name =
      equals == std::string_view::npos ? when : when.substr(0, equals - (negated ? 1 : 0));
  const std::string_view word =
      equals == std::string_view::npos ? std::string_view() : when.substr(equals + 1);
  const auto holds = [&](const FormField& under, std::string_view text) {
    std::string ignored;
    const std::optional<FormValue> value = ReadField(under, text, under.caption, ignored);
    if (word.empty()) return value && value->on;
    const bool chosen = value && value->choice && under.choices[*value->choice].word == word;
    return chosen != negated;
  };
  for (std::size_t i = 0; i < rows.fields.size(); ++i) {
    if (rows.fields[i].name == name)
      return holds(rows.fields[i], i < texts.size() ? std::string_view(texts[i]) : "");
  }
  for (const FormField& under : form.fields) {
    if (under.name == name) return holds(under, filled.Field(under.name));
  }
  return true;
}

std::string RowFieldCaption(const FormRows& rows, int row, const FormField& field) {
  return Cat(rows.caption, Decimal(row + 1), "の", field.caption);
}

std::optional<CivilDate> ReadDateText(std::string_view text) {
  const std::string s = Compact(text);
  std::size_t at = 0;
  const Era* era = nullptr;
  for (const Era& e : kEras) {
    const std::string lower(1, static_cast<char>(e.letter[0] + ('a' - 'A')));
    if (Take(s, at, e.name) || Take(s, at, e.letter) || Take(s, at, lower)) {
      era = &e;
      break;
    }
  }
  std::optional<int> year;
  if (era != nullptr && Take(s, at, "元")) {
    year = 1;
  } else {
    year = Digits(s, at, era != nullptr ? 2 : 4);
  }
  if (!year) return std::nullopt;
  // The separators of one form throughout: 年月日, or one of - / .
  const bool kanji = Take(s, at, "年");
  char sep = 0;
  if (!kanji) {
    if (at >= s.size() || (s[at] != '-' && s[at] != '/' && s[at] != '.')) return std::nullopt;
    sep = s[at++];
  }
  const std::optional<int> month = Digits(s, at, 2);
  if (!month) return std::nullopt;
  if (kanji ? !Take(s, at, "月") : (at >= s.size() || s[at++] != sep)) return std::nullopt;
  const std::optional<int> day = Digits(s, at, 2);
  if (!day) return std::nullopt;
  if (kanji && !Take(s, at, "日")) return std::nullopt;
  if (at != s.size()) return std::nullopt;
  const int western = era != nullptr ? era->offset + *year : *year;
  if (era == nullptr && *year < 1000) return std::nullopt;
  const std::optional<CivilDate> date = ParseIsoDate(IsoDate({western, *month, *day}));
  if (!date || era == nullptr) return date;
  if (*date < era->first || (era->last && *era->last < *date)) return std::nullopt;
  return date;
}

std::optional<Rate> ReadRateText(std::string_view text) {
  std::string s = Compact(text);
  std::size_t at = 0;
  Take(s, at, "年");
  s = s.substr(at);
  // In millionths of one: 1 % is 10,000.
  int64_t millionths = 0;
  if (s.find("割") != std::string::npos || s.find("分") != std::string::npos ||
      s.find("厘") != std::string::npos || s.find("毛") != std::string::npos) {
    constexpr std::array<std::pair<std::string_view, int64_t>, 4> kUnits = {
        {{"割", 100'000}, {"分", 10'000}, {"厘", 1'000}, {"毛", 100}}};
    std::size_t i = 0, unit = 0;
    while (i < s.size()) {
      const std::optional<int> n = Digits(s, i, 3);
      if (!n) return std::nullopt;
      while (unit < kUnits.size() && !Take(s, i, kUnits[unit].first)) ++unit;
      if (unit == kUnits.size()) return std::nullopt;
      millionths += *n * kUnits[unit++].second;
    }
  } else {
    std::string_view number(s);
    if (number.ends_with("%")) {
      number.remove_suffix(1);
    } else if (number.ends_with("パーセント")) {
      number.remove_suffix(std::string_view("パーセント").size());
    }
    std::size_t i = 0;
    const std::optional<int> whole = Digits(number, i, 4);
    if (!whole) return std::nullopt;
    millionths = int64_t(*whole) * 10'000;
    if (i < number.size() && number[i] == '.') {
      ++i;
      int64_t place = 1'000;
      const std::size_t first = i;
      while (i < number.size() && number[i] >= '0' && number[i] <= '9' && place > 0) {
        millionths += (number[i] - '0') * place;
        place /= 10;
        ++i;
      }
      if (i == first) return std::nullopt;
    }
    if (i != number.size()) return std::nullopt;
  }
  if (millionths > 10'000'000) return std::nullopt;
  const int64_t g = std::gcd(millionths, int64_t(1'000'000));
  return Rate{millionths / g, 1'000'000 / g};
}

std::optional<FormValue> ReadField(const FormField& field, std::string_view text,
                                   std::string_view caption, std::string& refusal) {
  FormValue value;
  const std::string_view trimmed = TrimBlank(text);
  if (field.kind == FieldKind::kFlag) {
    const std::string word = Compact(trimmed);
    value.empty = word.empty();
    for (const std::string_view on : {"1", "on", "yes", "true", "はい"}) value.on |= word == on;
    for (const std::string_view off : {"", "0", "off", "no", "false", "いいえ"}) {
      if (word == off) return value;
    }
    if (value.on) return value;
    refusal = Cat(caption, "は はい か いいえ で答えてください。");
    return std::nullopt;
  }
  if (trimmed.empty()) {
    if (!field.when_empty.empty()) return value;
    refusal = Cat(caption, "を入力してください。");
    return std::nullopt;
  }
  value.empty = false;
  switch (field.kind) {
    case FieldKind::kAmount: {
      const std::optional<Money> amount = ReadAmountField(trimmed, caption, refusal);
      if (!amount) return std::nullopt;
      value.amount = *amount;
      return value;
    }
    case FieldKind::kCount: {
      const std::optional<int> count =
          ReadCountField(trimmed, {caption, field.least, field.most, std::nullopt}, refusal);
      if (!count) return std::nullopt;
      value.count = *count;
      return value;
    }
    case FieldKind::kDate: {
      const std::optional<CivilDate> date = ReadDateText(trimmed);
      if (!date) {
        refusal = Cat(caption,
                      "は 2024-04-01、2024/4/1 または 令和6年4月1日 のように、"
                      "ある日で入力してください。");
        return std::nullopt;
      }
      value.date = *date;
      return value;
    }
    case FieldKind::kFlag:
      break;
    case FieldKind::kRate:
    case FieldKind::kChoice: {
      const std::string compact = Compact(trimmed);
      for (std::size_t i = 0; i < field.choices.size(); ++i) {
        if (MatchesChoice(compact, field.choices[i])) {
          value.choice = i;
          return value;
        }
      }
      if (field.kind == FieldKind::kRate) {
        if (const std::optional<Rate> rate = ReadRateText(trimmed)) {
          value.rate = *rate;
          return value;
        }
      }
      // A long list is not said again beside its field.
      constexpr std::size_t kChoicesSaid = 4;
      if (field.kind == FieldKind::kChoice && field.choices.size() > kChoicesSaid) {
        refusal = Cat(caption, "を一覧から選んでください。");
        return std::nullopt;
      }
      std::string choices;
      for (const FieldChoice& c : field.choices) {
        choices += Cat(choices.empty() ? "" : "、", c.caption);
      }
      refusal = field.kind == FieldKind::kRate
                    ? Cat(caption, "は 3%、14.6%、年1割4分6厘 のような年利",
                          choices.empty() ? "" : "か、", choices, "で入力してください。")
                    : Cat(caption, "は ", choices, " のどれかを選んでください。");
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace ranvelo
