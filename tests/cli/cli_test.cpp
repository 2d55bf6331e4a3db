// The batch calculator as a script sees it: a process with arguments, standard input, standard
// output, standard error and an exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../common/claim_cases.h"
#include "../common/dated_court_cases.h"
#include "../common/filing_cases.h"
#include "../common/filings_form_cases.h"
#include "../common/interest_cases.h"
#include "../common/will_cases.h"

namespace {

struct CalcRun {
  int status;
  std::string out;
  std::string err;
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class CalcTest : public testing::Test {
protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() /
            ("ranvelo-calc-test-" + std::to_string(::getpid()) + "-" +
             testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  // Runs ranvelo-calc with `args` (shell words) and `input` on standard input.
  CalcRun Calc(const std::string& args, const std::string& input = "") {
    { std::ofstream(m_dir / "in", std::ios::binary) << input; }
    const std::string command = std::string("'") + RANVELO_CALC + "' " + args + " < '" +
                                (m_dir / "in").string() + "' > '" + (m_dir / "out").string() +
                                "' 2> '" + (m_dir / "err").string() + "'";
    const int raw = std::system(command.c_str());
    return CalcRun{WEXITSTATUS(raw), ReadFile(m_dir / "out"), ReadFile(m_dir / "err")};
  }

  // Runs a shell command line in which $CALC is ranvelo-calc and $DIR the test's folder.
  CalcRun Shell(const std::string& line) {
    const std::string command = "CALC='" + std::string(RANVELO_CALC) + "' DIR='" + m_dir.string() +
                                "' sh -c '" + line + "' 2> '" + (m_dir / "err").string() + "'";
    const int raw = std::system(command.c_str());
    return CalcRun{WEXITSTATUS(raw), std::string(), ReadFile(m_dir / "err")};
  }
  std::filesystem::path dir() const { return m_dir; }

private:
  std::filesystem::path m_dir;
};

TEST_F(CalcTest, ArgumentsGiveOneTabSeparatedLinePerAmountAfterTheHeader) {
  const CalcRun r = Calc("stamp 1,234,567 0");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "訴訟物の価格\t訴　状\t控　訴\t上　告\t支払命令\t借地非訟\t調停申立\n"
            "1234567\t12000\t18000\t24000\t6000\t4800\t6000\n"
            "0\t0\t0\t0\t0\t0\t0\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(CalcTest, ValuesArePlainDecimalsWithUpToFourPlaces) {
  const CalcRun r = Calc("--no-header litigation 1234567");
  EXPECT_EQ(r.out, "1234567\t69135.5\t98765\t128394.5\t138271.7\t197531\t256790.3\n");
  const CalcRun c = Calc("conciliation --csv --no-header 10");
  EXPECT_EQ(c.out,
            "\xEF\xBB\xBF"
            "10,0.4667,0.6667,0.8667,0.9333,1.3333,1.7333\r\n");
}

TEST_F(CalcTest, EveryKindHasAHeaderWithOneColumnPerValue) {
  const std::pair<const char*, int> kinds[] = {
      {"stamp", 6},      {"litigation", 6}, {"conciliation", 6}, {"contract", 6},
      {"note", 6},       {"execution", 6},  {"will", 6},         {"construction", 3},
      {"bar-centre", 9}, {"industrial", 2}, {"notarial", 2}};
  for (const auto& [kind, values] : kinds) {
    const CalcRun r = Calc(std::string("--csv ") + kind + " 5000000");
    ASSERT_EQ(r.status, 0) << kind;
    const std::string header = r.out.substr(0, r.out.find('\n'));
    const std::string row = r.out.substr(header.size() + 1);
    EXPECT_EQ(std::count(header.begin(), header.end(), ','), values) << kind;
    EXPECT_EQ(std::count(row.begin(), row.end(), ','), values) << kind;
  }
  EXPECT_EQ(Calc("--no-header bar-centre 5000000").out,
            "5000000\t10000\t5000\t150000\t10000\t5000\t300000\t10000\t5000\t300000\n");
  EXPECT_EQ(Calc("--no-header notarial 1000000.5").out, "1000000.5\t7000\t20000\n");
}

TEST_F(CalcTest, StandardInputIsReadLineByLine) {
  const CalcRun r = Calc("--no-header construction", "1000000\r\n1,000,001\n１２３４５６７");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "1000000\t10000\t20000\t50000\n"
            "1000001\t10020\t20040\t50100\n"
            "1234567\t10480\t20960\t52400\n");
}

TEST_F(CalcTest, ABadLineKeepsItsRowAndIsReported) {
  const CalcRun r = Calc("--no-header stamp", "100000\nabc\n-5\n100000000000\n\n1\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "100000\t1000\t1500\t2000\t500\t400\t500\n"
            "abc\t\t\t\t\t\t\n"
            "-5\t\t\t\t\t\t\n"
            "100000000000\t\t\t\t\t\t\n"
            "\n"  // a blank line: an empty row, and no error
            "1\t1000\t1500\t2000\t500\t400\t500\n");
  EXPECT_NE(r.err.find("line 2: not an amount"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("\"abc\""), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("line 3: negative amount"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("line 4: more than 11 integer digits"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("line 5"), std::string::npos) << r.err;
  EXPECT_EQ(Calc("--no-header stamp", "\n \t\u3000\r\n").status, 0);
}

TEST_F(CalcTest, ABadArgumentIsCountedAmongTheAmounts) {
  const CalcRun r = Calc("--no-header will 0 12,34 3000075");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "0\t0\t0\t0\t0\t300000\t0\n12,34\t\t\t\t\t\t\n3000075\t0\t0\t0\t0\t300002\t0\n");
  EXPECT_NE(r.err.find("argument 2:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("\"12,34\""), std::string::npos) << r.err;
}

TEST_F(CalcTest, AnOverlongLineIsRefusedForItsLengthWithoutBeingKeptWhole) {
  const std::string huge(1 << 20, '9');
  const CalcRun r = Calc("--no-header stamp", "1\n" + huge + "\n2\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "1\t1000\t1500\t2000\t500\t400\t500\n" + std::string(65536, '9') +
                       "...\t\t\t\t\t\t\n2\t1000\t1500\t2000\t500\t400\t500\n");
  EXPECT_NE(r.err.find("line 2: longer than 65536 bytes"), std::string::npos) << r.err;
  EXPECT_LT(r.err.size(), 1000u);  // the message quotes the start of the line only
}

TEST_F(CalcTest, LongLinesAreReadAsTheSameTextGivenAsAnArgument) {
  // A will of 22 heirs, and an amount after 260 blanks: each longer than a small line buffer.
  std::string will;
  for (int heir = 0; heir < 22; ++heir) will += (heir ? " + " : "") + std::string("1,000,000円");
  const std::string padded = std::string(260, ' ') + "1,234,567";
  for (const auto& [kind, text] : std::vector<std::pair<std::string, std::string>>{
           {"notarial-will", will}, {"stamp", padded}}) {
    const CalcRun line = Calc("--no-header --as-of 2026-12-16 " + kind, text + "\n");
    const CalcRun argument = Calc("--no-header --as-of 2026-12-16 " + kind + " '" + text + "'");
    EXPECT_EQ(line.status, 0) << kind << line.err;
    EXPECT_EQ(line.out, argument.out) << kind;
    EXPECT_EQ(line.err, "") << kind;
  }
}

TEST_F(CalcTest, InputThatCannotBeReadIsAnErrorNotAnEmptyBatch) {
  for (const char* redirect : {"< \"$DIR\"", "<&-"}) {
    const CalcRun r = Shell(std::string("\"$CALC\" stamp ") + redirect + " > \"$DIR/out\"");
    EXPECT_EQ(r.status, 3) << redirect;
    EXPECT_NE(r.err.find("cannot read the input"), std::string::npos) << redirect << r.err;
  }
}

TEST_F(CalcTest, AmountsAsOfficesWriteThem) {
  const CalcRun r = Calc("--no-header construction",
                         "\xEF\xBB\xBF\"1,000,000\"\r\n"
                         "\u00A51,000,001\r\n"
                         "\u3000123万4,567円\r\n"
                         "0.01億\r\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "1000000\t10000\t20000\t50000\n"
            "1000001\t10020\t20040\t50100\n"
            "1234567\t10480\t20960\t52400\n"
            "1000000\t10000\t20000\t50000\n");
  // A byte-order mark pasted before an argument is read past as on standard input.
  const CalcRun marked = Calc(
      "--no-header construction '\xEF\xBB\xBF"
      "1,000,000'");
  EXPECT_EQ(marked.status, 0) << marked.err;
  EXPECT_EQ(marked.out, "1000000\t10000\t20000\t50000\n");
  const CalcRun ambiguous = Calc("--no-header construction", "1万2億\n");
  EXPECT_EQ(ambiguous.status, 1);
  EXPECT_NE(ambiguous.err.find("億 before 万"), std::string::npos) << ambiguous.err;
}

TEST_F(CalcTest, CsvIsWhatASpreadsheetOpensAsItIs) {
  const CalcRun r = Calc("--csv construction", "1000000\nab,\"c\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "\xEF\xBB\xBF"
            "請求する価額,あっせん,調　　停,仲　　裁\r\n"
            "1000000,10000,20000,50000\r\n"
            "\"ab,\"\"c\",,,\r\n");
  // Tab-separated output stays plain: no mark, LF, a tab in a text becomes a space.
  EXPECT_EQ(Calc("--no-header construction", "a\tb\n").out, "a b\t\t\t\n");
}

TEST_F(CalcTest, ASpreadsheetColumnGivesOneRowPerCellInStep) {
  // 10,000 cells, every seventh bad and every eleventh blank.
  std::string input;
  std::vector<std::string> cells;
  for (int i = 0; i < 10000; ++i) {
    std::string cell = i % 7 == 3 ? "n/a" : i % 11 == 5 ? "" : std::to_string(i * 1000 + 1);
    cells.push_back(cell);
    input += cell + "\r\n";
  }
  const CalcRun r = Calc("--no-header stamp", input);
  EXPECT_EQ(r.status, 1);
  std::istringstream rows(r.out);
  std::string row;
  std::size_t n = 0;
  for (; std::getline(rows, row); ++n) {
    ASSERT_LT(n, cells.size());
    EXPECT_EQ(row.substr(0, row.find('\t')), cells[n]) << "row " << n;
  }
  EXPECT_EQ(n, cells.size());
}

TEST_F(CalcTest, AsOfChoosesTheSchedulesOfThatDay) {
  EXPECT_EQ(Calc("--no-header notarial 3000000").out, "3000000\t13000\t26000\n");  // today
  EXPECT_EQ(Calc("--no-header --as-of 2025-10-01 notarial 3000000").out, "3000000\t13000\t26000\n");
  EXPECT_EQ(Calc("--no-header --as-of=2025-09-30 notarial 3000000").out, "3000000\t11000\t22000\n");
  // A sum worked out by hand is computed by the earliest table it knows, and says so.
  const CalcRun early = Calc("--no-header --as-of 2003-12-01 --explain labour-tribunal 1067000");
  EXPECT_EQ(early.status, 0);
  EXPECT_NE(early.err.find("note: 2003-12-01 is before the earliest table the program knows for "
                           "labour-tribunal (from 2004-01-01)"),
            std::string::npos)
      << early.err;
  EXPECT_NE(early.out.find("基準日（2003年12月1日）は、この計算の手数料表で分かっている最も古い版"),
            std::string::npos);
  EXPECT_EQ(Calc("--no-header --as-of 2004-01-01 labour-tribunal 1067000").err, "");
  // A suit's fee and the claim's value by the table of the day, with nothing to say on stderr.
  for (const DatedCourtCase& c : ReadDatedCourtCases()) {
    const CalcRun run = Calc("--no-header --as-of " + c.as_of +
                             (c.withholding ? " --withholding " : " ") + c.kind + " " + c.amount);
    EXPECT_EQ(run.status, 0) << c.what;
    EXPECT_EQ(run.err, "") << c.what;
    // The tax withheld in the column after the value it is withheld from.
    std::size_t end = run.out.find('\t', run.out.find('\t') + 1);
    const std::size_t start = c.withholding ? end + 1 : 0;
    if (c.withholding) end = run.out.find('\t', start);
    EXPECT_EQ(run.out.substr(start, end - start), c.withholding ? c.fee : c.amount + "\t" + c.fee)
        << c.what;
  }
  EXPECT_EQ(Calc("--no-header --as-of 2003-12-08 claim-value 'money 1,067,000'")
                .out.rfind("money 1,067,000\t1067000\t9300\t", 0),
            0u);
  for (const char* bad : {"--as-of 2025-02-30 notarial 1", "--as-of notarial 1", "--as-of",
                          "--as-of -001-01-01 notarial 1", "--as-of 0000-01-01 notarial 1"}) {
    const CalcRun r = Calc(bad);
    EXPECT_EQ(r.status, 2) << bad;
    EXPECT_NE(r.err.find("YYYY-MM-DD"), std::string::npos) << bad;
  }
}

TEST_F(CalcTest, TaxAddsTheTaxIncludedAmountAfterEachTaxedValue) {
  const CalcRun r = Calc("--tax --as-of 2026-01-01 industrial 1000000");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "解決額\t期日手数料（１回毎各自）\t期日手数料（１回毎各自）（税込）\t成立手数料\t"
            "成立手数料（税込）\n"
            "1000000\t30000\t33000\t100000\t110000\n");
  // At 8 %, on the amount as shown (69,136; 128,395), the tax rounded down.
  EXPECT_EQ(Calc("--no-header --tax --as-of 2019-09-30 litigation 1234567").out,
            "1234567\t69135.5\t74666\t98765\t106666\t128394.5\t138666\t138271.7\t149333\t"
            "197531\t213333\t256790.3\t277333\n");
  // Untaxed kinds are as they were.
  EXPECT_EQ(Calc("--no-header --tax stamp 1234567").out,
            "1234567\t12000\t18000\t24000\t6000\t4800\t6000\n");
}

TEST_F(CalcTest, ExplainAddsTheWorkingOnOneLine) {
  const CalcRun r = Calc("--explain --as-of 2026-01-01 stamp 786543000");
  EXPECT_EQ(r.status, 0);
  const std::string header = r.out.substr(0, r.out.find('\n'));
  EXPECT_TRUE(header.ends_with("\t計算")) << header;
  const std::string row = r.out.substr(header.size() + 1);
  EXPECT_EQ(std::count(row.begin(), row.end(), '\t'), 7);  // amount, six values, working
  EXPECT_EQ(std::count(row.begin(), row.end(), '\n'), 1);
  EXPECT_NE(row.find("78,655単位"), std::string::npos) << row;
  EXPECT_NE(row.find("【訴　状】計算：20,000 + 3,000 × 787 = 2,381,000円"), std::string::npos)
      << row;
  // What the six values share (the basis, the counting) is said once.
  EXPECT_EQ(row.find("民事訴訟費用等に関する法律"), row.rfind("民事訴訟費用等に関する法律")) << row;
  EXPECT_EQ(row.find("787刻み"), row.rfind("787刻み")) << row;
  // In CSV the working, which holds commas, is quoted.
  const CalcRun csv = Calc("--csv --no-header --explain notarial 3000000");
  EXPECT_NE(csv.out.find(",\"公証人手数料令"), std::string::npos) << csv.out;
  EXPECT_NE(csv.out.find("【契約書作成手数料】計算：13,000 = 13,000円"), std::string::npos)
      << csv.out;
}

// Output that could not be written is never reported as success.
TEST_F(CalcTest, AWriteThatFailsIsReportedAndExitsNonZero) {
  struct Case {
    const char* name;
    const char* line;
  };
  const Case cases[] = {
      {"a few rows into a full device", "$CALC stamp 1234567 > /dev/full"},
      {"a large batch into a full device", "seq 100000 | $CALC stamp > /dev/full"},
      {"the version into a full device", "$CALC --version > /dev/full"},
      // 16 blocks of 512 bytes: the batch's first rows fit, the rest do not.
      {"a batch past a file-size limit", "ulimit -f 16; seq 100000 | $CALC stamp > \"$DIR/out\""},
  };
  for (const Case& c : cases) {
    const CalcRun run = Shell(c.line);
    EXPECT_EQ(run.status, 3) << c.name;
    EXPECT_NE(run.err.find("cannot write the output"), std::string::npos) << c.name << run.err;
  }
  // What did fit under the limit is whole rows; nothing claims the batch was written.
  const std::string out = ReadFile(dir() / "out");
  EXPECT_LE(out.size(), 16u * 512u);
  EXPECT_GT(out.size(), 0u);
}

TEST_F(CalcTest, AReaderThatStopsEndsTheBatchQuietly) {
  // Whether the pipe's end raises SIGPIPE or returns EPIPE (signal ignored), nothing is said.
  Shell("seq 1000000 > \"$DIR/in\"");
  for (const char* line : {"$CALC stamp < \"$DIR/in\" | head -n 2 > /dev/null",
                           "trap \"\" PIPE; $CALC stamp < \"$DIR/in\" | head -n 2 > /dev/null"}) {
    const CalcRun run = Shell(line);
    EXPECT_EQ(run.err, "") << line;
  }
}

TEST_F(CalcTest, VersionIsTheProjects) {
  const CalcRun r = Calc("--version");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "ranvelo-calc " RANVELO_VERSION "\n");
}

TEST_F(CalcTest, UnknownKindsAndOptionsPrintUsage) {
  for (const char* args : {"", "stamps 1", "--tsv stamp 1"}) {
    const CalcRun r = Calc(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.err.find("usage: ranvelo-calc"), std::string::npos) << args;
    EXPECT_EQ(r.out, "") << args;
  }
  const CalcRun help = Calc("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("bar-centre"), std::string::npos);
}

TEST_F(CalcTest, AWillPerHeirGivesThePublishedBillsLineByLine) {
  // Published examples, one will a line; the last two by the earlier table.
  const CalcRun run = Calc("--no-header --as-of 2025-10-01 notarial-will",
                           "6,000,000 + 4,000,000\n600万＋400万円\r\n\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "6000000 + 4000000\t33000\t13000\t0\t0\t0\t0\t46000\n"
            "6000000 + 4000000\t33000\t13000\t0\t0\t0\t0\t46000\n"
            "\n");
  const struct {
    const char* args;
    const char* shares;
    const char* total;
  } cases[] = {
      {"--as-of 2025-10-01 --travel", "12,000,000 + 8,000,000", "\t82000\n"},
      {"--as-of 2025-09-30", "50,000,000 + 20,000,000 + 20,000,000", "\t86000\n"},
      {"--as-of 2025-09-30 --grave-keeper", "45,000,000 + 45,000,000", "\t80000\n"},
      {"--as-of 2026-12-16 --revocation --travel --travel-hours 5", "1億",
       "\t73500\t13000\t0\t13000\t20000\t0\t119500\n"},
  };
  for (const auto& c : cases) {
    const CalcRun one =
        Calc(std::string("--no-header ") + c.args + " notarial-will '" + c.shares + "'");
    EXPECT_EQ(one.status, 0) << c.shares << one.err;
    EXPECT_TRUE(one.out.ends_with(c.total)) << c.shares << ": " << one.out;
  }
}

TEST_F(CalcTest, TheWayOfFilingGivesTheTotalsDueUnderTheNewLaw) {
  const struct {
    const char* args;
    const char* out;
  } cases[] = {
      {"--as-of 2026-12-16 --filing paper",
       "100000\t3500\t未確認\t未確認\t未確認\t未確認\t未確認\n"},
      {"--as-of 2026-12-16 --filing online",
       "100000\t2400\t未確認\t未確認\t未確認\t未確認\t未確認\n"},
      {"--as-of 2026-12-16 --filing online --parties 3",
       "100000\t6400\t未確認\t未確認\t未確認\t未確認\t未確認\n"},
      // A case first filed before the law, no way of filing, or a date before the law: 別表第一.
      {"--as-of 2026-12-16 --filing old --parties 3", "100000\t1000\t1500\t2000\t500\t400\t500\n"},
      {"--as-of 2026-12-16", "100000\t1000\t1500\t2000\t500\t400\t500\n"},
      {"--as-of 2026-05-20 --filing paper", "100000\t1000\t1500\t2000\t500\t400\t500\n"},
  };
  for (const auto& c : cases) {
    const CalcRun run = Calc(std::string("--no-header ") + c.args + " stamp 100000");
    EXPECT_EQ(run.status, 0) << c.args << run.err;
    EXPECT_EQ(run.out, c.out) << c.args;
  }
  // --explain shows both parts and what the figures rest on; CSV keeps 未確認 in its column.
  const CalcRun explained = Calc(
      "--no-header --csv --explain --as-of 2026-12-16 --filing paper --parties 2 stamp 100000");
  EXPECT_NE(explained.out.find("100000,5500,未確認,未確認,未確認,未確認,未確認,"),
            std::string::npos)
      << explained.out;
  for (const char* said : {"0 + 1,000 × 1 + 2,500 + 2,000 × 1 = 5,500円", "手数料額早見表",
                           "【控　訴】新法の事件の額は確認できていません"}) {
    EXPECT_NE(explained.out.find(said), std::string::npos) << said;
  }
  // Only the stamp calculator takes them, and only these words and counts.
  EXPECT_EQ(Calc("--filing paper litigation 1000").status, 2);
  EXPECT_EQ(Calc("--parties 2 notarial-will 1000").status, 2);
  EXPECT_EQ(Calc("--filing fax stamp 1000").status, 2);
  EXPECT_EQ(Calc("--parties 0 stamp 1000").status, 2);
}

TEST_F(CalcTest, AChangeOfClaimIsReadAsEarlierArrowLater) {
  const CalcRun run =
      Calc("--no-header --as-of 2026-12-16 claim-change",
           "1,200,000 → 2,400,000\n140万->240万\n1234567\n1,000 → x\n\n0 → 2,400,000\n→5\n");
  EXPECT_EQ(run.status, 1);  // one amount alone, no second amount, no first: refused
  EXPECT_EQ(run.out,
            "1200000 → 2400000\t6000\n1400000 → 2400000\t5000\n1234567\t\n1,000 → x\t\n"
            "\n0 → 2400000\t17000\n→5\t\n");
  EXPECT_NE(run.err.find("line 7"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("line 3: a change wants two amounts, earlier → later"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("line 4"), std::string::npos) << run.err;
  // Every sum worked out by hand is a kind of its own.
  const CalcRun help = Calc("--help");
  for (const char* kind : {"claim-change", "after-procedure", "labour-tribunal",
                           "non-merits-appeal", "withdrawal-refund", "unvaluable"}) {
    EXPECT_NE(help.out.find(kind), std::string::npos) << kind;
  }
  EXPECT_EQ(Calc("--no-header withdrawal-refund 5000").out, "5000\t1000\n");
}

TEST_F(CalcTest, EveryWillCaseOfBothTables) {
  // The shares on standard input, the options on the command line: the last column the total.
  for (const WillCase& c : ReadWillCases()) {
    std::string args = "--no-header --as-of " + c.as_of;
    for (const std::string& o : c.options) {
      if (o.starts_with("hours="))
        args += " --travel-hours " + o.substr(6);
      else if (o.starts_with("copies="))
        args += " --copies " + o.substr(7);
      else
        args += " --" + o;
    }
    const CalcRun run = Calc(args + " notarial-will", c.shares + "\n");
    EXPECT_EQ(run.status, 0) << c.what << run.err;
    EXPECT_TRUE(run.out.ends_with("\t" + std::to_string(c.total) + "\n"))
        << c.what << ": " << run.out;
  }
}

TEST_F(CalcTest, AWillsBadShareKeepsItsRowAndSaysWhichShare) {
  const CalcRun run =
      Calc("--csv --explain --as-of 2025-10-01 notarial-will", "1,000 + x\n1,000\n");
  EXPECT_EQ(run.status, 1);
  // Said as the will's form says it beside the share, which read it.
  EXPECT_NE(run.err.find("line 1: 相続人・受遺者2の取り分：金額として読めません。"),
            std::string::npos)
      << run.err;
  // Header, the refused line with its text and empty columns, then the good one.
  EXPECT_NE(run.out.find("\r\n\"1,000 + x\",,,,,,,,\r\n1000,3000,13000,0,0,0,0,16000,"),
            std::string::npos)
      << run.out;
  // The will's options belong to it alone, and take counts.
  EXPECT_EQ(Calc("--travel stamp 1000").status, 2);
  EXPECT_EQ(Calc("--copies many notarial-will 1000").status, 2);
  EXPECT_EQ(Calc("--travel-hours notarial-will 1000").status, 2);
  // The allowance the program knows is a day's: more hours than a day are not taken.
  EXPECT_EQ(Calc("--travel-hours 25 notarial-will 1000").status, 2);
  EXPECT_EQ(
      Calc("--no-header --as-of 2026-12-16 --travel --travel-hours 24 notarial-will 1000").out,
      "1000\t4500\t13000\t0\t0\t20000\t0\t37500\n");
  // An allowance is for a notary who travels: hours alone are refused.
  const CalcRun alone = Calc("--travel-hours 3 notarial-will 1000");
  EXPECT_EQ(alone.status, 2);
  EXPECT_NE(alone.err.find("--travel"), std::string::npos) << alone.err;
  // Copies on a table without a confirmed price of a sheet: 未確認, not 0.
  EXPECT_EQ(Calc("--no-header --as-of 2026-12-16 --copies 3 notarial-will 1000").out,
            "1000\t3000\t13000\t0\t0\t0\t未確認\t16000\n");
}

// The largest counts taken, and one more refused: a thousand defendants, a day's hours, 9,999
// sheets of copies, a hundred heirs and legatees.
TEST_F(CalcTest, CountsAreTakenUpToTheirLimitsAndNoFurther) {
  struct Case {
    std::string options;
    std::string kind_and_input;
    int status;
  };
  std::string hundred = "1";
  for (int i = 1; i < 100; ++i) hundred += " + 1";
  const Case cases[] = {
      {"--as-of 2026-12-16 --filing paper --parties 1000", "stamp 1000", 0},
      {"--as-of 2026-12-16 --filing paper --parties 1001", "stamp 1000", 2},
      {"--travel --travel-hours 24", "notarial-will 1000", 0},
      {"--travel --travel-hours 25", "notarial-will 1000", 2},
      {"--copies 9999", "notarial-will 1000", 0},
      {"--copies 10000", "notarial-will 1000", 2},
      {"", "notarial-will '" + hundred + "'", 0},
      {"", "notarial-will '" + hundred + " + 1'", 1},
  };
  for (const Case& c : cases) {
    const CalcRun run = Calc("--no-header " + c.options + " " + c.kind_and_input);
    EXPECT_EQ(run.status, c.status) << c.options << " " << c.kind_and_input.substr(0, 40) << "\n"
                                    << run.err;
  }
}

TEST_F(CalcTest, EveryClaimValueCaseGivesItsValueAndTheStampsOnIt) {
  for (const ClaimValueCase& c : ReadClaimValueCases()) {
    const CalcRun run = Calc("--no-header --as-of " + c.as_of + " claim-value '" + c.claims + "'");
    EXPECT_EQ(run.status, 0) << c.what << run.err;
    // The claims, the value, then the stamp values as `stamp` gives them for the value.
    const CalcRun stamp = Calc("--no-header --as-of " + c.as_of + " stamp " + c.value);
    EXPECT_EQ(run.out, c.claims + "\t" + stamp.out) << c.what;
  }
}

// The typed claims that ranvelo-calc's words can write, as lines of one batch: each row its
// value, or its text kept, empty values and the field's refusal on standard error.
TEST_F(CalcTest, TypedClaimsGiveTheValueOrTheRefusalTheFormsGive) {
  std::string input;
  std::vector<ClaimFormCase> cases;
  for (ClaimFormCase& c : ReadClaimFormCases()) {
    if (c.words == "-") continue;
    input += c.words + "\n";
    cases.push_back(std::move(c));
  }
  const CalcRun run = Calc("--no-header --as-of 2026-12-16 claim-value", input);
  EXPECT_EQ(run.status, 1);
  std::istringstream rows(run.out);
  std::size_t line = 0;
  for (const ClaimFormCase& c : cases) {
    ++line;
    std::string row;
    ASSERT_TRUE(std::getline(rows, row)) << c.what;
    const std::string value =
        row.substr(row.find('\t') + 1, row.find('\t', row.find('\t') + 1) - row.find('\t') - 1);
    if (!c.value.empty()) {
      EXPECT_EQ(value, c.value) << c.what;
      continue;
    }
    EXPECT_EQ(value, "") << c.what;
    const std::string said = "line " + std::to_string(line) + ": claim 1: " + c.message;
    EXPECT_NE(run.err.find(said), std::string::npos) << said << "\n" << run.err;
  }
}

// The court a claim belongs to by its value, at the summary court's limit and one yen past it;
// the stamps on a claim's value by the way it is filed.
TEST_F(CalcTest, AClaimsCourtAndItsStampsByTheWayOfFiling) {
  const auto working = [this](const std::string& claim) {
    return Calc("--no-header --explain --as-of 2026-12-16 claim-value '" + claim + "'").out;
  };
  EXPECT_NE(working("money 1,400,000").find("1,400,000円以下：簡易裁判所"), std::string::npos);
  EXPECT_NE(working("money 1,400,001").find("1,400,000円を超える：地方裁判所"), std::string::npos);
  // 10,000 on the table, 2,500 of postage filed on paper, 2,000 for the second defendant.
  EXPECT_EQ(Calc("--no-header --as-of 2026-12-16 --filing paper --parties 2 claim-value "
                 "'money 1,000,000'")
                .out.rfind("money 1,000,000\t1000000\t14500\t", 0),
            0u);
  EXPECT_EQ(Calc("--no-header --as-of 2026-12-16 --filing online claim-value 'money 1,000,000'")
                .out.rfind("money 1,000,000\t1000000\t11400\t", 0),
            0u);
}

TEST_F(CalcTest, AClaimItCannotReadKeepsItsRowAndSaysWhichAndWhat) {
  const CalcRun run = Calc("--no-header --as-of 2026-12-16 claim-value",
                           "money 1,000,000\nmoney 1; evict land 5\n\nnon-property\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("line 2: claim 2: a kind of claim expected, not \"evict\""),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.out,
            "money 1,000,000\t1000000\t10000\t15000\t20000\t5000\t4000\t5000\n"
            "money 1; evict land "
            "5\t\t\t\t\t\t\t\n\nnon-property\t1600000\t13000\t19500\t26000\t6500\t5200\t6500\n");
  // The working names each claim's rule and source, and the court that takes it.
  const CalcRun explained =
      Calc("--no-header --explain --as-of 2026-12-16 claim-value 'eviction land 8,000,000'");
  for (const char* said : {"所有権に基づく明渡し", "平成6年の通知", "最高裁判所民事局長通知",
                           "1,400,000円を超える：地方裁判所", "訴　状"}) {
    EXPECT_NE(explained.out.find(said), std::string::npos) << said;
  }
}

// Options a kind does not take are a usage error for every kind, and claims that add up
// beyond any amount refuse their own row, the rows kept in step; neither ends the program.
TEST_F(CalcTest, OptionsAKindDoesNotTakeAndSumsBeyondAnyAmountAreRefused) {
  for (const char* args : {"--parties 2 filing execution", "--filing paper filing",
                           "--filing paper filing divorce-suit 1", "--parties 2 notarial-will 1",
                           "--filing online litigation 1"}) {
    const CalcRun r = Calc(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.err.find("--filing and --parties are for stamp and claim-value"), std::string::npos)
        << args << r.err;
    EXPECT_EQ(r.out, "") << args;
  }
  std::string eight;
  for (int i = 0; i < 8; ++i) eight += std::string(i ? "; " : "") + "rent-change 99999999999 1200";
  const CalcRun run =
      Calc("--no-header --as-of 2026-12-16 claim-value", eight + "\nmoney 1,000,000\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("line 1: 請求を合わせた額が計算できる範囲を超えます"), std::string::npos)
      << run.err;
  EXPECT_EQ(run.out, eight +
                         "\t\t\t\t\t\t\t\n"
                         "money 1,000,000\t1000000\t10000\t15000\t20000\t5000\t4000\t5000\n");
  // Seven of them add up within range: a value of fifteen digits with the stamps on it, which
  // the program computes without the consumption tax a court fee never bears (computing it
  // anyway overflowed and ended the program).
  std::string seven = "rent-change 0 1200";
  for (int i = 0; i < 7; ++i) seven += "; rent-change 99999999999 1200";
  const CalcRun sevenRun = Calc("--no-header --as-of 2026-12-16 claim-value '" + seven + "'");
  EXPECT_EQ(sevenRun.status, 0) << sevenRun.err;
  EXPECT_EQ(sevenRun.out.substr(seven.size()).rfind("\t848399999991516\t848406020000\t", 0), 0u)
      << sevenRun.out;
  // One such claim alone is an amount: 99,999,999,999 × (1,200 + 12) months.
  const CalcRun one = Calc("--no-header claim-value 'rent-change 99999999999 1200'");
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(one.out.substr(0, one.out.find('\t', one.out.find('\t') + 1)),
            "rent-change 99999999999 1200\t121199999998788");
}

// Every case of the interest table, one line each on standard input: its figures in the row's
// columns, or an empty row and the refusal on standard error, the rows kept in step.
TEST_F(CalcTest, EveryInterestCaseGivesItsFiguresOrItsRefusal) {
  const std::vector<InterestCaseRow> cases = ReadInterestCases();
  std::string input;
  for (const InterestCaseRow& c : cases) input += c.words + "\n";
  const CalcRun run = Calc("--no-header interest", input);
  EXPECT_EQ(run.status, 1) << run.err;
  std::stringstream rows(run.out);
  std::size_t line = 0;
  for (const InterestCaseRow& c : cases) {
    ++line;
    std::string row;
    ASSERT_TRUE(std::getline(rows, row)) << c.words;
    // The case as given, trimmed, then its three figures.
    const std::string expected =
        c.refused ? "\t\t\t" : "\t" + c.principal_left + "\t" + c.interest + "\t" + c.total;
    EXPECT_TRUE(row.ends_with(expected)) << c.words << ": " << row;
    const std::string said = "line " + std::to_string(line) + ": ";
    EXPECT_EQ(run.err.find(said) != std::string::npos, c.refused) << c.words << run.err;
    if (c.refused) {
      EXPECT_NE(run.err.find(said + c.said), std::string::npos) << run.err;
    }
  }
  // As arguments with --explain: the working names its method, parts and the one cut.
  const CalcRun explained =
      Calc("--no-header --explain interest '100,000 from 2021-08-02 to 2023-08-15 at 18%'");
  EXPECT_EQ(explained.status, 0);
  EXPECT_NE(explained.out.find("14日）100,000円 × 年18% × 14/365 = 690.411…円"), std::string::npos)
      << explained.out;
  EXPECT_NE(explained.out.find("円未満切捨て 36,690円"), std::string::npos);
  // A form it does not know: the part and what it expected.
  const CalcRun bad = Calc("interest '1,000,000 from 2024-01-01 to 2024-12-31 at 5%; refund 3'");
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("part 2 \"refund 3\": expected paid AMOUNT on YYYY-MM-DD"),
            std::string::npos)
      << bad.err;
  EXPECT_EQ(bad.out,
            "事件\t残元本\t未払の利息・損害金\t合計\n"
            "1,000,000 from 2024-01-01 to 2024-12-31 at 5%; refund 3\t\t\t\n");
}

// The typed cases of a matter's filings as ranvelo-calc's words say them (a field left empty
// has no word: those are the forms' own): the same total, or the same refusal.
TEST_F(CalcTest, AMattersFilingsInWordsGiveWhatTheFormsGive) {
  for (const FilingsFormCase& c : ReadFilingsFormCases()) {
    std::string words = c.id;
    if (c.id == "divorce-suit") {
      if (c.matters.empty()) continue;
      words += " " + c.matters;
      if (!c.damages.empty()) words += " " + c.damages;
      if (c.after == "1") words += " after-conciliation";
    } else {
      if (c.count.empty()) continue;
      words += " " + c.count;
    }
    const CalcRun run = Calc("--no-header filings '" + words + "'");
    if (c.refused()) {
      EXPECT_EQ(run.status, 1) << c.what;
      EXPECT_NE(run.err.find(c.expected), std::string::npos) << c.what << ": " << run.err;
    } else {
      EXPECT_EQ(run.status, 0) << c.what << run.err;
      EXPECT_EQ(run.out, words + "\t" + c.expected + "\n") << c.what;
    }
  }
  // Several filings, one case; a count not given is 1.
  EXPECT_EQ(Calc("--no-header filings 'execution 2; auction; divorce-suit 4'").out,
            "execution 2; auction; divorce-suit 4\t29800\n");  // 8,000 + 4,000 + 17,800
}

TEST_F(CalcTest, EveryFilingCaseGivesItsTotalInTheLastColumn) {
  for (const FilingCase& c : ReadFilingCases()) {
    std::string args = c.count;
    if (args.ends_with(" -")) args.resize(args.size() - 2);
    const CalcRun run = Calc("--no-header filing " + c.id + " " + args);
    EXPECT_EQ(run.status, 0) << c.what << run.err;
    EXPECT_TRUE(run.out.ends_with("\t" + c.total + "\n")) << c.what << ": " << run.out;
  }
  // A divorce suit after a failed family conciliation: its fee deducted, in a column of its own.
  EXPECT_EQ(Calc("--no-header filing divorce-suit 4 after-conciliation").out,
            "divorce-suit\t4\t\t13000\t4800\t1200\t16600\n");
  EXPECT_EQ(Calc("--no-header filing divorce-suit 3 3,000,000 after-conciliation").out,
            "divorce-suit\t3\t3000000\t20000\t3600\t1200\t22400\n");
  EXPECT_EQ(Calc("filing divorce-suit after-conciliation 3").status, 2);
  // By the reference date: the flat fees as the program has them are those of 2004-01-01; none
  // is given for an earlier day (the divorce suit of 2003 was taken at today's 15,400).
  EXPECT_EQ(Calc("--no-header --as-of 2003-01-01 filing divorce-suit 2").out,
            "divorce-suit\t2\t\t未確認\t未確認\t未確認\t未確認\n");
  EXPECT_EQ(Calc("--no-header --as-of 2003-12-31 filing execution 2").out,
            "execution\t強制執行・債権差押命令の申立て\t申立て\t2\t未確認\t未確認\n");
  EXPECT_EQ(Calc("--no-header --as-of 2004-01-01 filing execution 2").out,
            "execution\t強制執行・債権差押命令の申立て\t申立て\t2\t4000\t8000\n");
  // Without an id: every filing, one row each, and the divorce suit.
  const CalcRun list = Calc("--no-header filing");
  EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 26);
  EXPECT_NE(list.out.find("third-party-information\t第三者からの情報取得手続の申立て\t未確認\t"),
            std::string::npos)
      << list.out;
  EXPECT_NE(list.out.find("一つの資料のみ"), std::string::npos);
  for (const char* bad :
       {"filing nothing", "filing execution 0", "filing execution x", "filing execution 1 2"}) {
    EXPECT_EQ(Calc(bad).status, 2) << bad;
  }
}

}  // namespace
