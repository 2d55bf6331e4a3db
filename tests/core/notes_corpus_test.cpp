// Which encoding a notes file without a byte-order mark is read in, over texts an office keeps:
// every text saved as UTF-8 (as Windows' Notepad does) and as code page 932 must open as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "textfile/notes_codec.h"

namespace ranvelo {
namespace {

// Words and lines of legal practice, level-2 kanji among them.
const char* const kWords[] = {
    "瑕疵",   "齟齬",   "忖度",   "拗れ", "縋る",   "痒い", "藪",     "毀損",   "遡及",
    "斡旋",   "罹災",   "謄本",   "抄本", "嘱託",   "恫喝", "捺印",   "押捺",   "稟議",
    "蓋然性", "僅少",   "懈怠",   "欺罔", "畏怖",   "濫用", "頒布",   "囲繞地", "袋地",
    "承継",   "擬制",   "錯誤",   "詐害", "賃貸借", "敷金", "訴状",   "答弁書", "準備書面",
    "陳述書", "和解",   "調停",   "示談", "相殺",   "債権", "遺留分", "寄与分", "贈与",
    "遺贈",   "祭祀",   "後見",   "保佐", "補助",   "破産", "免責",   "弁済",   "供託",
    "執行",   "差押え", "仮処分", "疎明", "釈明",   "嚆矢", "剽窃",   "贋作",   "涜職",
    "誣告",   "賄賂",   "闕所",   "廃嫡", "勾留",   "拘禁", "冤罪",   "弁護士", "依頼者",
    "相手方", "裁判所", "期日",   "控訴", "上告",
};

// Names, addresses, notes and minutes as they stand in a notes file.
const char* const kLines[] = {
    "㈱ABC",
    "㈱山田商事",
    "山田工業㈱ 御中",
    "㈲佐藤建設",
    "㈹ 山田太郎",
    "㊤ 重要",
    "①訴状 ②証拠 ③委任状",
    "㍉ ㌔ ㍍",
    "〒100-0013 東京都千代田区霞が関1-1-3",
    "大阪府大阪市北区西天満2丁目1番",
    "札幌市中央区大通西11丁目",
    "福岡県福岡市中央区城内1-1",
    "次回期日 1月20日 10:30",
    "打合せ 10:00～11:00",
    "依頼者に電話（不在）",
    "相手方代理人からFAX受領",
    "印紙 12,000円 郵券 6,000円",
    "着手金 300,000円（税込 330,000円）",
    "和解案を検討すること。",
    "証人尋問の準備",
    "契約書の瑕疵担保条項を確認",
    "齟齬がないか確認済み",
    "損害賠償請求事件",
    "平成30年(ワ)第1234号",
    "令和8年(ネ)第567号 控訴事件",
    "甲第1号証～甲第5号証",
    "乙山花子様",
    "α版の計算",
    "メモ",
    "済",
    "要確認",
    "至急！",
    "電話：03-1234-5678",
    "佐藤・鈴木法律事務所",
    "第1回口頭弁論期日調書",
    "被告は、原告に対し、金100万円を支払え。",
    "本件は和解により終了した。",
    "遺言書の検認申立て",
    "公正証書遺言 作成手数料",
    "祭祀主宰者の指定",
    "登記簿謄本（全部事項証明書）",
    "固定資産評価証明書",
    "戸籍謄本 3通",
    "住民票の除票",
    "委任状に押捺してもらう",
    "稟議書の写し",
    "示談書案 v2",
    "秘",
};

// Lines with letters code page 932 does not have: such a file can only be UTF-8.
const char* const kUtf8Only[] = {"Müller様 来所", "Café ルノアール 14時", "〜 波ダッシュ", "瀆職"};

// Receipts and bank entries in half-width katakana: code page 932 only.
const char* const kHalfWidth[] = {
    "ｶ)ﾔﾏﾀﾞｼｮｳｼﾞ",  "ﾃｽｳﾘｮｳ",     "ｲﾝｼﾀﾞｲ 12000",
    "ﾌﾘｺﾐ ｻﾄｳ ﾀﾛｳ", "ﾕｳﾋﾞﾝｷｯﾃ",   "ﾗﾝﾍﾞﾛ ｶﾌﾞｼｷｶﾞｲｼｬ",
    "ｺﾞｳｹｲ 3,300",  "ﾏｷ ﾈｺ",      "ﾘｮｳｼｭｳｼｮ",
    "ｹﾞﾝｷﾝ",        "ｼﾞｮｳﾄﾞｼｮﾄｸ", "ﾎｹﾝﾘｮｳ ﾂｷﾍﾞﾂ",
    "ｼﾞﾑｼｮ ｲﾃﾝ",    "ﾒﾓ",         "ｱ",
    "ﾃｽﾄ",
};

std::vector<std::string> Corpus() {
  std::vector<std::string> texts;
  for (const char* word : kWords) {
    // A word alone, with a kana ending, and in a line: short texts are where readings tie.
    texts.push_back(word);
    texts.push_back(std::string(word) + "あり");
    texts.push_back(std::string(word) + "の件について確認する。");
  }
  for (const char* line : kLines) texts.push_back(line);
  for (const char* line : kHalfWidth) texts.push_back(line);
  for (const char* line : kUtf8Only) texts.push_back(line);
  texts.push_back(std::string(kLines[0]) + "\n" + kLines[9] + "\n" + kLines[12] + "\n");
  return texts;
}

TEST(NotesCorpusTest, EveryTextOpensAsItWasSavedInEitherEncoding) {
  const std::vector<std::string> texts = Corpus();
  ASSERT_GE(texts.size(), 200u);
  int utf8 = 0, cp932 = 0;
  std::vector<std::string> misread;
  for (const std::string& text : texts) {
    bool half_width_only = true;
    for (const char* h : kHalfWidth) half_width_only &= text != h;
    if (half_width_only) {  // Notepad writes UTF-8 without a byte-order mark
      ++utf8;
      const DecodedNotes d = DecodeNotes(text);
      if (d.encoding != NotesEncoding::kUtf8 || d.text != text) misread.push_back("UTF-8 " + text);
    }
    bool utf8_only = false;
    for (const char* u : kUtf8Only) utf8_only |= text == u;
    if (utf8_only) continue;
    ++cp932;
    const auto bytes = EncodeNotesCp932(text);
    if (!bytes) {
      misread.push_back("cp932 (would be saved as UTF-8) " + text);
      continue;
    }
    const DecodedNotes d = DecodeNotes(*bytes);
    if (d.encoding != NotesEncoding::kCp932 || d.text != text) misread.push_back("cp932 " + text);
  }
  std::string list;
  for (const std::string& m : misread) list += m + "\n";
  EXPECT_EQ(misread.size(), 0u) << list;
  EXPECT_GE(utf8, 200);
  EXPECT_GE(cp932, 200);
}

}  // namespace
}  // namespace ranvelo

namespace ranvelo {
namespace {

// The kanji of one JIS level, as UTF-8, from their code page 932 codes.
std::vector<std::string> KanjiOfCodes(int first, int last) {
  std::vector<std::string> kanji;
  for (int code = first; code <= last; ++code) {
    const int lead = code >> 8, trail = code & 0xFF;
    if ((lead >= 0xA0 && lead <= 0xDF) || trail < 0x40 || trail == 0x7F || trail > 0xFC) continue;
    const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
    const DecodedNotes d = DecodeNotes(bytes);
    if (d.encoding == NotesEncoding::kCp932 && !d.had_invalid_bytes) kanji.push_back(d.text);
  }
  return kanji;
}

// Short UTF-8 notes built from rarer kanji, the texts that used to open as code page 932: how
// many still do, over every level-2 kanji alone, with a kana, and after a level-1 kanji.
TEST(NotesCorpusTest, ShortUtf8WithLevel2KanjiOpensAsUtf8) {
  const std::vector<std::string> level1 = KanjiOfCodes(0x889F, 0x9872);
  const std::vector<std::string> level2 = KanjiOfCodes(0x989F, 0xEAA4);
  ASSERT_EQ(level1.size(), 2965u);
  ASSERT_EQ(level2.size(), 3390u);
  const auto misread = [](const std::string& text) {
    return DecodeNotes(text).encoding != NotesEncoding::kUtf8;
  };
  int alone = 0, with_kana = 0, pairs = 0, pairs_tried = 0;
  for (std::size_t k = 0; k < level2.size(); ++k) {
    alone += misread(level2[k]);
    with_kana += misread(level2[k] + "る");
    // Every level-2 kanji after seven level-1 kanji spread over the level.
    for (std::size_t j = k % 7; j < level1.size(); j += level1.size() / 7) {
      pairs += misread(level1[j] + level2[k]);
      ++pairs_tried;
    }
  }
  // Some two- and three-byte strings are Japanese both ways; a handful may still tie.
  EXPECT_LE(alone, 34) << alone << " of " << level2.size();          // at most 1 %
  EXPECT_LE(with_kana, 34) << with_kana << " of " << level2.size();  // at most 1 %
  EXPECT_LE(pairs, pairs_tried / 100) << pairs << " of " << pairs_tried;
}

}  // namespace
}  // namespace ranvelo
