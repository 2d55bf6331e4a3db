#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ranvelo {

// The notes pane's text files. The pane holds UTF-8 text with "\n" between lines; a file holds
// Shift-JIS as Windows code page 932 writes it, with CR LF between lines and nothing after the
// last one. Files written here in UTF-8 (when the text holds characters that code page 932
// cannot) begin with a byte-order mark.

enum class NotesEncoding { kCp932, kUtf8 };

struct DecodedNotes {
  std::string text;  // UTF-8, lines separated by "\n"
  NotesEncoding encoding;
  // Bytes that were not valid text became U+FFFD; saving will replace them.
  bool had_invalid_bytes;
};

// Reads a whole file. A byte-order mark means UTF-8. Otherwise bytes that are not valid UTF-8,
// or only ASCII, are code page 932; bytes valid both ways are read the way that looks more like
// Japanese text (kana, punctuation, everyday kanji against rare kanji and stray scripts), and
// as code page 932 when neither does. CR, LF and CR LF each end a line.
DecodedNotes DecodeNotes(std::string_view bytes);
// Reads a whole file in the encoding given, whatever it looks like (the user knows better); a
// UTF-8 byte-order mark is passed over.
DecodedNotes DecodeNotesAs(std::string_view bytes, NotesEncoding encoding);

// The text in code page 932 with CR LF between lines. Unicode forms that plain Shift_JIS
// gives for a JIS character (〜 U+301C, − U+2212, ‖ U+2016, — U+2014, ¢, £, ¬) are written
// as that character's code page 932 bytes. Returns nothing when some character cannot be
// held by code page 932 exactly (an emoji, ¥, a tag character): it is never replaced silently.
std::optional<std::string> EncodeNotesCp932(std::string_view text);

// The text as UTF-8 with a byte-order mark and CR LF between lines.
std::string EncodeNotesUtf8(std::string_view text);

}  // namespace ranvelo
