#include "textfile/notes_codec.h"

#include <iconv.h>

#include <algorithm>
#include <bitset>
#include <cerrno>
#include <stdexcept>
#include <utility>

#include "text/text.h"

namespace ranvelo {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// An iconv conversion descriptor, closed when it goes out of scope.
class Converter {
public:
  Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {
    if (m_cd == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("文字コードの変換を準備できません: ") + from);
    }
  }
  ~Converter() { iconv_close(m_cd); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts as much as it can; returns false at the first input it cannot convert, with
  // `in` and `left` pointing at it. Output is appended to `out`.
  bool Convert(char*& in, std::size_t& left, std::string& out) {
    char buffer[4096];
    while (left > 0) {
      char* to = buffer;
      std::size_t room = sizeof buffer;
      const std::size_t r = iconv(m_cd, &in, &left, &to, &room);
      out.append(buffer, static_cast<std::size_t>(to - buffer));
      if (r == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
    }
    return true;
  }

private:
  iconv_t m_cd;
};

bool HasNonAscii(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return (c & 0x80) != 0; });
}

// UTF-8 with every invalid sequence replaced by U+FFFD.
std::string RepairUtf8(std::string_view s, bool& had_invalid) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = Utf8SequenceLength(s, i);
    if (n == 0) {
      out += kReplacement;
      had_invalid = true;
      ++i;
    } else {
      out.append(s.substr(i, n));
      i += n;
    }
  }
  return out;
}

std::string DecodeCp932(std::string_view bytes, bool& had_invalid) {
  Converter converter("UTF-8", "CP932");
  std::string out;
  out.reserve(bytes.size() * 3 / 2);
  // iconv only reads its input, though its interface takes it as modifiable.
  char* in = const_cast<char*>(bytes.data());
  std::size_t left = bytes.size();
  while (!converter.Convert(in, left, out)) {
    // An invalid byte, or a lead byte at the very end: replace one byte and go on.
    out += kReplacement;
    had_invalid = true;
    ++in;
    --left;
  }
  return out;
}

// CR LF, lone CR and lone LF all become "\n".
std::string UnifyLineEnds(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      out += '\n';
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The Unicode forms of plain Shift_JIS, and the forms code page 932 reads their JIS characters
// as: what a code page 932 file of the text gives back.
constexpr std::pair<std::string_view, std::string_view> kJisForms[] = {
    {"\u301C", "\uFF5E"},  // 〜 → ～
    {"\u2212", "\uFF0D"},  // − → －
    {"\u2016", "\u2225"},  // ‖ → ∥
    {"\u2014", "\u2015"},  // — → ―
    {"\u00A2", "\uFFE0"},  // ¢ → ￠
    {"\u00A3", "\uFFE1"},  // £ → ￡
    {"\u00AC", "\uFFE2"},  // ¬ → ￢
};

// Whether `back`, read from a code page 932 file (CR LF between lines), is `text` (LF between
// lines) but for the JIS forms above. Walks both at once: the texts may be megabytes.
bool ReadsBackAs(std::string_view back, std::string_view text) {
  std::size_t i = 0, j = 0;
  while (i < back.size() && j < text.size()) {
    if (text[j] == '\n' && back.compare(i, 2, "\r\n") == 0) {
      i += 2, j += 1;
      continue;
    }
    if (static_cast<unsigned char>(text[j]) >= 0x80) {
      // A whole character at once: the forms share their first bytes with others. Nearly
      // every character reads back as itself, which one comparison tells.
      const std::size_t n = Utf8SequenceLength(text, j);
      if (n > 0 && back.compare(i, n, text.substr(j, n)) == 0) {
        i += n, j += n;
        continue;
      }
      const auto form =
          std::find_if(std::begin(kJisForms), std::end(kJisForms), [&](const auto& f) {
            return text.compare(j, f.first.size(), f.first) == 0 &&
                   back.compare(i, f.second.size(), f.second) == 0;
          });
      if (form != std::end(kJisForms)) {
        i += form->second.size(), j += form->first.size();
        continue;
      }
    }
    if (back[i] != text[j]) return false;
    ++i, ++j;
  }
  return i == back.size() && j == text.size();
}

std::string WithCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The kanji of JIS X 0208 by level, as code points: level 1 (code page 932 bytes 889F to 9872)
// are the kanji of everyday text, level 2 (989F to EAA4) the rarer ones that legal text still
// uses (瑕疵, 齟齬, 藪).
class JisKanji {
public:
  JisKanji() {
    Add(0x88, 0x9F, 0x98, 0x72, m_level1);
    Add(0x98, 0x9F, 0xEA, 0xA4, m_level2);
  }
  bool level1(char32_t c) const { return c >= kFirst && c <= kLast && m_level1.test(c - kFirst); }
  bool level2(char32_t c) const { return c >= kFirst && c <= kLast && m_level2.test(c - kFirst); }

private:
  static constexpr char32_t kFirst = 0x4E00;
  static constexpr char32_t kLast = 0x9FFF;
  using Set = std::bitset<kLast - kFirst + 1>;

  // Every double-byte code from lead/trail to lastLead/lastTrail, decoded into `set`.
  static void Add(int firstLead, int firstTrail, int lastLead, int lastTrail, Set& set) {
    std::string pairs;
    for (int lead = firstLead; lead <= lastLead; ++lead) {
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        if (trail == 0x7F || (lead == firstLead && trail < firstTrail) ||
            (lead == lastLead && trail > lastTrail)) {
          continue;
        }
        pairs += static_cast<char>(lead);
        pairs += static_cast<char>(trail);
      }
    }
    bool invalid = false;
    const std::string text = DecodeCp932(pairs, invalid);
    for (std::size_t i = 0; i < text.size();) {
      const std::size_t n = Utf8SequenceLength(text, i);
      const char32_t c = Utf8CodePoint(text, i, n);
      if (c >= kFirst && c <= kLast) set.set(c - kFirst);
      i += n;
    }
  }

  Set m_level1, m_level2;
};

const JisKanji& Kanji() {
  static const JisKanji kanji;
  return kanji;
}

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The characters that code page 932 makes of the first two bytes of UTF-8 kana, punctuation
// and common kanji (E3 80 to E3 83, E4 B8): 縲 縺 繧 繝 荳, the marks of UTF-8 read wrongly.
bool IsMojibakeLead(unsigned char lead, unsigned char trail) {
  return (lead == 0xE3 && trail >= 0x80 && trail <= 0x83) || (lead == 0xE4 && trail == 0xB8);
}
bool IsMojibakeCharacter(char32_t c) {
  return c == U'縲' || c == U'縺' || c == U'繧' || c == U'繝' || c == U'荳';
}

// The signs of measure and arithmetic of Latin-1 and Greek that Japanese office text writes
// beside numbers and units (JIS X 0208 has them all but µ, which stands for μ).
bool IsMeasureSymbol(char32_t c) {
  return c == U'±' || c == U'°' || c == U'×' || c == U'÷' || c == U'µ' || c == U'²' || c == U'³' ||
         c == U'·' || c == U'§' || c == U'¶' || c == U'¼' || c == U'½' || c == U'¾' ||
         (c >= 0x391 && c <= 0x3C9);
}

bool IsAsciiAlnum(char c) {
  return IsAsciiLetter(c) || (c >= '0' && c <= '9');
}

// Whether the character of `n` bytes at `i` has an ASCII letter or digit right before or after.
bool TouchesAsciiAlnum(std::string_view s, std::size_t i, std::size_t n) {
  return (i > 0 && IsAsciiAlnum(s[i - 1])) || (i + n < s.size() && IsAsciiAlnum(s[i + n]));
}

// How much a reading looks like Japanese text, from -1 to +1: the sum of each non-ASCII
// character's weight (kScore) over their number.
struct Score {
  static constexpr int kCommon = 2;     // kana, punctuation, everyday kanji
  static constexpr int kLevel2 = 1;     // a rarer kanji, as it stands in a UTF-8 reading
  static constexpr int kNeutral = 0;    // could be either
  static constexpr int kRare = -2;      // another script, a kanji outside JIS
  static constexpr int kMojibake = -4;  // what UTF-8 Japanese read as code page 932 gives
  int sum = 0;
  int total = 0;
  void add(int weight) {
    sum += weight;
    ++total;
  }
  double value() const { return total == 0 ? 0.0 : static_cast<double>(sum) / (kCommon * total); }
};

// The UTF-8 reading: kana, Japanese punctuation, full-width forms, level-1 kanji and the
// enclosed and squared characters of Japanese text (①, ㈱, ㍉) are common, level-2 kanji nearly
// so; an accented Latin letter is common beside an ASCII letter (a European name); Greek,
// Cyrillic and symbols are neutral (half-width katakana in code page 932 read as them); 縺 and
// its kind, and anything else (other kanji, other scripts), are rare.
double Utf8Plausibility(std::string_view s) {
  Score score;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = Utf8SequenceLength(s, i);
    if (n == 1) {
      ++i;
      continue;
    }
    const char32_t c = Utf8CodePoint(s, i, n);
    const bool kanji = Kanji().level1(c) || Kanji().level2(c);
    if (IsMojibakeCharacter(c)) {
      score.add(Score::kRare);
    } else if (kanji && i + n < s.size() && IsAsciiLetter(s[i + n])) {
      // A kanji run straight into a Latin letter is what a level-2 kanji and a katakana in
      // code page 932 read as; Japanese text rarely does it.
      score.add(Score::kNeutral);
    } else if ((c >= 0x3000 && c <= 0x30FF) || (c >= 0x3200 && c <= 0x33FF) ||
               (c >= 0x2460 && c <= 0x24FF) || (c >= 0xFF01 && c <= 0xFF9F) || Kanji().level1(c)) {
      score.add(Score::kCommon);
    } else if (Kanji().level2(c)) {
      score.add(Score::kLevel2);
    } else if (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7) {
      const bool besideLetter =
          (i > 0 && IsAsciiLetter(s[i - 1])) || (i + n < s.size() && IsAsciiLetter(s[i + n]));
      score.add(besideLetter ? Score::kCommon : Score::kRare);
    } else if (IsMeasureSymbol(c) && TouchesAsciiAlnum(s, i, n)) {
      // ±5%, 30°, °C, μg, 2×A4: a sign of measure against a digit or letter. A pair of
      // half-width katakana, what code page 932 reads these bytes as, seldom stands so.
      score.add(Score::kCommon);
    } else if ((c >= 0x391 && c <= 0x3C9) || (c >= 0x401 && c <= 0x451) ||
               (c >= 0x2010 && c <= 0x266F)) {
      score.add(Score::kNeutral);
    } else {
      score.add(Score::kRare);
    }
    i += n;
  }
  return score.value();
}

// The code page 932 reading, judged by its bytes: punctuation, kana and level-1 kanji (leads
// 81 to 83, 889F to 9872) are common; half-width katakana, Cyrillic, box drawing and the NEC
// symbols neutral; level-2 kanji and the extensions rare, and 縺 and its kind more so.
double Cp932Plausibility(std::string_view s) {
  Score score;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) continue;
    if (b >= 0xA1 && b <= 0xDF) {  // half-width katakana
      score.add(Score::kNeutral);
      continue;
    }
    const unsigned char trail = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
    ++i;
    const int code = b << 8 | trail;
    if (b <= 0x83 || (code >= 0x889F && code <= 0x9872)) {
      score.add(Score::kCommon);
    } else if (IsMojibakeLead(b, trail)) {
      score.add(Score::kMojibake);
    } else if (b == 0x84 || b == 0x87) {
      score.add(Score::kNeutral);
    } else {
      score.add(Score::kRare);
    }
  }
  return score.value();
}

// Valid UTF-8 with non-ASCII bytes may be code page 932 as well: half-width katakana in pairs,
// a level-2 kanji before a katakana, and short UTF-8 Japanese often reads as code page 932 too.
// Validity alone cannot decide; the reading that looks more like Japanese text does, and a tie
// goes to code page 932, the program's own format for files without a byte-order mark.
bool ReadsBetterAsUtf8(std::string_view bytes) {
  bool invalid = false;
  DecodeCp932(bytes, invalid);
  if (invalid) return true;
  return Utf8Plausibility(bytes) > Cp932Plausibility(bytes);
}

}  // namespace

DecodedNotes DecodeNotes(std::string_view bytes) {
  bool invalid = false;
  if (bytes.starts_with(kUtf8Bom)) {
    std::string text = RepairUtf8(bytes.substr(kUtf8Bom.size()), invalid);
    return {UnifyLineEnds(text), NotesEncoding::kUtf8, invalid};
  }
  if (HasNonAscii(bytes) && IsValidUtf8(bytes) && ReadsBetterAsUtf8(bytes)) {
    return {UnifyLineEnds(bytes), NotesEncoding::kUtf8, false};
  }
  std::string text = DecodeCp932(bytes, invalid);
  return {UnifyLineEnds(text), NotesEncoding::kCp932, invalid};
}

DecodedNotes DecodeNotesAs(std::string_view bytes, NotesEncoding encoding) {
  bool invalid = false;
  if (encoding == NotesEncoding::kUtf8) {
    if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
    const std::string text = RepairUtf8(bytes, invalid);
    return {UnifyLineEnds(text), NotesEncoding::kUtf8, invalid};
  }
  const std::string text = DecodeCp932(bytes, invalid);
  return {UnifyLineEnds(text), NotesEncoding::kCp932, invalid};
}

std::optional<std::string> EncodeNotesCp932(std::string_view text) {
  // glibc's CP932 converter writes the Unicode forms of plain Shift_JIS (U+301C and the like)
  // to the bytes of their JIS characters, as the program wants.
  Converter converter("CP932", "UTF-8");
  std::string out;
  out.reserve(text.size());
  // Line by line, with CR LF between: no copy of the whole text with its new line ends.
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    char* in = const_cast<char*>(text.data() + start);  // iconv only reads its input
    std::size_t left = end - start;
    if (!converter.Convert(in, left, out)) return std::nullopt;
    if (end == text.size()) break;
    out += "\r\n";
    start = end + 1;
  }
  // It also writes some characters it can only approximate (¥ as the backslash's byte, ‾ as the
  // tilde's, ¦ as ￤) and drops others (the tag characters), without an error. So the bytes
  // must read back as the text, but for those seven JIS forms.
  bool invalid = false;
  if (!ReadsBackAs(DecodeCp932(out, invalid), text)) return std::nullopt;
  // And they must be read as code page 932: a short text may also be valid UTF-8 that reads
  // better as such (see DecodeNotes). Only UTF-8 with its byte-order mark is certain then.
  if (HasNonAscii(out) && IsValidUtf8(out) && ReadsBetterAsUtf8(out)) return std::nullopt;
  return out;
}

std::string EncodeNotesUtf8(std::string_view text) {
  bool invalid = false;
  return std::string(kUtf8Bom) + WithCrLf(RepairUtf8(text, invalid));
}

}  // namespace ranvelo
