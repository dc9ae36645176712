// Parsing the skin's data as the panel does at start and on every save: the
// settings schema "pal.json" into the model classes, and the game's default
// 62-key OptionSettings line into an option list (and back into text).
#include <benchmark/benchmark.h>

#include <string>

#include "model/EditPALModel.h"
#include "model/OptionSettingList.h"
#include "model/PresetText.h"
#include "platform/base/file_path.h"
#include "platform/base/file_util.h"
#include "platform/base/json/json_reader.h"
#include "platform/base/strings/sys_string_conversions.h"

namespace {

// The skin's data files, read from its source folder: the model needs only
// their bytes, not the archive they are shipped in.
std::string ReadSkinSourceFile(const std::wstring& name) {
  std::string bytes;
  file_util::ReadFileToString(
      cr_base::FilePath(OXBROOK_SKIN_SOURCE_DIR).Append(cr_base::SysWideToUTF8(name)), &bytes);
  return bytes;
}

const std::string& SchemaText() {
  static const std::string text = ReadSkinSourceFile(L"pal.json");
  return text;
}

// The value of the standard preset's OptionSettings line: "(...)".
const std::wstring& DefaultOptionSettings() {
  static const std::wstring value = [] {
    const std::wstring preset = LoadPresetText(0, ReadSkinSourceFile);
    const size_t open = preset.find(L'(');
    const size_t close = preset.rfind(L')');
    return open == std::wstring::npos || close == std::wstring::npos
               ? std::wstring()
               : preset.substr(open, close - open + 1);
  }();
  return value;
}

void BM_ReadSchemaJson(benchmark::State& state) {
  const std::string& text = SchemaText();
  for (auto _ : state) benchmark::DoNotOptimize(cr_base::JSONReader::Read(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadSchemaJson);

void BM_ParseSchemaModel(benchmark::State& state) {
  const std::string& text = SchemaText();
  for (auto _ : state) {
    EditPALModel model;
    model.Parse(text);
    if (model.configs.size() != 55) state.SkipWithError("pal.json did not load");
    benchmark::DoNotOptimize(model.configs.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseSchemaModel);

void BM_ParseOptionSettings(benchmark::State& state) {
  const std::wstring& value = DefaultOptionSettings();
  for (auto _ : state) {
    OptionSettingList list;
    list.ParseValue(value);
    if (list.settings().size() != 62) state.SkipWithError("the default line did not parse");
    benchmark::DoNotOptimize(list.settings().data());
  }
}
BENCHMARK(BM_ParseOptionSettings);

void BM_ComposeOptionSettings(benchmark::State& state) {
  OptionSettingList list;
  list.ParseValue(DefaultOptionSettings());
  for (auto _ : state) benchmark::DoNotOptimize(list.ToFileText());
}
BENCHMARK(BM_ComposeOptionSettings);

}  // namespace
