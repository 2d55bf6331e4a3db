#include "interest/interest.h"

#include <gtest/gtest.h>

#include <chrono>

#include "../common/interest_cases.h"
#include "calculation/calculation.h"
#include "form/form.h"
#include "interest/interest_calculator.h"
#include "interest/interest_form.h"
#include "money/money_text.h"
#include "statement/statement.h"

namespace ranvelo {
namespace {

std::string Said(const Calculation& c) {
  return c.workings().Text(2);
}

// Every case of the shared table, read from its words by the form the dialog and the page fill.
TEST(InterestTest, EveryCaseOfTheTableGivesItsFiguresOrItsRefusal) {
  for (const InterestCaseRow& row : ReadInterestCases()) {
    SCOPED_TRACE(row.words);
    std::string why;
    const std::optional<FilledForm> form = InterestWords(row.words, why);
    ASSERT_TRUE(form) << why;
    const InterestReading reading = ReadInterestForm(*form);
    if (row.refused) {
      ASSERT_FALSE(reading.interest);
      EXPECT_NE(RefusalsText(reading.refusals).find(row.said), std::string::npos)
          << RefusalsText(reading.refusals);
      continue;
    }
    ASSERT_TRUE(reading.interest) << RefusalsText(reading.refusals);
    const Calculation c(
        {CalculatorId::kInterest, InterestInput{*reading.interest}, CivilDate{2026, 12, 18}});
    EXPECT_EQ(PlainDecimal(c.value(0).exact), row.principal_left);
    EXPECT_EQ(PlainDecimal(c.value(1).exact), row.interest);
    EXPECT_EQ(PlainDecimal(c.value(2).exact), row.total);
    EXPECT_NE(Said(c).find(row.said), std::string::npos) << Said(c);
  }
}

// The handout's case part by part: two whole years, then 14 days over 365; the parts exact and
// the cut said once at the end.
TEST(InterestTest, TheWorkingShowsEachPartAndTheOneCut) {
  InterestCase c;
  c.principal = Money::Yen(100'000);
  c.periods.push_back({{2021, 8, 2}, {2023, 8, 15}, RateSource::kGiven, {18, 100}, ""});
  const InterestResult r = ComputeInterest(c);
  ASSERT_EQ(r.parts.size(), 2u);
  EXPECT_EQ(r.parts[0].piece.years, 2);
  EXPECT_EQ(r.parts[0].piece.to, (CivilDate{2023, 8, 1}));
  EXPECT_EQ(r.parts[1].piece.days, 14);
  EXPECT_EQ(r.parts[1].piece.divisor, 365);
  EXPECT_EQ(TextsOf(r.parts[1]).amount, "690.411…円");  // 2,520,000 / 3,650 = 690.41095…
  EXPECT_EQ(r.accrued, YenFraction(Money::Yen(36'000)) + YenFraction::Of(252'000, 365));
  const std::vector<std::string> lines = InterestWorkingLines(c, r);
  EXPECT_NE(lines[1].find("2021年8月2日〜2023年8月1日（2年）100,000円 × 年18% × 2 = 36,000円"),
            std::string::npos)
      << lines[1];
  EXPECT_NE(lines[3].find("円未満切捨て 36,690円"), std::string::npos) << lines[3];
}

// The working and the table list parts and payments by their days from one list: a payment
// stands after the part that ends on its day and before the one that starts the day after; one
// after the last part's end stands last.
TEST(InterestTest, PaymentsStandBetweenThePartsByTheirDays) {
  InterestCase c;
  c.principal = Money::Yen(1'000'000);
  c.periods.push_back({{2024, 1, 1}, {2024, 12, 31}, RateSource::kGiven, {10, 100}, ""});
  c.payments.push_back({{2024, 3, 31}, Money::Yen(100'000)});
  c.payments.push_back({{2025, 1, 15}, Money::Yen(1'000)});
  const InterestResult r = ComputeInterest(c);
  const std::vector<InterestEvent> events = InterestEvents(r);
  std::string order;
  for (const InterestEvent& e : events) order += e.payment != nullptr ? "P" : "I";
  EXPECT_EQ(order, "IPIP");
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].part->piece.to, (CivilDate{2024, 3, 31}));
  EXPECT_EQ(events[2].part->piece.from, (CivilDate{2024, 4, 1}));
  EXPECT_EQ(events[3].payment->payment.day, (CivilDate{2025, 1, 15}));
  // The working says them in that order.
  const std::vector<std::string> lines = InterestWorkingLines(c, r);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_NE(lines[2].find("2024年3月31日 支払"), std::string::npos) << lines[2];
  EXPECT_NE(lines[4].find("2025年1月15日 支払"), std::string::npos) << lines[4];
}

// A part of a day's fraction rounded before adding moves the total: 87,510 against 87,511 is
// what one office's page gets. Exact parts make rounding once the only rounding.
TEST(InterestTest, PartsAreAddedExactlyBeforeTheOneCut) {
  // 0.6 yen a part: 1,000 yen at 73 % over 365 days is 2 yen a day; choose parts of .5 and .6.
  InterestCase c;
  c.principal = Money::Yen(1'000);
  c.periods.push_back({{2023, 1, 1}, {2023, 1, 1}, RateSource::kGiven, {1, 10}, ""});
  c.periods.push_back({{2023, 1, 2}, {2023, 1, 2}, RateSource::kGiven, {1, 10}, ""});
  c.periods.push_back({{2023, 1, 3}, {2023, 1, 3}, RateSource::kGiven, {1, 10}, ""});
  c.periods.push_back({{2023, 1, 4}, {2023, 1, 4}, RateSource::kGiven, {1, 10}, ""});
  // Each part is 100/365 = 0.27397… yen; four cut one by one are 0, together 1.0958… → 1.
  const InterestResult r = ComputeInterest(c);
  EXPECT_EQ(r.parts.size(), 4u);
  EXPECT_EQ(r.interest_yen, Money::Yen(1));
}

TEST(InterestTest, StretchesCountWholeYearsFromTheirFirstDayThenDaysByYear) {
  struct Case {
    CivilDate from, to;
    std::vector<std::tuple<int, long, int>> pieces;  // years, days, divisor
  } cases[] = {
      {{2021, 8, 2}, {2023, 8, 1}, {{2, 0, 0}}},
      {{2021, 8, 2}, {2021, 8, 2}, {{0, 1, 365}}},
      {{2023, 12, 1}, {2024, 3, 31}, {{0, 31, 365}, {0, 91, 366}}},
      {{2024, 12, 31}, {2025, 1, 1}, {{0, 1, 366}, {0, 1, 365}}},
      {{2020, 2, 29}, {2021, 2, 28}, {{1, 0, 0}}},
      {{2020, 2, 29}, {2021, 3, 1}, {{1, 0, 0}, {0, 1, 365}}},
      {{2019, 3, 1}, {2020, 2, 29}, {{1, 0, 0}}},
      {{2024, 5, 1}, {2024, 4, 30}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(IsoDate(c.from) + " " + IsoDate(c.to));
    const std::vector<StretchPiece> got = PiecesOfStretch(c.from, c.to, CourtsDayCount());
    ASSERT_EQ(got.size(), c.pieces.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].years, std::get<0>(c.pieces[i]));
      EXPECT_EQ(got[i].days, std::get<1>(c.pieces[i]));
      EXPECT_EQ(got[i].divisor, std::get<2>(c.pieces[i]));
    }
    if (!got.empty()) {
      EXPECT_EQ(got.front().from, c.from);
      EXPECT_EQ(got.back().to, c.to);
    }
  }
  // A contract's 365 days: one piece of days however the years fall.
  const auto fixed = PiecesOfStretch({2023, 12, 1}, {2024, 3, 31}, Fixed365DayCount());
  ASSERT_EQ(fixed.size(), 1u);
  EXPECT_EQ(fixed[0].days, 122);
}

TEST(InterestTest, TheStatutoryRateIsTheOneOfTheDayOfDefault) {
  const struct {
    CivilDate day;
    StatutoryKind kind;
    std::optional<Rate> rate;
  } cases[] = {
      {{1998, 7, 16}, StatutoryKind::kCivil, Rate{5, 100}},
      {{2020, 3, 31}, StatutoryKind::kCivil, Rate{5, 100}},
      {{2020, 4, 1}, StatutoryKind::kCivil, Rate{3, 100}},
      {{2023, 4, 1}, StatutoryKind::kCivil, Rate{3, 100}},
      {{2029, 3, 31}, StatutoryKind::kCivil, Rate{3, 100}},
      {{2029, 4, 1}, StatutoryKind::kCivil, std::nullopt},
      {{2020, 3, 31}, StatutoryKind::kCommercial, Rate{6, 100}},
      {{2020, 4, 1}, StatutoryKind::kCommercial, Rate{3, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(IsoDate(c.day));
    const std::optional<StatutoryRate> got = StatutoryRateOn(c.day, c.kind);
    ASSERT_EQ(got.has_value(), c.rate.has_value());
    if (!got) continue;
    EXPECT_EQ(got->rate.num * c.rate->den, c.rate->num * got->rate.den);
    EXPECT_FALSE(got->period->sources.empty());
  }
  // The civil periods join without a gap or an overlap.
  std::optional<CivilDate> last;
  for (const StatutoryRatePeriod& p : StatutoryRatePeriods()) {
    if (p.kind != StatutoryKind::kCivil) continue;
    if (last) {
      ASSERT_TRUE(p.from);
      EXPECT_EQ(*p.from, DayAfter(*last));
    }
    last = p.to;
  }
}

TEST(InterestTest, CapsOfTheInterestLimitationActByPrincipal) {
  const struct {
    int64_t principal;
    std::string interest, damages, band;
  } cases[] = {{0, "年20%", "年29.2%", "10万円未満"},
               {99'999, "年20%", "年29.2%", "10万円未満"},
               {100'000, "年18%", "年26.28%", "10万円以上100万円未満"},
               {999'999, "年18%", "年26.28%", "10万円以上100万円未満"},
               {1'000'000, "年15%", "年21.9%", "100万円以上"},
               {99'999'999'999, "年15%", "年21.9%", "100万円以上"}};
  for (const auto& c : cases) {
    const InterestCaps caps = InterestCapsFor(Money::Yen(c.principal));
    EXPECT_EQ(AnnualRateText(caps.interest), c.interest) << c.principal;
    EXPECT_EQ(AnnualRateText(caps.damages), c.damages) << c.principal;
    EXPECT_EQ(caps.band, c.band) << c.principal;
  }
}

TEST(FormTest, DaysAndRatesAsOfficesWriteThem) {
  const std::pair<std::string_view, std::optional<CivilDate>> days[] = {
      {"2024-04-01", CivilDate{2024, 4, 1}},
      {"2024/4/1", CivilDate{2024, 4, 1}},
      {"2024.4.1", CivilDate{2024, 4, 1}},
      {"2024年4月1日", CivilDate{2024, 4, 1}},
      {"令和6年4月1日", CivilDate{2024, 4, 1}},
      {"令和元年5月1日", CivilDate{2019, 5, 1}},
      {"R6.4.1", CivilDate{2024, 4, 1}},
      {"h31.4.30", CivilDate{2019, 4, 30}},
      {"平成31年5月1日", std::nullopt},
      {"令和1年4月30日", std::nullopt},
      {"昭和64年1月7日", CivilDate{1989, 1, 7}},
      {"２０２４－０４－０１", CivilDate{2024, 4, 1}},
      {"2024-02-30", std::nullopt},
      {"2024/4-1", std::nullopt},
      {"24/4/1", std::nullopt},
      {"", std::nullopt},
      {"2024年4月1", std::nullopt},
  };
  for (const auto& [text, day] : days) {
    EXPECT_EQ(ReadDateText(text), day) << text;
  }
  const std::pair<std::string_view, std::optional<std::pair<int64_t, int64_t>>> rates[] = {
      {"3%", std::pair{3, 100}},
      {"14.6", std::pair{146, 1000}},
      {"年14.6%", std::pair{146, 1000}},
      {"年1割4分6厘", std::pair{146, 1000}},
      {"年3分", std::pair{3, 100}},
      {"26.28%", std::pair{657, 2500}},
      {"0.0001%", std::pair{1, 1000000}},
      {"１８％", std::pair{18, 100}},
      {"0.00001%", std::nullopt},
      {"1001%", std::nullopt},
      {"3分1割", std::nullopt},
      {"-3%", std::nullopt},
      {"5%%", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, rate] : rates) {
    const std::optional<Rate> got = ReadRateText(text);
    ASSERT_EQ(got.has_value(), rate.has_value()) << text;
    if (got) {
      EXPECT_EQ(got->num * rate->second, rate->first * got->den) << text;
    }
  }
}

// The form's refusals name their field and row, so that every front end puts each beside its
// field; an empty field is never 0, and the second period may start the day after the first.
TEST(FormTest, TheInterestFormRefusesFieldByField) {
  FilledForm form;
  form.Set("principal", "");
  form.RowsOf("periods") = {{"", "2024-12-31", "5%"}, {"", "2025-06-30", "法定"}};
  form.RowsOf("payments") = {{"2025-01-10", "abc"}};
  const InterestReading reading = ReadInterestForm(form);
  ASSERT_FALSE(reading.interest);
  std::vector<std::string> where;
  for (const FieldRefusal& r : reading.refusals) {
    where.push_back(Cat(r.rows, std::to_string(r.row), r.field));
  }
  EXPECT_EQ(where, (std::vector<std::string>{"-1principal", "periods0from", "payments0amount"}));

  form.Set("principal", "1,000,000");
  form.RowsOf("periods")[0][0] = "2024-01-01";
  form.RowsOf("payments").clear();
  const InterestReading read = ReadInterestForm(form);
  ASSERT_TRUE(read.interest) << RefusalsText(read.refusals);
  ASSERT_EQ(read.interest->periods.size(), 2u);
  EXPECT_EQ(read.interest->periods[1].from, (CivilDate{2025, 1, 1}));
  EXPECT_EQ(read.interest->periods[1].source, RateSource::kStatutory);
}

// The batch's words read back from the words a case writes: the statement's table and a link
// say the same case.
TEST(FormTest, ACaseWritesTheWordsThatReadItBack) {
  for (const InterestCaseRow& row : ReadInterestCases()) {
    if (row.refused) continue;
    std::string why;
    const InterestCase first = *ReadInterestForm(*InterestWords(row.words, why)).interest;
    const std::string words = InterestWordsText(first);
    const std::optional<FilledForm> again = InterestWords(words, why);
    ASSERT_TRUE(again) << words << ": " << why;
    const InterestReading second = ReadInterestForm(*again);
    ASSERT_TRUE(second.interest) << words;
    EXPECT_EQ(InterestWordsText(*second.interest), words);
    EXPECT_EQ(ComputeInterest(*second.interest).total, ComputeInterest(first).total) << words;
  }
}

TEST(FormTest, WordsOfAnotherFormAreRefusedNamingThePart) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"1,000,000 at 5%", "part 1"},
      {"1,000,000 from 2024-01-01 at 5%", "period 1"},
      {"1,000,000 from 2024-01-01 to 2024-12-31 at 5%, 2025-06-30 at 3%", "period 2"},
      {"1,000,000 from 2024-01-01 to 2024-12-31 at 5%; paid 100 2024-06-01", "part 2"},
      {"1,000,000 from 2024-01-01 to 2024-12-31 at 5%; refund 100", "part 2"},
  };
  for (const auto& [words, part] : cases) {
    std::string why;
    EXPECT_FALSE(InterestWords(words, why)) << words;
    EXPECT_NE(why.find(part), std::string::npos) << words << ": " << why;
  }
}

TEST(YenFractionTest, ExactSumsAndOneCut) {
  const YenFraction third = YenFraction::Of(1, 3);
  EXPECT_EQ(third + third + third, YenFraction(Money::Yen(1)));
  EXPECT_EQ((YenFraction(Money::Yen(10)) - third).FloorToYen(), Money::Yen(9));
  EXPECT_EQ(YenFraction::Of(-1, 2).FloorToYen(), Money::Yen(-1));
  EXPECT_EQ(PlainDecimal(YenFraction::Of(2, 3).RoundedToRaw()), "0.6667");
  EXPECT_EQ(FractionText(YenFraction::Of(2, 3)), "0.6667…円");
  EXPECT_EQ(FractionText(YenFraction(Money::Yen(1'234))), "1,234円");
  EXPECT_EQ(YenFraction::Of(5, 2).ExactText(), "2.5");
  EXPECT_EQ(YenFraction::Of(2, 3).ExactText(), "(2 ÷ 3)");
  const YenFraction large(Money::Yen(Money::kMaxWholeYen));
  const Rate huge{INT64_MAX, 1};
  EXPECT_THROW(large * huge * huge, std::overflow_error);
}

// The statement records a case with its parts, one line each, and its total.
TEST(InterestTest, TheStatementListsEachPart) {
  std::string why;
  const InterestCase c =
      *ReadInterestForm(*InterestWords("1,000,000 from 2021-04-01 to 2023-03-31 at 3%; "
                                       "paid 130,000 on 2022-03-31",
                                       why))
           .interest;
  Statement statement;
  statement.Add({"10:00:00", Calculation({CalculatorId::kInterest, InterestInput{c},
                                          CivilDate{2026, 12, 18}})});
  StatementOptions options;
  options.made = {2026, 12, 18};
  const std::string text = statement.Text(options);
  EXPECT_NE(text.find("2021年4月1日〜2022年3月31日（1年）1,000,000円 × 年3% × 1 = 30,000円"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("2022年4月1日〜2023年3月31日（1年）900,000円 × 年3% × 1 = 27,000円"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("合計"), std::string::npos);
  EXPECT_NE(text.find("927,000"), std::string::npos) << text;
}

}  // namespace
}  // namespace ranvelo
