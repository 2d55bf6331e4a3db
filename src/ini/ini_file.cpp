#include "ini/ini_file.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "text/text.h"

namespace ranvelo {
namespace {

constexpr std::string_view kLineEnd = "\r\n";  // the settings file's own line end

std::string_view Trim(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// The section name of a "[name]" line, if it is one.
std::optional<std::string_view> SectionName(std::string_view line) {
  const std::string_view t = Trim(line);
  if (t.size() < 2 || t.front() != '[') return std::nullopt;
  const std::size_t close = t.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(t.substr(1, close - 1));
}

// The key of a "key=value" line, if it is one (comments are not).
std::optional<std::string_view> KeyName(std::string_view line) {
  const std::string_view t = Trim(line);
  if (t.empty() || t.front() == ';') return std::nullopt;
  const std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return Trim(t.substr(0, eq));
}

std::optional<long> ParseDigits(std::string_view digits, int base, bool negative) {
  if (digits.empty()) return std::nullopt;
  for (char c : digits) {
    const bool ok =
        base == 16 ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : (c >= '0' && c <= '9');
    if (!ok) return std::nullopt;
  }
  const std::string text(digits);
  errno = 0;
  const long value = std::strtol(text.c_str(), nullptr, base);
  if (errno == ERANGE) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace

std::string IniFileName(std::string_view executable_name) {
  std::string name(executable_name);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  name += ".INI";
  for (char& c : name) c = Lower(c);
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z')
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

std::optional<long> ParseIniInteger(std::string_view value) {
  const std::string_view t = Trim(value);
  if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    return ParseDigits(t.substr(2), 16, false);
  }
  if (!t.empty() && t[0] == '$') return ParseDigits(t.substr(1), 16, false);
  if (!t.empty() && (t[0] == '-' || t[0] == '+')) return ParseDigits(t.substr(1), 10, t[0] == '-');
  return ParseDigits(t, 10, false);
}

IniDocument::IniDocument(std::string_view bytes) {
  // A byte-order mark (editors add one when they save as UTF-8) is kept but is not part of
  // the first line, which may be a section header.
  if (bytes.starts_with(kUtf8Bom)) {
    m_bom = kUtf8Bom;
    bytes.remove_prefix(kUtf8Bom.size());
  }
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    const std::size_t end_length =
        bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n' ? 2 : 1;
    m_lines.push_back(
        {std::string(bytes.substr(start, i - start)), std::string(bytes.substr(i, end_length))});
    i += end_length - 1;
    start = i + 1;
  }
  if (start < bytes.size()) m_lines.push_back({std::string(bytes.substr(start)), ""});
}

std::optional<std::size_t> IniDocument::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    const auto name = SectionName(m_lines[i].text);
    if (name && SameName(*name, section)) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> IniDocument::FindKey(std::size_t header, std::string_view key) const {
  for (std::size_t i = header + 1; i < m_lines.size() && !SectionName(m_lines[i].text); ++i) {
    const auto name = KeyName(m_lines[i].text);
    if (name && SameName(*name, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
  const auto header = FindSection(section);
  if (!header) return std::nullopt;
  const auto line = FindKey(*header, key);
  if (!line) return std::nullopt;
  const std::string& text = m_lines[*line].text;
  return std::string(Trim(std::string_view(text).substr(text.find('=') + 1)));
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::string entry(key);
  entry += '=';
  entry += value;
  const auto header = FindSection(section);
  if (!header) {
    // A new section at the end, after a line end for a last line that lacks one.
    if (!m_lines.empty() && m_lines.back().end.empty()) m_lines.back().end = kLineEnd;
    std::string header_line = "[";
    header_line += section;
    header_line += ']';
    m_lines.push_back({header_line, std::string(kLineEnd)});
    m_lines.push_back({entry, std::string(kLineEnd)});
    return;
  }
  if (const auto line = FindKey(*header, key)) {
    // Keep the key as the file spells it; only its value changes.
    std::string& text = m_lines[*line].text;
    std::string updated(Trim(std::string_view(text).substr(0, text.find('='))));
    updated += '=';
    updated += value;
    text = std::move(updated);
    return;
  }
  // A new key after the section's last key, before any blank lines that end the section.
  std::size_t insert = *header + 1;
  for (std::size_t i = *header + 1; i < m_lines.size() && !SectionName(m_lines[i].text); ++i) {
    if (!Trim(m_lines[i].text).empty()) insert = i + 1;
  }
  if (insert > 0 && m_lines[insert - 1].end.empty()) m_lines[insert - 1].end = kLineEnd;
  m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insert),
                 Line{entry, std::string(kLineEnd)});
}

std::string IniDocument::Bytes() const {
  std::string out = m_bom;
  for (const Line& line : m_lines) out += line.text + line.end;
  return out;
}

}  // namespace ranvelo
