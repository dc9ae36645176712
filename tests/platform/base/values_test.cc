/*
 * Tests the Value tree together with the JSON reader and writer. Typed getters succeed only for
 * their own type, except that an integer also reads as a double. Containers own their children and
 * deep copies compare by type and content. The reader turns text into Values and rejects
 * malformed, overlong, overflowing or too-deep input with an error of its own. The writer emits
 * compact UTF-8 and refuses binary values without touching its output.
 */
#include "platform/base/values.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/json/json_reader.h"
#include "platform/base/json/json_writer.h"

namespace cr_base {
namespace {

TEST(ValuesTest, TypedGettersOnlyAnswerTheirType) {
  auto integer = Value::CreateIntegerValue(7);
  int i = 0;
  double d = 0;
  bool b = true;
  std::wstring w;
  EXPECT_TRUE(integer->GetAsInteger(&i));
  EXPECT_EQ(i, 7);
  EXPECT_TRUE(integer->GetAsDouble(&d));  // an integer reads as a double too
  EXPECT_EQ(d, 7.0);
  EXPECT_FALSE(integer->GetAsBoolean(&b));
  // A failed getter leaves its output untouched, so b is still true.
  EXPECT_TRUE(b);
  EXPECT_FALSE(integer->GetAsString(&w));

  auto text = Value::CreateStringValue(std::wstring(L"\u96BE\u5EA6"));
  std::string utf8;
  // Reading a wide string into a std::string yields its UTF-8 encoding.
  EXPECT_TRUE(text->GetAsString(&utf8));
  EXPECT_EQ(utf8, "\xE9\x9A\xBE\xE5\xBA\xA6");
  EXPECT_FALSE(text->GetAsInteger(&i));
  EXPECT_TRUE(Value::CreateNullValue()->IsType(Value::TYPE_NULL));
}

TEST(ValuesTest, ContainersOwnDeepCopyAndCompare) {
  DictionaryValue dictionary;
  // The dot is not a path separator: "a.b" is one key, which is why HasKey("a") is false.
  dictionary.SetString("a.b", std::string("dotted keys are plain keys"));
  auto list = std::make_unique<ListValue>();
  list->AppendInteger(1);
  // The null pointer becomes a null Value, so the list holds 3 entries and index 1 has TYPE_NULL.
  list->Append(nullptr);  // stored as null
  list->Append(BinaryValue::CreateWithCopiedBuffer("xy", 2));
  dictionary.Set("list", std::move(list));

  EXPECT_TRUE(dictionary.HasKey("a.b"));
  EXPECT_FALSE(dictionary.HasKey("a"));
  const ListValue* got = nullptr;
  ASSERT_TRUE(dictionary.GetList("list", &got));
  EXPECT_EQ(got->GetSize(), 3u);
  const Value* null_value = nullptr;
  ASSERT_TRUE(got->Get(1, &null_value));
  EXPECT_TRUE(null_value->IsType(Value::TYPE_NULL));
  // Index 3 is one past the end, so Get returns false.
  EXPECT_FALSE(got->Get(3, &null_value));

  // The copy is independent: adding "extra" to the original makes them differ, and removing it
  // makes them equal again.
  const std::unique_ptr<Value> copy = dictionary.DeepCopy();
  EXPECT_TRUE(copy->Equals(&dictionary));
  dictionary.SetInteger("extra", 1);
  EXPECT_FALSE(copy->Equals(&dictionary));
  std::unique_ptr<Value> removed;
  EXPECT_TRUE(dictionary.Remove("extra", &removed));
  EXPECT_TRUE(Value::Equals(copy.get(), &dictionary));
  // Equals compares types as well as values: integer 1 is not double 1.
  EXPECT_FALSE(Value::CreateIntegerValue(1)->Equals(Value::CreateDoubleValue(1).get()));
  // The static form treats two null pointers as equal.
  EXPECT_TRUE(Value::Equals(nullptr, nullptr));
}

TEST(JsonReaderTest, ReadsDocumentIntoValues) {
  // The error starts out non-empty, so the test can show that a successful read clears it.
  std::string error = "stale";
  const auto value = JSONReader::Read(
      R"({"configs":[{"name":"\u96be\u5ea6","type":2,"is_string":false,"big":3000000000,"rate":0.5}],"n":null})",
      &error);
  ASSERT_TRUE(value);
  EXPECT_TRUE(error.empty());
  const DictionaryValue* root = nullptr;
  ASSERT_TRUE(value->GetAsDictionary(&root));
  const ListValue* configs = nullptr;
  ASSERT_TRUE(root->GetList("configs", &configs));
  const DictionaryValue* entry = nullptr;
  ASSERT_TRUE(configs->GetDictionary(0, &entry));
  std::wstring name;
  EXPECT_TRUE(entry->GetString("name", &name));
  EXPECT_EQ(name, L"\u96BE\u5EA6");
  int type = 0;
  EXPECT_TRUE(entry->GetInteger("type", &type));
  EXPECT_EQ(type, 2);
  const Value* big = nullptr;
  ASSERT_TRUE(entry->Get("big", &big));
  // 3000000000 is above the int maximum of 2147483647, so it is stored as a double.
  EXPECT_TRUE(big->IsType(Value::TYPE_DOUBLE));  // past int: a double
  EXPECT_TRUE(root->Get("n", &big));
  EXPECT_TRUE(big->IsType(Value::TYPE_NULL));
}

struct BadJsonCase {
  const char* name;
  std::string text;
};

class JsonReaderRejectsTest : public testing::TestWithParam<BadJsonCase> {};

TEST_P(JsonReaderRejectsTest, ReturnsNullWithReason) {
  std::string error;
  EXPECT_EQ(JSONReader::Read(GetParam().text, &error), nullptr);
  EXPECT_FALSE(error.empty());
  // The reason must not carry the "[json.exception" prefix, so the text is the reader's own and
  // not the underlying parser's.
  EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
}

// Each case must fail. NulThenJunk passes all 26 bytes: 21 of JSON, the NUL and 4 more, so an
// embedded NUL does not end the input. TrailingNul fails on its single NUL. TooDeep nests 101
// levels, one past the limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonReaderRejectsTest,
    testing::Values(BadJsonCase{"Empty", ""}, BadJsonCase{"Truncated", R"({"configs":[{"na)"},
                    BadJsonCase{"TrailingText", "{} x"}, BadJsonCase{"TrailingComma", "[1,]"},
                    BadJsonCase{"NulThenJunk", std::string("{\"error_msg\":\"shown\"}\0junk", 26)},
                    BadJsonCase{"TrailingNul", std::string("{}\0", 3)},
                    BadJsonCase{"SingleQuotes", "{'a':1}"},
                    BadJsonCase{"InvalidUtf8InString", "{\"a\":\"\xC3\x28\"}"},
                    BadJsonCase{"Utf8OutsideString", "\xE9\x9A\xBE"},
                    BadJsonCase{"LoneSurrogateEscape", R"(["\ud800"])"},
                    BadJsonCase{"FloatOverflow", "[1e999]"},
                    BadJsonCase{"TooDeep", std::string(101, '[') + std::string(101, ']')}),
    [](const testing::TestParamInfo<BadJsonCase>& info) { return info.param.name; });

// 100 levels are accepted and 101 are rejected. With the third argument set to 1, "[[1]]" has
// depth 2 and fails.
TEST(JsonReaderTest, DepthLimitIsInclusive) {
  EXPECT_TRUE(JSONReader::Read(std::string(100, '[') + std::string(100, ']')));
  EXPECT_FALSE(JSONReader::Read("[[1]]", nullptr, 1));
  // Far past the limit: stops early instead of recursing.
  EXPECT_FALSE(JSONReader::Read(std::string(1000000, '[')));
}

TEST(JsonWriterTest, RoundTripsAndRefusesWhatJsonCannotHold) {
  const std::string text = R"({"a":[1,2.5,true,null,"\u00e9"],"b":{}})";
  const auto value = JSONReader::Read(text);
  ASSERT_TRUE(value);
  std::string written;
  ASSERT_TRUE(JSONWriter::Write(*value, &written));
  EXPECT_EQ(written, "{\"a\":[1,2.5,true,null,\"\xC3\xA9\"],\"b\":{}}");

  ListValue list;
  list.Append(BinaryValue::CreateWithCopiedBuffer("x", 1));
  written = "unchanged";
  // JSON has no binary form, so Write returns false and leaves the target string as it was.
  EXPECT_FALSE(JSONWriter::Write(list, &written));
  EXPECT_EQ(written, "unchanged");
}

}  // namespace
}  // namespace cr_base
