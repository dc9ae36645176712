/*
 * Tests json::Object, whose subclasses register each member under a key in their constructor so
 * that parsing and ToValue can work from that registry. TestChoice and TestEntry are small
 * subclasses with string, integer, boolean and object-list members. The tests check the per-class
 * registry that JsonParser keeps, how Parse fills or skips members, which inputs are refused, and
 * that ToValue writes every registered member back out.
 */
#include "platform/base/json/json_object.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/base/json/json_parser.h"
#include "platform/base/json/json_writer.h"

namespace json {
namespace {

struct TestChoice : public Object {
  TestChoice() { RegisterField("value", &TestChoice::value); }
  const char* GetClassName() const override { return "TestChoice"; }
  std::wstring value;
};

// Registration runs on every construction, so the registry must keep each key once however many
// entries are built. The member defaults are what the parse tests expect to survive.
struct TestEntry : public Object {
  TestEntry() {
    RegisterField("name", &TestEntry::name);
    RegisterField("count", &TestEntry::count);
    RegisterField("flag", &TestEntry::flag);
    RegisterField("choices", &TestEntry::choices);
  }
  const char* GetClassName() const override { return "TestEntry"; }
  std::wstring name = L"default";
  int count = 5;
  bool flag = false;
  std::vector<TestChoice> choices;
};

// Four threads each build 50 entries, so registration races. Afterwards the class must still list
// exactly four fields, in declaration order, with order 0 to 3 and only "choices" marked as a
// list. The lock is held while the static maps are read.
TEST(JsonObjectTest, RegistersEachKeyOnceInDeclarationOrder) {
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([] {
      for (int j = 0; j < 50; ++j) TestEntry entry;
    });
  }
  for (auto& thread : threads) thread.join();
  TestEntry entry;

  std::lock_guard<std::recursive_mutex> lock(JsonParser::field_lock_);
  const std::vector<Field>& fields = JsonParser::field_infos_.find("TestEntry")->second;
  ASSERT_EQ(fields.size(), 4u);
  EXPECT_EQ(JsonParser::field_traits_.find("TestEntry")->second.size(), 4u);
  const std::vector<std::pair<std::string, FieldKind>> expected = {
      {"name", FieldKind::kString},
      {"count", FieldKind::kInteger},
      {"flag", FieldKind::kBoolean},
      {"choices", FieldKind::kObjectList}};
  for (size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(fields[i].key, expected[i].first);
    EXPECT_EQ(fields[i].kind, expected[i].second);
    EXPECT_EQ(fields[i].order, static_cast<int>(i));
    EXPECT_EQ(fields[i].is_list, i == 3);
  }
  // The offset is measured from the Object base subobject, not from the start of TestEntry.
  EXPECT_EQ(fields[0].offset, reinterpret_cast<const char*>(&entry.name) -
                                  reinterpret_cast<const char*>(static_cast<Object*>(&entry)));
  EXPECT_TRUE(JsonParser::FieldInfoExist("TestEntry", "flag"));
  EXPECT_FALSE(JsonParser::FieldInfoExist("TestEntry", "missing"));
  EXPECT_FALSE(JsonParser::FieldInfoExist("NoSuchClass", "name"));
}

// "count":"7" is a string, so count keeps its default of 5, and the unknown key is ignored. Of the
// five choices, "plain" and 3 are skipped and {"value":1} stays in with an empty value, which
// leaves 3.
TEST(JsonObjectTest, FillsMembersByTheirOwnRules) {
  TestEntry entry;
  std::string error;
  ASSERT_TRUE(entry.Parse(
      R"({"name":"\u00e9t\u00e9","count":"7","flag":true,"unknown":[1],
          "choices":[{"value":"a"},"plain",3,{"value":1},{"value":"b"}]})",
      &error));
  EXPECT_EQ(entry.name, L"\u00E9t\u00E9");
  EXPECT_EQ(entry.count, 5);  // a string for an integer member: unchanged
  EXPECT_TRUE(entry.flag);
  // Non-object elements are skipped; an object with a wrong-typed member
  // still counts, with that member at its default.
  ASSERT_EQ(entry.choices.size(), 3u);
  EXPECT_EQ(entry.choices[0].value, L"a");
  EXPECT_EQ(entry.choices[1].value, L"");
  EXPECT_EQ(entry.choices[2].value, L"b");

  // Parsing again replaces the list instead of appending to it.
  ASSERT_TRUE(entry.Parse(R"({"choices":[{"value":"c"}]})"));
  ASSERT_EQ(entry.choices.size(), 1u);
  EXPECT_EQ(entry.name, L"\u00E9t\u00E9");  // absent key: untouched
}

// A top-level array is refused with the class name in the error, and empty text is refused with
// some message. A string holding the byte 0xFF is refused with name still at its default. A Value
// that is a plain string is refused too.
TEST(JsonObjectTest, RejectsWhatIsNotAnObject) {
  TestEntry entry;
  std::string error;
  EXPECT_FALSE(entry.Parse(std::string("[1,2]"), &error));
  EXPECT_NE(error.find("TestEntry"), std::string::npos) << error;
  EXPECT_FALSE(entry.Parse(std::string(""), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(entry.Parse(std::string("{\"name\":\"\xFF\"}"), &error));
  EXPECT_EQ(entry.name, L"default");
  EXPECT_FALSE(entry.Parse(*cr_base::Value::CreateStringValue(std::string("x"))));
}

// The writer emits keys sorted, not in registration order, and parsing that text into a fresh
// entry yields an equal Value.
TEST(JsonObjectTest, ToValueWritesEveryRegisteredMember) {
  TestEntry entry;
  entry.name = L"n";
  entry.choices.resize(2);
  entry.choices[1].value = L"v";
  std::string text;
  ASSERT_TRUE(cr_base::JSONWriter::Write(*entry.ToValue(), &text));
  EXPECT_EQ(text, R"({"choices":[{"value":""},{"value":"v"}],"count":5,"flag":false,"name":"n"})");

  TestEntry copy;
  ASSERT_TRUE(copy.Parse(text));
  EXPECT_TRUE(copy.ToValue()->Equals(entry.ToValue().get()));
}

}  // namespace
}  // namespace json
