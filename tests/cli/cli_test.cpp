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
  EXPECT_EQ(c.out, "10,0.4667,0.6667,0.8667,0.9333,1.3333,1.7333\n");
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
  EXPECT_EQ(Calc("--no-header notarial 1000000.5").out, "1000000.5\t7000\t18000\n");
}

TEST_F(CalcTest, StandardInputIsReadLineByLine) {
  const CalcRun r = Calc("--no-header construction", "1000000\r\n1,000,001\n１２３４５６７");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "1000000\t10000\t20000\t50000\n"
            "1000001\t10020\t20040\t50100\n"
            "1234567\t10480\t20960\t52400\n");
}

TEST_F(CalcTest, ABadLineIsReportedAndTheOthersAreStillComputed) {
  const CalcRun r = Calc("--no-header stamp", "100000\nabc\n-5\n100000000000\n\n1\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "100000\t1000\t1500\t2000\t500\t400\t500\n1\t1000\t1500\t2000\t500\t400\t500\n");
  EXPECT_NE(r.err.find("line 2: not an amount"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("\"abc\""), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("line 3: negative amount"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("line 4: more than 11 integer digits"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("line 5: empty"), std::string::npos) << r.err;
}

TEST_F(CalcTest, ABadArgumentNamesItsPosition) {
  const CalcRun r = Calc("--no-header will 0 12,34 3000075");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "0\t0\t0\t0\t0\t300000\t0\n3000075\t0\t0\t0\t0\t300002\t0\n");
  EXPECT_NE(r.err.find("argument 4"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("\"12,34\""), std::string::npos) << r.err;
}

TEST_F(CalcTest, AnOverlongLineIsRefusedWithoutBeingKeptWhole) {
  const std::string huge(1 << 20, '9');
  const CalcRun r = Calc("--no-header stamp", "1\n" + huge + "\n2\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "1\t1000\t1500\t2000\t500\t400\t500\n2\t1000\t1500\t2000\t500\t400\t500\n");
  EXPECT_NE(r.err.find("line 2"), std::string::npos);
  EXPECT_LT(r.err.size(), 1000u);  // the message quotes the start of the line only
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

}  // namespace
