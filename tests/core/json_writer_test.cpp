// The JSON the web page reads: every string escaped as JSON requires, UTF-8 as it is, commas
// only between members and values.
#include "web/json_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace ranvelo {
namespace {

TEST(JsonWriterTest, EscapesWhatJsonRequiresAndKeepsUtf8) {
  const struct {
    std::string_view text;
    std::string_view json;
  } cases[] = {
      {"訴　状", R"("訴　状")"},
      {R"(引用符（"）)", R"("引用符（\"）")"},
      {R"(C:\notes)", R"("C:\\notes")"},
      {"一行目\n二行目", R"("一行目\n二行目")"},
      {"tab\tcr\r", R"("tab\tcr\r")"},
      {std::string_view("\x01\x1f", 2), R"("\u0001\u001f")"},
      {"", R"("")"},
  };
  for (const auto& c : cases) {
    JsonWriter json;
    json.String(c.text);
    EXPECT_EQ(json.text(), c.json) << c.text;
  }
}

TEST(JsonWriterTest, SeparatesMembersAndValuesInNestedObjects) {
  JsonWriter json;
  json.BeginObject().Key("ok").Bool(true).Member("kind", "stamp");
  json.Key("values").BeginArray();
  for (std::string_view v : {"1", "2"}) json.BeginObject().Member("plain", v).EndObject();
  json.EndArray().Key("empty").BeginArray().EndArray().Key("none").BeginObject().EndObject();
  json.EndObject();
  EXPECT_EQ(json.text(),
            R"({"ok":true,"kind":"stamp","values":[{"plain":"1"},{"plain":"2"}],"empty":[],)"
            R"("none":{}})");
}

}  // namespace
}  // namespace ranvelo
