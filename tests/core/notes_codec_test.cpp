#include "textfile/notes_codec.h"

#include <gtest/gtest.h>

#include <string>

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
