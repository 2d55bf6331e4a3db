#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ranvelo {

// What the notes pane's text box can hold and still open a file in well under a second, take a
// keystroke in a few milliseconds and stay small (bench/notes_pane.sh measures each):
// - its cost grows with the file's bytes (decoding and filling: about 90 ms and 9 MiB a MiB);
// - with its lines (the text box keeps about 450 bytes for every line, however short);
// - superlinearly with the length of one line, which is laid out whole at every keystroke
//   (16,384 letters without a break: 11 ms a key; 65,536: 110 ms; 262,144: 3.5 s).
// Wrapping at the pane's width or not makes no difference to these.
inline constexpr std::uint64_t kMaxNotesBytes = 4ULL * 1024 * 1024;
inline constexpr std::size_t kMaxNotesLines = 65536;
inline constexpr std::size_t kMaxNotesLineLength = 16384;  // UTF-16 code units, as the pane counts

enum class NotesLimit { kNone, kLines, kLineLength, kBytes };

struct NotesShape {
  std::size_t lines = 1;         // an empty text is one empty line
  std::size_t longest_line = 0;  // in UTF-16 code units
};

// The lines of UTF-8 text with "\n" between them, and the longest one.
NotesShape MeasureNotes(std::string_view text);

// The first limit the text exceeds, if any (the byte limit is the reader's).
NotesLimit ExceededNotesLimit(const NotesShape& shape);

// The file the notes save as: code page 932 where it holds every character, else UTF-8 with
// its byte-order mark; CR LF between lines.
struct NotesFileSize {
  std::uint64_t bytes = 0;
  bool cp932 = true;
};
NotesFileSize MeasureNotesFile(std::string_view text);

}  // namespace ranvelo
