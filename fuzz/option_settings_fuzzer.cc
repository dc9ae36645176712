// Reads arbitrary text as an OptionSettings value and checks that what the
// list composes reads back as the same list, so a remembered list survives
// any number of save and load cycles unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/OptionSettingList.h"
#include "platform/base/strings/sys_string_conversions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::wstring text =
      cr_base::SysUTF8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
  OptionSettingList list;
  if (!list.ParseValue(text)) return 0;

  // An empty list composes to "()", which reads as no pairs (and false).
  OptionSettingList reread;
  reread.ParseValue(list.ToValueText());
  if (reread.settings() != list.settings()) abort();

  if (!list.settings().empty()) {
    list.Set({list.settings().back().key, list.Find(list.settings().front().key)});
    list.ToFileText();
  }
  return 0;
}
