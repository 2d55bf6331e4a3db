// Any bytes as a notes file: decoding never crashes and always gives valid UTF-8 with "\n"
// line ends; what is written back reads as the same text, on both paths: UTF-8 exactly, code
// page 932 but for the seven Unicode forms it writes as their JIS characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "text/text.h"
#include "textfile/notes_codec.h"

namespace {

// The text as a code page 932 file of it reads back: the seven forms become the code page's.
std::string WithCodePage932Forms(std::string text) {
  static constexpr std::pair<std::string_view, std::string_view> kForms[] = {
      {"〜", "～"}, {"−", "－"}, {"‖", "∥"}, {"—", "―"}, {"¢", "￠"}, {"£", "￡"}, {"¬", "￢"}};
  for (const auto& [from, to] : kForms) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
      text.replace(at, from.size(), to);
      at += to.size();
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ranvelo::DecodedNotes decoded = ranvelo::DecodeNotes(bytes);
  if (!ranvelo::IsValidUtf8(decoded.text)) std::abort();
  if (decoded.text.find('\r') != std::string::npos) std::abort();
  if (const auto cp932 = ranvelo::EncodeNotesCp932(decoded.text)) {
    const ranvelo::DecodedNotes back = ranvelo::DecodeNotes(*cp932);
    if (back.encoding != ranvelo::NotesEncoding::kCp932) std::abort();
    if (back.text != WithCodePage932Forms(decoded.text)) std::abort();
  } else {
    const ranvelo::DecodedNotes back = ranvelo::DecodeNotes(ranvelo::EncodeNotesUtf8(decoded.text));
    if (back.encoding != ranvelo::NotesEncoding::kUtf8 || back.text != decoded.text) std::abort();
  }
  return 0;
}
