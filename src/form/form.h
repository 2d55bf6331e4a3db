#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/civil_date.h"
#include "form/part.h"
#include "money/money.h"

namespace ranvelo {

// A calculator's input described as data: its fields with their captions and kinds, and its
// repeated rows (periods, payments, heirs). Every front end draws a form from the description
// (the desktop's dialog, the page's panel) and hands back the texts as typed (a FilledForm),
// which the calculator reads with one function, the batch's words included.

enum class FieldKind {
  kAmount,  // yen, 0 or more
  kCount,   // a whole number from `least` to `most`
  kDate,    // a day: 2024-04-01, 2024/4/1, 令和6年4月1日, R6.4.1
  kRate,    // a rate per year: 3%, 14.6%, 年1割4分6厘; or one of the choices (法定利率)
  kChoice,  // one of the choices
  kFlag,    // on or off: a box ticked ("1", "on", "yes", "はい") or not (empty, "0", "off")
};

struct FieldChoice {
  std::string_view word;        // as the batch and the page's link say it: "statutory"
  std::string_view caption;     // as the form shows it: "法定利率"
  std::string_view group = {};  // where a long list is grouped, the group's name: "執行"
};

struct FormField {
  std::string_view name;     // the page's and the link's key: "principal"
  std::string_view caption;  // "元本"
  FieldKind kind;
  // What an empty field means, where it means something ("なし", "前の期間の翌日"); otherwise
  // an empty field is refused as missing. In a row, where `from_row_before` is set, from the
  // second row on: the first row has no row before it.
  std::string_view when_empty = {};
  std::string_view hint = {};  // a sample of what it takes, shown in the empty field
  std::span<const FieldChoice> choices = {};
  int least = 0;
  int most = 0;
  std::string_view unit = {};  // what follows the field: "円" for amounts, "時間", "枚"
  // What the field is asked under: a flag ("travel": while it is ticked), or a choice with one
  // of its words ("filing=divorce-suit") or any other ("filing!=divorce-suit"); the flag or
  // choice of the same row, else of the form. While it does not hold, the field is not read
  // (and is drawn disabled).
  std::string_view asked_when = {};
  // The text a new field starts with, where it has one: a count of 1.
  std::string_view initial = {};
  // What empty means is taken from the row before (a period's first day): the first row's
  // empty field is refused.
  bool from_row_before = false;
};

// Rows of the same fields, as many as the user adds, from `least` to `most`.
struct FormRows {
  std::string_view name;     // "periods"
  std::string_view caption;  // "期間"
  std::span<const FormField> fields;
  int least;
  int most;
  std::string_view add_caption;     // "期間を追加"
  std::string_view remove_caption;  // "除く"
};

struct FormDescription {
  std::string_view name;   // the calculator's, as the batch names it: "interest"
  std::string_view title;  // the dialog's title: "利息・遅延損害金の計算"
  std::span<const FormField> fields;
  std::span<const FormRows> rows;
  // How ranvelo-calc's words fill the form, for its usage: lines in English.
  std::string_view words_usage = {};
  // What the form is for, under its title, where that is not plain from the title.
  std::string_view note = {};
};

// A form as filled in: each field's text as typed, by name; each row group's rows, each row the
// texts of its fields in their order. A field not given is empty.
struct FilledForm {
  std::vector<std::pair<std::string, std::string>> fields;
  std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>> rows;

  std::string_view Field(std::string_view name) const;
  const std::vector<std::vector<std::string>>& Rows(std::string_view name) const;
  void Set(std::string_view name, std::string text);
  std::vector<std::vector<std::string>>& RowsOf(std::string_view name);
};

// Why a field could not be read, for beside it: the field (and its row group and row, from 0,
// where it is in one), and the sentence. A refusal of the whole form names no field.
struct FieldRefusal {
  std::string_view rows;  // empty: a field of the form itself
  int row = -1;
  std::string_view field;
  std::string said;
};

// What a field's text reads as: empty (and so none), or a value of its kind.
struct FormValue {
  bool empty = true;
  Money amount;
  int count = 0;
  CivilDate date;
  Rate rate{0, 1};
  std::optional<std::size_t> choice;  // for a rate, one of its choices instead of a figure
  bool on = false;                    // a flag
};
// Reads one field's text; on refusal returns nothing and says why in `refusal`, naming
// `caption` (which may carry the row: "期間2の起算日").
std::optional<FormValue> ReadField(const FormField& field, std::string_view text,
                                   std::string_view caption, std::string& refusal);

// The form's own fields (not its rows) read, in the description's order: each field's value,
// or nothing where it is refused (its refusal added to `refusals`) or not asked.
std::vector<std::optional<FormValue>> ReadFormFields(const FormDescription& form,
                                                     const FilledForm& filled,
                                                     std::vector<FieldRefusal>& refusals);

// Whether a field of the form is asked as it is filled: not while what it is asked under does
// not hold.
bool FieldAsked(const FormDescription& form, const FilledForm& filled, const FormField& field);
// The same for a field of a row (`texts`, the row's texts in the order of its fields).
bool RowFieldAsked(const FormDescription& form, const FilledForm& filled, const FormRows& rows,
                   const std::vector<std::string>& texts, const FormField& field);

// The caption of a field in a row as a refusal names it: "期間2の起算日".
std::string RowFieldCaption(const FormRows& rows, int row, const FormField& field);

// A day as an office writes it: 2024-04-01, 2024/4/1, 2024.4.1, 2024年4月1日, 令和6年4月1日
// (元年 too), R6.4.1, H31.4.30; full-width digits alike. A day outside its era is none.
std::optional<CivilDate> ReadDateText(std::string_view text);
// A rate per year: "3%", "14.6", "年14.6%", "18パーセント", "年1割4分6厘" (割 10 %, 分 1 %, 厘
// 0.1 %, 毛 0.01 %); up to four decimals of a percent, at most 1,000 %.
std::optional<Rate> ReadRateText(std::string_view text);

}  // namespace ranvelo
