#include "valuation/unvaluable.h"

#include "money/grouped_text.h"
#include "text/cat.h"

namespace ranvelo {

UnvaluableValue UnvaluableClaimOn(CivilDate as_of) {
  if (as_of < kUnvaluableClaimFrom) {
    return {
        kUnvaluableClaimBefore2004,
        Cat("民事訴訟費用等に関する法律 4条2項（", JapaneseDate(DayBefore(kUnvaluableClaimFrom)),
            "までの額。lawyers.or.jp「訴額は、平成16年4月1日から160万円になります」。",
            UnitYenText(kUnvaluableClaimBefore2004), "となった日は確認できていません）"),
        false};
  }
  return {
      kUnvaluableClaim,
      Cat("民事訴訟費用等に関する法律 4条2項（平成15年法律第128号により",
          JapaneseDate(kUnvaluableClaimFrom), "から。courts.go.jp の手数料の案内、lawyers.or.jp）"),
      true};
}

}  // namespace ranvelo
