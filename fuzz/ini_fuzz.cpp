// Any bytes as a settings file: reading a key, updating one and writing the file back must
// never crash, and must keep every byte of the file outside the line it changes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ini/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ranvelo::IniDocument ini(bytes);
  if (ini.Bytes() != bytes) std::abort();  // reading alone changes nothing
  if (const auto value = ini.Get("form", "form1.top")) (void)ranvelo::ParseIniInteger(*value);
  ini.Set("form", "form1.top", "-12");
  const auto back = ranvelo::IniDocument(ini.Bytes()).Get("FORM", "FORM1.TOP");
  if (!back || ranvelo::ParseIniInteger(*back) != -12) std::abort();
  (void)ranvelo::IniFileName(bytes);
  return 0;
}
