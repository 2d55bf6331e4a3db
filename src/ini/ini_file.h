#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ranvelo {

// The settings file's name from the executable's file name (without its folder): the
// extension replaced by ".INI" (or ".INI" added), every byte "A".."Z" turned to lower case,
// then a first letter "a".."z" to upper case. FEES.EXE and fees.exe both give Fees.ini.
std::string IniFileName(std::string_view executable_name);

// A whole number as the settings file holds it: the text with spaces around it dropped; a
// text longer than two characters beginning with "0x" or "0X" is hexadecimal; otherwise a
// decimal number with an optional sign, or "$" and a hexadecimal number. Anything else gives
// nothing, and the reader its default.
std::optional<long> ParseIniInteger(std::string_view value);

// An ini file held as its lines, so that an update changes the one line it must and leaves
// every other byte (other sections, keys, comments, blank lines, line ends) as it was.
// Section and key names match without regard to case.
class IniDocument {
public:
  explicit IniDocument(std::string_view bytes = {});

  // The value of the key in the section, spaces around it dropped; nothing if either is absent.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  // Sets the value, adding the key, or the section and the key, where they are missing.
  void Set(std::string_view section, std::string_view key, std::string_view value);

  std::string Bytes() const;

private:
  struct Line {
    std::string text;  // without its line end
    std::string end;   // "\r\n", "\n", "\r" or "" for a last line without one
  };
  // Index of the section's header line, if present.
  std::optional<std::size_t> FindSection(std::string_view section) const;
  // Index of the key's line within the section starting after `header`, if present.
  std::optional<std::size_t> FindKey(std::size_t header, std::string_view key) const;

  std::string m_bom;  // a UTF-8 byte-order mark the file began with, written back as it was
  std::vector<Line> m_lines;
};

}  // namespace ranvelo
