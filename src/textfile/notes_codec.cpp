#include "textfile/notes_codec.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace ranvelo {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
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

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  std::size_t length;
  char32_t min;
  char32_t code;
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) {
    length = 2, min = 0x80, code = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    length = 3, min = 0x800, code = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    length = 4, min = 0x10000, code = c & 0x07;
  } else {
    return 0;
  }
  if (i + length > s.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) return 0;
    code = (code << 6) | (cc & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

bool IsValidUtf8(std::string_view s, bool& non_ascii) {
  non_ascii = false;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = Utf8SequenceLength(s, i);
    if (n == 0) return false;
    non_ascii |= n > 1;
    i += n;
  }
  return true;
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
  std::string input(bytes);
  char* in = input.data();
  std::size_t left = input.size();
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

std::string WithCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

DecodedNotes DecodeNotes(std::string_view bytes) {
  bool invalid = false;
  if (bytes.starts_with(kUtf8Bom)) {
    std::string text = RepairUtf8(bytes.substr(kUtf8Bom.size()), invalid);
    return {UnifyLineEnds(text), NotesEncoding::kUtf8, invalid};
  }
  bool non_ascii = false;
  if (IsValidUtf8(bytes, non_ascii) && non_ascii) {
    return {UnifyLineEnds(bytes), NotesEncoding::kUtf8, false};
  }
  std::string text = DecodeCp932(bytes, invalid);
  return {UnifyLineEnds(text), NotesEncoding::kCp932, invalid};
}

std::optional<std::string> EncodeNotesCp932(std::string_view text) {
  // glibc's CP932 converter writes the Unicode forms of plain Shift_JIS (U+301C and the like)
  // to the bytes of their JIS characters, as the program wants.
  Converter converter("CP932", "UTF-8");
  std::string input = WithCrLf(text);
  char* in = input.data();
  std::size_t left = input.size();
  std::string out;
  out.reserve(input.size());
  if (!converter.Convert(in, left, out)) return std::nullopt;
  return out;
}

std::string EncodeNotesUtf8(std::string_view text) {
  bool invalid = false;
  return std::string(kUtf8Bom) + WithCrLf(RepairUtf8(text, invalid));
}

}  // namespace ranvelo
