#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ranvelo {

// The text rules every reader of the core shares: one strict UTF-8 decoder, one folding of
// full-width forms, one notion of blank.

// The byte-order mark with which Windows' programs begin UTF-8 text.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Length of the valid UTF-8 sequence at s[i], or 0 when it is none: overlong forms ("1" as
// C0 B1), surrogates and code points beyond U+10FFFF are not valid.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i);
// The code point of the valid sequence of `length` bytes at s[i].
char32_t Utf8CodePoint(std::string_view s, std::size_t i, std::size_t length);
bool IsValidUtf8(std::string_view s);

// Decodes UTF-8; every byte that does not begin a valid sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view s);
void AppendUtf8(char32_t c, std::string& out);

// The full-width forms U+FF01..U+FF5E as their ASCII characters and the ideographic space
// U+3000 as a space; every other character as it is. The full-width yen sign U+FFE5 stays.
char32_t ToHalfWidth(char32_t c);
// The same over UTF-8 text (invalid bytes become U+FFFD).
std::string ToHalfWidth(std::string_view utf8);

// A yen sign before an amount: ¥ (U+00A5), ￥ (U+FFE5), or the backslash, which is the byte of
// the yen sign in the Japanese character set.
constexpr bool IsYenSign(char32_t c) {
  return c == U'\\' || c == U'\u00A5' || c == U'\uFFE5';
}

// Space, tab, CR, LF, the no-break space U+00A0 and the ideographic space U+3000.
bool IsBlank(char32_t c);
// Text without blanks at either end.
std::u32string_view TrimBlank(std::u32string_view s);
std::string_view TrimBlank(std::string_view utf8);
// The words of a text as the batch's words are written: split at spaces and tabs, none empty.
std::vector<std::string_view> SplitWords(std::string_view text);

// A count as a person types it: ASCII digits alone, blanks around them allowed, from `least`
// to `most`. Nothing for anything else: a sign, an exponent, a fraction, full-width digits,
// a number beyond the range (never wrapped into it).
std::optional<int> ParseCount(std::string_view text, int least, int most);

}  // namespace ranvelo
