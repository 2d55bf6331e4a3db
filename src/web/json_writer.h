#pragma once

#include <string>
#include <string_view>

namespace ranvelo {

// A JSON text written piece by piece; the page reads what the core computed through it.
// Strings are UTF-8 and written as they are but for the characters JSON must escape.
class JsonWriter {
public:
  JsonWriter& BeginObject() { return Open('{'); }
  JsonWriter& EndObject() { return Close('}'); }
  JsonWriter& BeginArray() { return Open('['); }
  JsonWriter& EndArray() { return Close(']'); }
  JsonWriter& Key(std::string_view key) {
    Separate();
    AppendString(key);
    m_text += ':';
    m_after_key = true;
    return *this;
  }
  JsonWriter& String(std::string_view value) {
    Separate();
    AppendString(value);
    return *this;
  }
  JsonWriter& Bool(bool value) {
    Separate();
    m_text += value ? "true" : "false";
    return *this;
  }
  // A member of an object: key and string value.
  JsonWriter& Member(std::string_view key, std::string_view value) {
    return Key(key).String(value);
  }

  const std::string& text() const { return m_text; }

private:
  JsonWriter& Open(char c) {
    Separate();
    m_text += c;
    m_first = true;
    return *this;
  }
  JsonWriter& Close(char c) {
    m_text += c;
    m_first = false;
    return *this;
  }
  // A comma before every value of an array or member of an object but the first.
  void Separate() {
    if (m_after_key) {
      m_after_key = false;
      return;
    }
    if (!m_first && !m_text.empty()) m_text += ',';
    m_first = false;
  }
  void AppendString(std::string_view s) {
    m_text += '"';
    for (char c : s) {
      switch (c) {
        case '"':
          m_text += "\\\"";
          break;
        case '\\':
          m_text += "\\\\";
          break;
        case '\n':
          m_text += "\\n";
          break;
        case '\r':
          m_text += "\\r";
          break;
        case '\t':
          m_text += "\\t";
          break;
        default:
          if (static_cast<unsigned char>(c) < 0x20) {
            constexpr char kHex[] = "0123456789abcdef";
            const auto byte = static_cast<unsigned char>(c);
            m_text += "\\u00";
            m_text += kHex[byte >> 4];
            m_text += kHex[byte & 0xF];
          } else {
            m_text += c;
          }
      }
    }
    m_text += '"';
  }

  std::string m_text;
  bool m_first = true;
  bool m_after_key = false;
};

}  // namespace ranvelo
