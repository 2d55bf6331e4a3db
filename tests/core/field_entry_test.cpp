/*
 * Plays keys into a FieldEntry and checks the text shown, the number held and whether a key was
 * taken, refused or ignored. Play turns a string into calls on the entry and records a Step after
 * each key; Texts strips those steps down to what was shown. An entry keeps its state from one
 * Play to the next, so the order of calls within a test matters.
 */
#include "field/field_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ranvelo {
namespace {

FieldSettings Input() {  // the input fields of the main window
  FieldSettings s;
  s.max_digits = 11;
  s.fix_decimal = 0;
  s.permit_negative = false;
  s.del_all_clear = true;
  s.zero_display = true;
  return s;
}
FieldSettings FreeInput() {  // the notarial input: decimals not fixed
  FieldSettings s = Input();
  s.fix_decimal = -1;
  return s;
}

// Keys as a string: characters are typed; '<' is Backspace, '#' Delete, '~' Escape, '^' means
// "the next key comes with the whole text selected".
struct Step {
  std::string text;
  KeyOutcome outcome;
};
// '^' only sets a flag and adds no step, so a step's index counts real keys: "^123" gives three
// steps, not four.
std::vector<Step> Play(FieldEntry& f, const std::u32string& keys) {
  std::vector<Step> steps;
  bool selected = false;
  for (char32_t k : keys) {
    if (k == U'^') {
      selected = true;
      continue;
    }
    KeyOutcome o;
    if (k == U'<') {
      o = f.backspace(selected);
    } else if (k == U'#') {
      o = f.del(selected);
    } else if (k == U'~') {
      f.escape();
      // escape() reports no outcome, so the step is given kTaken here.
      o = KeyOutcome::kTaken;
    } else {
      o = f.typeChar(k, selected);
    }
    // A selection lasts for one key: in "^123" the 1 replaces the old text, then 2 and 3 append to
    // it.
    selected = false;
    steps.push_back({f.text(), o});
  }
  return steps;
}
std::vector<std::string> Texts(const std::vector<Step>& steps) {
  std::vector<std::string> texts;
  for (const Step& s : steps) texts.push_back(s.text);
  return texts;
}

using Texts_ = std::vector<std::string>;

TEST(FieldEntryTest, DigitsBuildTheNumberAndBackspaceAndDeleteTakeItApart) {
  FieldEntry f(Input());
  EXPECT_EQ(f.text(), "0");
  // Backspace takes one digit and the comma with it, 1,234 to 123; Delete with nothing selected
  // clears the field because Input() sets del_all_clear.
  EXPECT_EQ(Texts(Play(f, U"1234<#")), (Texts_{"1", "12", "123", "1,234", "123", "0"}));
  EXPECT_EQ(f.value(), 0);
  // Zeros typed into a field showing 0 are not stacked up as leading zeros.
  EXPECT_EQ(Texts(Play(f, U"00")), (Texts_{"0", "0"}));
}

TEST(FieldEntryTest, TheTwelfthDigitIsRefused) {
  FieldEntry f(Input());
  const auto steps = Play(f, U"999999999999");
  EXPECT_EQ(steps.back().outcome, KeyOutcome::kRefused);
  // Index 10 is the eleventh nine, the last that max_digits = 11 lets in.
  EXPECT_EQ(steps[10].outcome, KeyOutcome::kTaken);
  EXPECT_EQ(f.text(), "99,999,999,999");
  EXPECT_EQ(f.value(), 99999999999.0L);
}

// Refused and ignored are different outcomes: point and minus belong to numbers but not to this
// field, while a letter or 円 is no number key at all. Neither alters the text or the value.
TEST(FieldEntryTest, PointAndMinusBeepInAWholeYenFieldAndLettersAreIgnored) {
  FieldEntry f(Input());
  Play(f, U"12");
  EXPECT_EQ(f.typeChar(U'.', false), KeyOutcome::kRefused);
  EXPECT_EQ(f.typeChar(U'-', false), KeyOutcome::kRefused);
  EXPECT_EQ(f.typeChar(U'a', false), KeyOutcome::kIgnored);
  EXPECT_EQ(f.typeChar(U'円', false), KeyOutcome::kIgnored);
  EXPECT_EQ(f.text(), "12");
  EXPECT_EQ(f.value(), 12);
}

TEST(FieldEntryTest, ASelectionIsReplacedByTheNextDigit) {
  FieldEntry f(Input());
  Play(f, U"123");
  EXPECT_EQ(Texts(Play(f, U"^4")), (Texts_{"4"}));
  // Over a selection Backspace clears everything, not just the last digit.
  EXPECT_EQ(Texts(Play(f, U"^<")), (Texts_{"0"}));
}

TEST(FieldEntryTest, ARefusedKeyLeavesTheSelectedValueAsItWas) {
  // Two decimals of two digits: no integer digit may be typed at all.
  FieldSettings cents = FreeInput();
  cents.max_digits = 2;
  cents.fix_decimal = 2;
  FieldEntry f(cents);
  Play(f, U".5");
  EXPECT_EQ(f.text(), "0.5");  // while typing, the decimals typed
  // The refusal has to be decided before the selection is dropped; otherwise the 3 would be turned
  // away and 0.5 lost as well.
  const auto steps = Play(f, U"^3");
  EXPECT_EQ(steps.back().outcome, KeyOutcome::kRefused);
  EXPECT_EQ(f.text(), "0.5");  // while typing, the decimals typed
  EXPECT_EQ(f.value(), 0.5L);
  // A whole-yen field: the point is refused over a selection and changes nothing.
  FieldEntry yen(Input());
  Play(yen, U"500");
  EXPECT_EQ(yen.typeChar(U'.', true), KeyOutcome::kRefused);
  EXPECT_EQ(yen.value(), 500);
  EXPECT_EQ(Texts(Play(yen, U"^7")), (Texts_{"7"}));
}

TEST(FieldEntryTest, FullWidthDigitsTypeAsDigits) {
  FieldEntry f(Input());
  EXPECT_EQ(Texts(Play(f, U"１２")), (Texts_{"1", "12"}));
}

TEST(FieldEntryTest, EscapeReturnsToTheValueAtFocusIn) {
  FieldEntry f(Input());
  f.setValue(500);
  // focusIn comes after setValue so that 500 is the value Escape goes back to.
  f.focusIn();
  Play(f, U"^123");
  EXPECT_EQ(f.value(), 123);
  f.escape();
  EXPECT_EQ(f.text(), "500");
  EXPECT_EQ(f.value(), 500);
}

TEST(FieldEntryTest, APastedFractionShowsRoundedAndTheNextDigitAppendsToTheRoundedNumber) {
  FieldEntry f(Input());
  f.setValue(2.5L);
  EXPECT_EQ(f.text(), "3");
  EXPECT_EQ(f.value(), 2.5L);
  // Until a key is typed the entry holds 2.5 behind the shown 3. The digit then joins what the
  // user sees, 3 and 1 making 31, and the hidden fraction is gone.
  Play(f, U"1");
  EXPECT_EQ(f.text(), "31");
  EXPECT_EQ(f.value(), 31);
}

TEST(FieldEntryTest, AFreeFieldTakesATypedFraction) {
  FieldEntry f(FreeInput());
  EXPECT_EQ(Texts(Play(f, U"1.5")), (Texts_{"1", "1.", "1.5"}));
  EXPECT_EQ(f.value(), 1.5L);
  EXPECT_EQ(f.typeChar(U'.', false), KeyOutcome::kRefused);  // a second point
  // The typed zero stays visible as 1.50 although the number is still 1.5; the 5 after it must
  // land in the third decimal, giving 1.505.
  EXPECT_EQ(Texts(Play(f, U"05")), (Texts_{"1.50", "1.505"}));
  EXPECT_EQ(f.value(), 1.505L);
}

TEST(FieldEntryTest, APointInAFieldShowingZeroStartsWithTheZero) {
  FieldEntry f(FreeInput());
  EXPECT_EQ(Texts(Play(f, U".25")), (Texts_{"0.", "0.2", "0.25"}));
  EXPECT_EQ(f.digitsEntered(), 3);  // the zero before the point counts
  EXPECT_EQ(f.value(), 0.25L);
}

TEST(FieldEntryTest, DigitsAfterThePointCountAgainstMaxDigits) {
  FieldEntry f(FreeInput());
  // Nine digits before the point and two after it make eleven; the point itself is not counted.
  Play(f, U"123456789.12");
  EXPECT_EQ(f.typeChar(U'3', false), KeyOutcome::kRefused);
  EXPECT_EQ(f.text(), "123,456,789.12");
  FieldEntry g(FreeInput());
  Play(g, U"12345678901");
  EXPECT_EQ(g.typeChar(U'.', false), KeyOutcome::kRefused);  // 11 digits already
}

TEST(FieldEntryTest, BackspaceThroughAFraction) {
  FieldEntry f(FreeInput());
  Play(f, U"12.5");
  // 12.5 -> "12." (the last decimal gone, the point ends with it) -> 1.
  EXPECT_EQ(Texts(Play(f, U"<<")), (Texts_{"12.", "1"}));
  EXPECT_EQ(f.value(), 1);
  FieldEntry g(FreeInput());
  Play(g, U"7.");
  // A point just typed takes a Backspace of its own, 7. to 7 to 0, whereas above the second
  // Backspace took the 2 together with the point.
  EXPECT_EQ(Texts(Play(g, U"<<")), (Texts_{"7", "0"}));
}

TEST(FieldEntryTest, FocusOutEndsAnUnfinishedFraction) {
  FieldEntry f(FreeInput());
  Play(f, U"12.");
  EXPECT_EQ(f.text(), "12.");
  f.focusOut();
  EXPECT_EQ(f.text(), "12");
  EXPECT_FALSE(f.pointTyped());
  // With the point dropped at focus out, the next digit joins the whole number: 123, not 12.3.
  Play(f, U"3");
  EXPECT_EQ(f.text(), "123");
}

TEST(FieldEntryTest, DeleteWithoutDelAllClearNeedsASelection) {
  FieldSettings s = Input();
  s.del_all_clear = false;
  FieldEntry f(s);
  Play(f, U"45");
  EXPECT_EQ(f.del(false), KeyOutcome::kIgnored);
  EXPECT_EQ(f.text(), "45");
  EXPECT_EQ(f.del(true), KeyOutcome::kTaken);
  EXPECT_EQ(f.text(), "0");
}

TEST(FieldEntryTest, MinusTurnsTheSignWhereNegativesAreAllowed) {
  FieldSettings s = FreeInput();
  s.permit_negative = true;
  FieldEntry f(s);
  // Minus may come after digits: it turns the sign of the number already there, and later digits
  // go on behind it, -12 to -123.
  EXPECT_EQ(Texts(Play(f, U"12-3")), (Texts_{"1", "12", "-12", "-123"}));
  EXPECT_EQ(f.value(), -123);
}

TEST(FieldEntryTest, AValueFromOutsideSetsTheCounts) {
  FieldEntry f(FreeInput());
  f.setValue(1234.25L);
  // 1234.25 counts as if typed: four digits and two decimals make six. The 5 below therefore
  // becomes a third decimal.
  EXPECT_EQ(f.digitsEntered(), 6);
  EXPECT_EQ(f.decimalsEntered(), 2);
  EXPECT_TRUE(f.pointTyped());
  Play(f, U"5");
  EXPECT_EQ(f.text(), "1,234.255");
}

}  // namespace
}  // namespace ranvelo
