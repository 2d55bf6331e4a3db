#include "textfile/notes_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "textfile/notes_limits.h"

namespace ranvelo {
namespace {

TEST(NotesCodecTest, WritesCodePage932WithCrLfBetweenLines) {
  const auto bytes = EncodeNotesCp932("訴状\n控訴");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, "\x91\x69\x8F\xF3\r\n\x8D\x54\x91\x69");  // nothing after the last line
}

TEST(NotesCodecTest, CodePage932CharactersSurviveARoundTrip) {
  // ～ － ∥ ￢ ￠ ￡ ① Ⅰ and the backslash, which code page 932 shows as the yen sign.
  const std::string text = "～－∥￢￠￡①Ⅰ\\";
  const auto bytes = EncodeNotesCp932(text);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, "\x81\x60\x81\x7C\x81\x61\x81\xCA\x81\x91\x81\x92\x87\x40\x87\x54\x5C");
  const DecodedNotes back = DecodeNotes(*bytes);
  EXPECT_EQ(back.text, text);
  EXPECT_EQ(back.encoding, NotesEncoding::kCp932);
  EXPECT_FALSE(back.had_invalid_bytes);
}

TEST(NotesCodecTest, PlainShiftJisFormsAreWrittenAsTheirJisCharacters) {
  // 〜 − ‖ — ¢ £ ¬ as typed on this platform read back as the code page 932 forms.
  const auto bytes = EncodeNotesCp932("〜−‖—¢£¬");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, "\x81\x60\x81\x7C\x81\x61\x81\x5C\x81\x91\x81\x92\x81\xCA");
  EXPECT_EQ(DecodeNotes(*bytes).text, "～－∥―￠￡￢");
}

TEST(NotesCodecTest, CharactersOutsideCodePage932AreNeverReplacedSilently) {
  EXPECT_FALSE(EncodeNotesCp932("メモ😀"));
  EXPECT_FALSE(EncodeNotesCp932("한국어"));
  EXPECT_EQ(EncodeNotesUtf8("メモ😀\nx"), "\xEF\xBB\xBFメモ😀\r\nx");
}

TEST(NotesCodecTest, EveryLineEndReadsAsOne) {
  EXPECT_EQ(DecodeNotes("a\nb\rc\r\nd").text, "a\nb\nc\nd");
  EXPECT_EQ(DecodeNotes("\r\n\r\n").text, "\n\n");
  EXPECT_EQ(*EncodeNotesCp932(DecodeNotes("a\nb").text), "a\r\nb");
}

TEST(NotesCodecTest, UnicodeFilesAreRecognised) {
  const DecodedNotes bom = DecodeNotes(
      "\xEF\xBB\xBF"
      "abc\r\n");
  EXPECT_EQ(bom.text, "abc\n");
  EXPECT_EQ(bom.encoding, NotesEncoding::kUtf8);
  const DecodedNotes plain = DecodeNotes("メモ\n");
  EXPECT_EQ(plain.text, "メモ\n");
  EXPECT_EQ(plain.encoding, NotesEncoding::kUtf8);
  // Pure ASCII reads the same either way; it counts as code page 932.
  EXPECT_EQ(DecodeNotes("abc").encoding, NotesEncoding::kCp932);
}

TEST(NotesCodecTest, InvalidBytesBecomeReplacementCharactersAndAreReported) {
  const DecodedNotes d = DecodeNotes(
      "a\x81\x20"
      "b\xFF"
      "c\x82");  // bad trail, bad lead, cut
  EXPECT_EQ(d.encoding, NotesEncoding::kCp932);
  EXPECT_TRUE(d.had_invalid_bytes);
  EXPECT_EQ(d.text,
            "a\xEF\xBF\xBD b\xEF\xBF\xBD"
            "c\xEF\xBF\xBD");
  const DecodedNotes bad_utf8 = DecodeNotes(
      "\xEF\xBB\xBF"
      "ok\xC3");
  EXPECT_TRUE(bad_utf8.had_invalid_bytes);
  EXPECT_EQ(bad_utf8.text, "ok\xEF\xBF\xBD");
}

}  // namespace
}  // namespace ranvelo

namespace ranvelo {
namespace {

// --- Which encoding a file without a byte-order mark is read in. ---

struct DetectionCase {
  const char* name;
  std::string bytes;
  NotesEncoding expected;
  std::string text;  // as the pane shows it
};
// Printed by its name, not as the bytes of the object.
void PrintTo(const DetectionCase& c, std::ostream* os) {
  *os << c.name;
}

std::string Cp932(std::string_view utf8) {
  return EncodeNotesCp932(utf8).value();
}

class NotesDetectionTest : public testing::TestWithParam<DetectionCase> {};

TEST_P(NotesDetectionTest, ReadsTheFileInTheEncodingItWasWrittenIn) {
  const DecodedNotes d = DecodeNotes(GetParam().bytes);
  EXPECT_EQ(d.encoding, GetParam().expected);
  EXPECT_EQ(d.text, GetParam().text);
}

const std::string kPage =
    "令和8年12月16日\n"
    "訴訟物の価格 1,234,567 円について、訴状に貼る印紙は 12,000 円、控訴は 18,000 円となる。\n"
    "着手金の標準額は、経済的利益が 300 万円以下の部分について 8％、300 万円を超え 3,000 "
    "万円以下の部分について 5％ とし、これに 9 万円を加えた額とする。\n"
    "依頼者には、見積りと報酬の根拠を書面で示すこと。（担当：山田）\n";

INSTANTIATE_TEST_SUITE_P(
    RealTexts, NotesDetectionTest,
    testing::Values(
        DetectionCase{"Utf8OneLine", "訴状の印紙額を確認する", NotesEncoding::kUtf8,
                      "訴状の印紙額を確認する"},
        DetectionCase{"Utf8Page", kPage, NotesEncoding::kUtf8, kPage},
        DetectionCase{"Utf8KatakanaOnly", "メモ", NotesEncoding::kUtf8, "メモ"},
        DetectionCase{"Utf8EuropeanName", "Müller 様", NotesEncoding::kUtf8, "Müller 様"},
        DetectionCase{"Utf8LatinOnly", "Café", NotesEncoding::kUtf8, "Café"},
        DetectionCase{"Utf8GreekInJapanese", "α版の計算", NotesEncoding::kUtf8, "α版の計算"},
        // ﾏｷ ﾈｺ: CF B7 20 C8 BA, which is also UTF-8 for "Ϸ Ⱥ".
        DetectionCase{"Cp932HalfWidthKatakanaPairs", "\xCF\xB7\x20\xC8\xBA", NotesEncoding::kCp932,
                      "ﾏｷ ﾈｺ"},
        DetectionCase{"Cp932HalfWidthKatakanaName", Cp932("ﾗﾝﾍﾞﾛ ｶﾌﾞｼｷｶﾞｲｼｬ"),
                      NotesEncoding::kCp932, "ﾗﾝﾍﾞﾛ ｶﾌﾞｼｷｶﾞｲｼｬ"},
        DetectionCase{"Cp932KanjiAndKana", Cp932(kPage), NotesEncoding::kCp932, kPage},
        // 陝 (E8 9F, level 2) and ア (83 41): also UTF-8 for U+87C3 and "A".
        DetectionCase{"Cp932Level2KanjiBeforeKatakana", "\xE8\x9F\x83\x41", NotesEncoding::kCp932,
                      "陝ア"},
        DetectionCase{"Cp932OneLevel2Kanji", Cp932("弌"), NotesEncoding::kCp932, "弌"},
        DetectionCase{"AsciiOnly", "fee 12,000\r\n", NotesEncoding::kCp932, "fee 12,000\n"},
        DetectionCase{"Utf8WithBom", "\xEF\xBB\xBF\xCF\xB7", NotesEncoding::kUtf8, "Ϸ"}),
    [](const testing::TestParamInfo<DetectionCase>& param) {
      return std::string(param.param.name);
    });

// Short notes of signs of measure beside numbers and units: saved as UTF-8 (as Notepad writes
// them), each is also valid code page 932 (half-width katakana), and must open as UTF-8; saved
// in code page 932 they open as they were.
TEST(NotesDetectionTest, ShortNotesOfSignsOfMeasureOpenAsWritten) {
  const char* const notes[] = {
      "±5%",   "30°",  "μg",       "°C",      "2×A4",  "10±2", "5×3",     "1½",    "m²",      "x³",
      "3÷4",   "§3",   "±0",       "45°C",    "500μg", "A4×2", "100×200", "0.5µm", "§12 ¶3",  "½in",
      "ΔT=5K", "π×r²", "±10%以内", "気温30°", "α版v2", "β1",   "約±3",    "3×5判", "50×50mm", "±",
  };
  std::string misread;
  for (const char* note : notes) {
    const DecodedNotes utf8 = DecodeNotes(note);
    if (utf8.encoding != NotesEncoding::kUtf8 || utf8.text != note) {
      misread += std::string("UTF-8 ") + note + " as " + utf8.text + "\n";
    }
    if (const auto cp932 = EncodeNotesCp932(note)) {
      const DecodedNotes back = DecodeNotes(*cp932);
      if (back.text != note) misread += std::string("cp932 ") + note + " as " + back.text + "\n";
    }
  }
  // The sign alone, with nothing beside it, is two bytes that are half-width katakana as well:
  // the program's own format wins the tie.
  EXPECT_EQ(misread, "UTF-8 ± as ﾂｱ\n");
}

// Every pair of half-width katakana, and every level-2 kanji followed by a kana, that happens to
// be valid UTF-8 as well: how many are still read as code page 932. Longer texts are almost
// never valid UTF-8 (see the page above), so these are the cases that decide.
TEST(NotesDetectionTest, ShortShiftJisTextsThatAreValidUtf8) {
  const auto count = [](const std::vector<std::string>& texts) {
    const auto misread = std::count_if(texts.begin(), texts.end(), [](const std::string& bytes) {
      return DecodeNotes(bytes).encoding != NotesEncoding::kCp932;
    });
    return std::pair{static_cast<long>(texts.size()), static_cast<long>(misread)};
  };
  std::vector<std::string> katakana_pairs, kanji_kana;
  for (int a = 0xA1; a <= 0xDF; ++a) {
    for (int b = 0xA1; b <= 0xDF; ++b) {
      const std::string s{static_cast<char>(a), static_cast<char>(b)};
      if (DecodeNotes("\xEF\xBB\xBF" + s).had_invalid_bytes) continue;  // not UTF-8: no doubt
      katakana_pairs.push_back(s);
    }
  }
  for (int lead = 0x98; lead <= 0xEA; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F || (lead == 0x98 && trail < 0x9F)) continue;
      for (int kana = 0x829F; kana <= 0x8396; ++kana) {
        // Hiragana 829F-82F1, katakana 8340-837E and 8380-8396.
        if ((kana > 0x82F1 && kana < 0x8340) || kana == 0x837F) continue;
        const std::string s{static_cast<char>(lead), static_cast<char>(trail),
                            static_cast<char>(kana >> 8), static_cast<char>(kana & 0xFF)};
        if (DecodeNotes("\xEF\xBB\xBF" + s).had_invalid_bytes) continue;
        kanji_kana.push_back(s);
      }
    }
  }
  const auto [pairs, pairs_misread] = count(katakana_pairs);
  const auto [kanji, kanji_misread] = count(kanji_kana);
  EXPECT_EQ(pairs, 930);
  EXPECT_EQ(pairs_misread, 0);
  // A level-2 kanji before a katakana reads in UTF-8 as a kanji or kana and an ASCII letter;
  // where that is an everyday kanji (4,788 of 42,336) two characters cannot tell which it is.
  EXPECT_EQ(kanji, 42336);
  EXPECT_LE(kanji_misread, 4788) << kanji_misread << " of " << kanji;
}

}  // namespace
}  // namespace ranvelo

namespace ranvelo {
namespace {

// --- No character changes without a question: the whole repertoire through save and open. ---

std::string Utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// What saving does to a character between two letters: written in code page 932 and read back
// changed is the one outcome that must not happen silently.
enum class Outcome { kSameInCp932, kAsksForUtf8, kChangedInCp932, kChangedInUtf8 };

// The character between two letters (built without a temporary: GCC 12 at -O3 warns falsely
// about "literal" + std::string&&).
std::string Between(std::string_view inner) {
  std::string text = "a";
  text += inner;
  text += 'b';
  return text;
}

Outcome SaveAndOpen(char32_t c) {
  const std::string text = Between(Utf8(c));
  if (const auto cp932 = EncodeNotesCp932(text)) {
    return DecodeNotes(*cp932).text == text ? Outcome::kSameInCp932 : Outcome::kChangedInCp932;
  }
  // The user agreed to UTF-8.
  return DecodeNotes(EncodeNotesUtf8(text)).text == text ? Outcome::kAsksForUtf8
                                                         : Outcome::kChangedInUtf8;
}

TEST(NotesRepertoireTest, EveryCharacterComesBackOrAsks) {
  // The exceptions, none of them silent: the seven Unicode forms of JIS characters that code
  // page 932 writes as those characters (documented in the codec), and a carriage return,
  // which ends a line wherever it stands.
  const std::map<char32_t, std::string> kExceptions = {
      {0x000D, "\n"}, {0x00A2, "￠"}, {0x00A3, "￡"}, {0x00AC, "￢"},
      {0x2014, "―"},  {0x2016, "∥"},  {0x2212, "－"}, {0x301C, "～"},
  };
  std::vector<char32_t> repertoire;
  for (char32_t c = 0; c <= 0xFFFF; ++c) {
    if (c < 0xD800 || c > 0xDFFF) repertoire.push_back(c);  // surrogates are not characters
  }
  for (char32_t c = 0xE0000; c <= 0xE007F; ++c) repertoire.push_back(c);
  int in_cp932 = 0, asked = 0;
  for (const char32_t c : repertoire) {
    const auto exception = kExceptions.find(c);
    if (exception != kExceptions.end()) {
      EXPECT_EQ(DecodeNotes(EncodeNotesCp932(Between(Utf8(c))).value()).text,
                Between(exception->second))
          << std::hex << static_cast<unsigned>(c);
      continue;
    }
    const Outcome outcome = SaveAndOpen(c);
    EXPECT_TRUE(outcome == Outcome::kSameInCp932 || outcome == Outcome::kAsksForUtf8)
        << "U+" << std::hex << static_cast<unsigned>(c) << " outcome " << static_cast<int>(outcome);
    outcome == Outcome::kSameInCp932 ? ++in_cp932 : ++asked;
  }
  // Code page 932 holds ASCII, the half-width katakana, its 7,700-odd double-byte characters
  // and 1,880 user-defined ones (9,396 in all).
  EXPECT_GT(in_cp932, 9000) << in_cp932;
  EXPECT_GT(asked, 50000) << asked;
}

TEST(NotesRepertoireTest, ShiftJisThatWouldReadBackAsUtf8Asks) {
  // 縲ア is E3 80 83 41 in code page 932, which is also UTF-8 for 〃A and reads better so.
  EXPECT_EQ(DecodeNotes("\xE3\x80\x83\x41").text, "〃A");
  EXPECT_FALSE(EncodeNotesCp932("縲ア"));
  EXPECT_TRUE(EncodeNotesCp932("縲ア。"));  // no longer valid UTF-8: no doubt left
}

TEST(NotesRepertoireTest, CharactersCodePage932OnlyApproximatesAsk) {
  // glibc writes these without an error: ¥ as 5C, ‾ as 7E, ¦ as ￤; tag characters vanish.
  for (const char* text : {"¥1,000", "a‾b", "a¦b",
                           "\xF3\xA0\x80\x81"
                           "a",
                           "a\xF3\xA0\x81\xBF"}) {
    EXPECT_FALSE(EncodeNotesCp932(text)) << text;
  }
  EXPECT_TRUE(EncodeNotesCp932("\\1,000 ～"));  // the characters code page 932 really holds
}

TEST(NotesLimitsTest, MeasuresLinesAndTheLongestLineAsThePaneCounts) {
  EXPECT_EQ(MeasureNotes("").lines, 1u);
  EXPECT_EQ(MeasureNotes("ab\n\nc").lines, 3u);
  EXPECT_EQ(MeasureNotes("ab\n訴訟物\nc").longest_line, 3u);
  EXPECT_EQ(MeasureNotes("😀x").longest_line, 3u);  // a surrogate pair and a letter
  EXPECT_EQ(ExceededNotesLimit({kMaxNotesLines, kMaxNotesLineLength}), NotesLimit::kNone);
  EXPECT_EQ(ExceededNotesLimit({kMaxNotesLines + 1, 0}), NotesLimit::kLines);
  EXPECT_EQ(ExceededNotesLimit({1, kMaxNotesLineLength + 1}), NotesLimit::kLineLength);
  EXPECT_EQ(MeasureNotes(std::string(kMaxNotesLines, '\n')).lines, kMaxNotesLines + 1);
}

}  // namespace
}  // namespace ranvelo
