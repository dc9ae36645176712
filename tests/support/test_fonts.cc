#include "test_fonts.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "platform/base/strings/sys_string_conversions.h"
#include "platform/ui/font_info.h"

namespace test_fonts {
namespace {

// The font every face of the test layouts resolves to.
constexpr wchar_t kLayoutFamily[] = L"Noto Sans CJK SC";

std::set<std::string> ListedFiles() {
  std::set<std::string> files;
  std::istringstream listed(OXBROOK_TEST_FONT_FILES);  // joined by '|'
  for (std::string file; std::getline(listed, file, '|');)
    files.insert(file);
  return files;
}

}  // namespace

::testing::AssertionResult InEffect() {
  const char* config = std::getenv("FONTCONFIG_FILE");
  if (!config || std::string(config) != OXBROOK_TEST_FONTCONFIG_FILE) {
    return ::testing::AssertionFailure()
           << "FONTCONFIG_FILE is " << (config ? config : "not set") << ", not the tests' own "
           << OXBROOK_TEST_FONTCONFIG_FILE << ": run the test through ctest";
  }
  // The host library adds its face aliases to fontconfig's configuration;
  // after that the fonts it can choose from are still only the listed files,
  ui::InstallFontAliases();
  const std::set<std::string> listed = ListedFiles();
  const FcFontSet* fonts = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
  if (!fonts || fonts->nfont == 0)
    return ::testing::AssertionFailure() << "no fonts: tools/install-deps.sh installs them";
  for (int i = 0; i < fonts->nfont; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch ||
        !listed.count(reinterpret_cast<const char*>(file))) {
      return ::testing::AssertionFailure()
             << "fontconfig sees " << (file ? reinterpret_cast<const char*>(file) : "a font")
             << ", which the tests' configuration does not list";
    }
  }
  // and the faces the layouts name land on the CJK font.
  for (const wchar_t* face : {L"微软雅黑", L"Arial", L"Some Face Nobody Has"}) {
    const std::wstring family = ui::ResolveFontFamily(face);
    if (family != kLayoutFamily) {
      return ::testing::AssertionFailure()
             << cr_base::SysWideToUTF8(face) << " resolves to "
             << cr_base::SysWideToUTF8(family) << ", not "
             << cr_base::SysWideToUTF8(kLayoutFamily);
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace test_fonts
