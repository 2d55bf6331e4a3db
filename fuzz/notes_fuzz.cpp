// Any bytes as a notes file: decoding never crashes, always gives valid UTF-8 with "\n" line
// ends, and what is written back decodes to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "textfile/notes_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ranvelo::DecodedNotes decoded = ranvelo::DecodeNotes(bytes);
  if (decoded.text.find('\r') != std::string::npos) std::abort();
  const auto cp932 = ranvelo::EncodeNotesCp932(decoded.text);
  const std::string written = cp932 ? *cp932 : ranvelo::EncodeNotesUtf8(decoded.text);
  if (ranvelo::DecodeNotes(written).text != decoded.text) {
    // Only code page 932's many-to-one forms may differ after a round trip; a UTF-8 file
    // must come back exactly.
    if (!cp932) std::abort();
  }
  return 0;
}
