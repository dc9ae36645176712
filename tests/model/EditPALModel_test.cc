/*
 * Tests the JSON models that describe the custom settings and the service's error replies. The
 * shipped schema is parsed twice, once from the source tree and once from the skin archive the
 * program reads, and both runs go through one check of its 55 entries. Other tests look at the
 * parser's shared field registry for EditItemModel, at how one entry treats members of the wrong
 * type, and at a list of broken documents that must either parse or fail with an error message.
 */
#include "model/EditPALModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/EditItemType.h"
#include "model/ErrorCommon.h"
#include "model_test_util.h"
#include "platform/base/json/json_parser.h"
#include "platform/os/resource_table.h"
#include "platform/resource/resource_reader.h"
#include "shell/SkinArchive.h"
#include "skin/SkinResources.h"

namespace {

// The shipped keys in file order, 55 in all; bIsPvP appears twice, at positions 39 and 40.
const std::vector<std::wstring> kShippedKeys = {
    L"Difficulty", L"DayTimeSpeedRate", L"NightTimeSpeedRate", L"ExpRate", L"PalCaptureRate",
    L"CollectionDropRate", L"EnemyDropItemRate", L"PalEggDefaultHatchingTime", L"DeathPenalty",
    L"PalSpawnNumRate", L"PalDamageRateAttack", L"PalDamageRateDefense", L"PlayerDamageRateAttack",
    L"PlayerDamageRateDefense", L"PlayerStomachDecreaceRate", L"PlayerStaminaDecreaceRate",
    L"PlayerAutoHPRegeneRate", L"PlayerAutoHpRegeneRateInSleep", L"PalStomachDecreaceRate",
    L"PalStaminaDecreaceRate", L"PalAutoHPRegeneRate", L"PalAutoHpRegeneRateInSleep",
    L"BuildObjectDamageRate", L"BuildObjectDeteriorationDamageRate", L"CollectionObjectHpRate",
    L"CollectionObjectRespawnSpeedRate", L"bEnablePlayerToPlayerDamage", L"bEnableFriendlyFire",
    L"bEnableInvaderEnemy", L"bEnableAimAssistPad", L"bEnableAimAssistKeyboard", L"DropItemMaxNum",
    L"BaseCampMaxNum", L"BaseCampWorkerMaxNum", L"DropItemAliveMaxHours",
    L"bAutoResetGuildNoOnlinePlayers", L"AutoResetGuildTimeNoOnlinePlayers", L"GuildPlayerMaxNum",
    L"WorkSpeedRate", L"bIsPvP", L"bIsPvP", L"bEnableFastTravel", L"bIsStartLocationSelectByMap",
    L"bExistPlayerAfterLogout", L"bEnableDefenseOtherGuildPlayer", L"CoopPlayerMaxNum",
    L"ServerPlayerMaxNum", L"ServerName", L"ServerDescription", L"AdminPassword",
    L"ServerPassword", L"PublicPort", L"RCONEnabled", L"RCONPort", L"BanListURL"};

// Returns the first entry with the key, or null; for bIsPvP this is always position 39, so the
// second one is read by index.
const EditItemModel* FindEntry(const EditPALModel& model, const std::wstring& key) {
  for (const EditItemModel& entry : model.configs) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

// The size is asserted first so that indexing by kShippedKeys stays within configs.
void ExpectShippedSchema(const EditPALModel& model) {
  ASSERT_EQ(model.configs.size(), 55u);
  for (size_t i = 0; i < kShippedKeys.size(); ++i) {
    const EditItemModel& entry = model.configs[i];
    EXPECT_EQ(entry.key, kShippedKeys[i]) << i;
    EXPECT_FALSE(entry.name.empty()) << i;
    EXPECT_FALSE(entry.default_value.empty()) << i;
    // The type is read by kind. Text entries have no choices, and they are strings exactly when
    // the default is quoted. Switch entries default to True or False, with no range. Drop-downs
    // need at least one choice. Any other type fails the test.
    switch (static_cast<EditItemType>(entry.type)) {
      case EditItemType::Text:
        // Numbers carry ["value1","value2","value3"], which give no choices.
        EXPECT_TRUE(entry.drop_values.empty()) << i;
        EXPECT_EQ(entry.is_string, entry.default_value.front() == L'"') << i;
        break;
      case EditItemType::Switch:
        EXPECT_TRUE(entry.default_value == L"True" || entry.default_value == L"False") << i;
        EXPECT_TRUE(entry.allowed_range.empty()) << i;
        EXPECT_FALSE(entry.is_string) << i;
        break;
      case EditItemType::DropDown:
        EXPECT_FALSE(entry.drop_values.empty()) << i;
        break;
      default:
        ADD_FAILURE() << "entry " << i << " has type " << entry.type;
    }
  }

  const EditItemModel* difficulty = FindEntry(model, L"Difficulty");
  EXPECT_EQ(difficulty->name, L"\u96BE\u5EA6");
  EXPECT_EQ(difficulty->default_value, L"None");
  ASSERT_EQ(difficulty->drop_values.size(), 4u);
  EXPECT_EQ(difficulty->drop_values[0].name, L"\u81EA\u5B9A\u4E49");
  EXPECT_EQ(difficulty->drop_values[3].value, L"Hard");

  const EditItemModel* death = FindEntry(model, L"DeathPenalty");
  EXPECT_EQ(death->default_value, L"All");
  ASSERT_EQ(death->drop_values.size(), 4u);
  EXPECT_EQ(death->drop_values[1].name, L"\u6389\u843D\u88C5\u5907\u4EE5\u5916\u7684\u9053\u5177");
  EXPECT_EQ(death->drop_values[1].value, L"Item");
  EXPECT_EQ(death->drop_values[2].value, L"ItemAndEquipment");

  const EditItemModel* day = FindEntry(model, L"DayTimeSpeedRate");
  EXPECT_EQ(day->allowed_range, L"0.100000-5.000000");
  EXPECT_EQ(day->default_value, L"1.000000");
  EXPECT_EQ(FindEntry(model, L"PalEggDefaultHatchingTime")->allowed_range, L"0.000000-240.000000");
  EXPECT_EQ(FindEntry(model, L"WorkSpeedRate")->allowed_range, L"0.5-2");
  EXPECT_EQ(FindEntry(model, L"ServerPlayerMaxNum")->default_value, L"32");

  // Both bIsPvP entries load, each with its own caption.
  EXPECT_EQ(model.configs[39].name, L"\u662F\u5426\u5141\u8BB8PvP");
  // FindEntry cannot reach this second bIsPvP, so it is read at position 40.
  EXPECT_EQ(model.configs[40].name,
            L"\u662F\u5426\u5141\u8BB8\u62FE\u53D6\u5176\u4ED6\u516C\u4F1A\u73A9\u5BB6"
            L"\u6B7B\u4EA1\u6389\u843D\u7269\u54C1");

  const EditItemModel* server_name = FindEntry(model, L"ServerName");
  EXPECT_TRUE(server_name->is_string);
  EXPECT_EQ(server_name->default_value, L"\"Default Palworld Server\"");
  EXPECT_EQ(FindEntry(model, L"BanListURL")->default_value,
            L"\"https://api.palworldgame.com/api/banlist.txt\"");
  EXPECT_EQ(FindEntry(model, L"PublicPort")->default_value, L"8211");
  EXPECT_EQ(FindEntry(model, L"RCONPort")->name, L"Port number for RCON");
  EXPECT_EQ(FindEntry(model, L"RCONEnabled")->name, L"Enable RCON");
}

TEST(EditPALModelTest, ShippedSchemaLoadsAllEntries) {
  EditPALModel model;
  std::string error;
  ASSERT_TRUE(model.Parse(ReadSkinSourceFile("pal.json"), &error)) << error;
  ExpectShippedSchema(model);
}

// The same document, read the way the panel reads it: from the skin archive
// linked into the program.
TEST(EditPALModelTest, ShippedSchemaLoadsFromTheSkinArchive) {
  // Resources and archive are set up as the program does it, and the archive is closed again at
  // the end of the test.
  RegisterSkinResources();
  InstallSkinArchive();
  EditPALModel model;
  model.Parse(ReadSkinFile(L"pal.json"));
  ExpectShippedSchema(model);
  resource::CloseArchive();
}

TEST(EditPALModelTest, RegistryKeepsSevenFieldsInDeclarationOrder) {
  // Many entries are built before the check, and the registry must still hold exactly seven
  // fields, not one record for each construction.
  for (int i = 0; i < 100; ++i) EditItemModel entry;
  EditPALModel model;
  ASSERT_TRUE(model.Parse(std::string(R"({"configs":[{},{},{}]})")));
  EXPECT_EQ(model.configs.size(), 3u);

  // The field registries are shared static tables, so the parser's recursive lock is held while
  // reading them.
  std::lock_guard<std::recursive_mutex> lock(json::JsonParser::field_lock_);
  const auto& fields = json::JsonParser::field_infos_.find("EditItemModel")->second;
  const std::vector<std::string> keys = {"name", "key",       "allowed_range", "default_value",
                                         "type", "is_string", "drop_values"};
  ASSERT_EQ(fields.size(), keys.size());
  EXPECT_EQ(json::JsonParser::field_traits_.find("EditItemModel")->second.size(), keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(fields[i].key, keys[i]);
    // Each field's order equals its declared position, and the kinds checked are integer for type,
    // string for name, boolean for is_string and an object list for drop_values.
    EXPECT_EQ(fields[i].order, static_cast<int>(i));
  }
  EXPECT_EQ(fields[4].kind, json::FieldKind::kInteger);
  EXPECT_EQ(fields[0].kind, json::FieldKind::kString);
  EXPECT_EQ(fields[5].kind, json::FieldKind::kBoolean);
  EXPECT_EQ(fields[6].kind, json::FieldKind::kObjectList);
  EXPECT_TRUE(fields[6].is_list);
}

TEST(EditPALModelTest, EntryMembersFollowTheirOwnRules) {
  EditPALModel model;
  ASSERT_TRUE(model.Parse(std::string(R"({"configs":[
      {"key":"A","type":"2","is_string":1,"name":7,"unknown":{"x":[1]}},
      "not an entry",
      {"key":"B","drop_values":[{"name":"n","value":"v"},"value1",{"value":"w"}]},
      {"key":"C","type":99999999999}]})")));
  // Only objects in configs become entries; the bare string is skipped, leaving A, B and C.
  ASSERT_EQ(model.configs.size(), 3u);  // the plain string is no entry
  const EditItemModel& a = model.configs[0];
  EXPECT_EQ(a.key, L"A");
  // Each member must have its own JSON kind. The quoted "2" does not fill the integer, 1 does not
  // fill the boolean, 7 does not fill the name, and the unknown member is ignored. Parsing still
  // succeeds.
  EXPECT_EQ(a.type, 0);  // wrong-typed members keep their defaults
  EXPECT_FALSE(a.is_string);
  EXPECT_EQ(a.name, L"");
  const EditItemModel& b = model.configs[1];
  ASSERT_EQ(b.drop_values.size(), 2u);
  EXPECT_EQ(b.drop_values[0].name, L"n");
  // In drop_values the bare "value1" is skipped, and the last choice has a value but keeps an
  // empty name.
  EXPECT_EQ(b.drop_values[1].name, L"");
  EXPECT_EQ(b.drop_values[1].value, L"w");
  EXPECT_EQ(model.configs[2].type, 0);  // too large for an integer member
}

TEST(EditPALModelTest, BadInputParsesOrFailsWithoutHarm) {
  const std::string shipped = ReadSkinSourceFile("pal.json");
  const std::vector<std::pair<std::string, bool>> corpus = {
      {"", false},
      {"null", false},
      {"[]", false},
      {"\"configs\"", false},
      {shipped.substr(0, shipped.size() / 2), false},
      {R"({"configs":)", false},
      {R"({"configs":[{"key":"A"})", false},
      {std::string(5000, '[') + std::string(5000, ']'), false},
      {R"({"configs":[)" + std::string(300, '[') + std::string(300, ']') + "]}", false},
      {"{\"configs\":[{\"name\":\"\xC3\x28\"}]}", false},
      {"{\"configs\":[{\"name\":\"\xED\xA0\x80\"}]}", false},
      {"\xEF\xBB\xBF{\"configs\":[]}", true},
      {R"({"configs":[{"type":1e999}]})", false},
      {R"({"configs":[{"type":-99999999999999999999999}]})", true},
      {R"({"configs":{"key":"A"}})", true},
      {R"({"configs":null})", true},
      {R"({"configs":[[{"key":"A"}]]})", true},
      {R"({"configs":[{"drop_values":{"name":"x"}}]})", true},
      {R"({"configs":[],"configs":[{"key":"A"}]})", true},
      {R"({"configs":[]} trailing)", false},
  };
  // Every input must succeed exactly when it is marked, leave an error message exactly when it
  // fails, and yield at most one entry. The accepted inputs include a byte-order mark, configs
  // given as an object, as null or as nested lists, and configs given twice. The rejected ones
  // include truncated text, deep nesting, malformed UTF-8, the overflowing 1e999 and trailing
  // text.
  for (const auto& [text, accepted] : corpus) {
    EditPALModel model;
    std::string error;
    EXPECT_EQ(model.Parse(text, &error), accepted) << text.substr(0, 80);
    EXPECT_EQ(error.empty(), accepted) << error;
    EXPECT_LE(model.configs.size(), 1u);
  }
}

// The error envelope is read with text members only.
TEST(ErrorCommonTest, ReadsTheServiceEnvelope) {
  ErrorCommon numeric;
  std::string error;
  EXPECT_TRUE(numeric.Parse(
      std::string(R"({"error_code":40001,"error_msg":"\u4ee4\u724c\u65e0\u6548"})"), &error));
  // A numeric error_code leaves the text member empty, and the parse still succeeds.
  EXPECT_EQ(numeric.error_code, L"");  // a number does not fill the text member
  EXPECT_EQ(numeric.error_msg, L"\u4EE4\u724C\u65E0\u6548");

  ErrorCommon text;
  EXPECT_TRUE(text.Parse(std::string(R"({"error_code":"E1","error_msg":"bad","extra":1})")));
  EXPECT_EQ(text.error_code, L"E1");
  EXPECT_EQ(text.error_msg, L"bad");

  ErrorCommon missing;
  EXPECT_TRUE(missing.Parse(std::string(R"({"error_code":"E2"})")));
  EXPECT_EQ(missing.error_msg, L"");

  ErrorCommon html;
  // A reply that is not JSON fails and leaves an error message.
  EXPECT_FALSE(html.Parse(std::string("<html>502 Bad Gateway</html>"), &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
