#include "textfile/notes_limits.h"

#include <algorithm>

#include "textfile/notes_codec.h"

namespace ranvelo {

NotesShape MeasureNotes(std::string_view text) {
  NotesShape shape;
  std::size_t length = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      shape.longest_line = std::max(shape.longest_line, length);
      length = 0;
      ++shape.lines;
    } else if (byte >= 0xF0) {
      length += 2;  // a character beyond the BMP: a surrogate pair
    } else if ((byte & 0xC0) != 0x80) {
      ++length;  // the first byte of a character; continuation bytes add nothing
    }
  }
  shape.longest_line = std::max(shape.longest_line, length);
  return shape;
}

NotesLimit ExceededNotesLimit(const NotesShape& shape) {
  if (shape.lines > kMaxNotesLines) return NotesLimit::kLines;
  if (shape.longest_line > kMaxNotesLineLength) return NotesLimit::kLineLength;
  return NotesLimit::kNone;
}

NotesFileSize MeasureNotesFile(std::string_view text) {
  if (const auto cp932 = EncodeNotesCp932(text)) return {cp932->size(), true};
  return {EncodeNotesUtf8(text).size(), false};
}

}  // namespace ranvelo
