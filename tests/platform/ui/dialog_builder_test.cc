// The layout builder on layouts read from a real zip archive: Window
// attributes, includes, the font table, styles, defaults, attribute order,
// factory classes, and layout errors that are logged and skipped.

#include "platform/ui/dialog_builder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core_test_util.h"
#include "platform/base/logging.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/ui/container_ui.h"
#include "platform/ui/font_info.h"
#include "platform/ui/notify_pump.h"
#include "platform/ui/shadow_ui.h"

namespace {

using core_test::RecorderUI;
using core_test::ScopedCoreArchive;

// Drives CDialogBuilder on layouts from an archive set up by ScopedCoreArchive, or on layout text,
// building into a CPaintManagerUI. The tests check the control tree, the manager's window settings
// and fonts, and the messages for faulty layouts. While a test runs, log messages go through
// CaptureLog into the fixture's log_lines_, so a test can check both the builder's last error
// message and what was logged. Each error carries the layout name and line, as in "broken.xml:6:
// malformed layout".
std::vector<std::string>* g_log_lines = nullptr;

// Keeps only the message text from offset start on, so Logged can match it without the log prefix;
// with no test running, nothing is kept.
bool CaptureLog(int, const char*, int, size_t start, const std::string& line) {
  if (g_log_lines)
    g_log_lines->push_back(line.substr(start));
  return true;
}

class DialogBuilderTest : public testing::Test {
 protected:
  void SetUp() override {
    // Registers the test control classes that the layouts name, such as the one reporting
    // TestButtonUI.
    core_test::RegisterTestControls();
    g_log_lines = &log_lines_;
    logging::SetLogMessageHandler(&CaptureLog);
  }
  void TearDown() override {
    logging::SetLogMessageHandler(nullptr);
    g_log_lines = nullptr;
  }

  // Builds `name` (a member of the archive, or a layout text) and attaches
  // it to pm_.
  CControlUI* BuildAndAttach(const std::wstring& name, IDialogBuilderCallback* callback = nullptr) {
    // The second argument is passed as null; on success the root is attached to pm_, whose
    // FindControl the tests use to reach controls by name.
    CControlUI* root = builder_.Create(name, nullptr, callback, &pm_);
    if (root)
      pm_.AttachDialog(root);
    return root;
  }

  // The builder's last error as UTF-8, so narrow literals can be searched in it; it is empty after
  // a build without errors.
  std::string Errors() const { return cr_base::SysWideToUTF8(builder_.GetLastErrorMessage()); }

  bool Logged(const std::string& part) const {
    for (const std::string& line : log_lines_) {
      if (line.find(part) != std::string::npos)
        return true;
    }
    return false;
  }

  CPaintManagerUI pm_;
  CDialogBuilder builder_;
  std::vector<std::string> log_lines_;
};

TEST_F(DialogBuilderTest, BuildsTheWindowItsIncludesFontsStylesAndDefaults) {
  ScopedCoreArchive archive({"main.xml", "font.xml", "row.xml"});
  CControlUI* root = BuildAndAttach(L"main.xml");
  ASSERT_NE(nullptr, root);
  EXPECT_EQ("", Errors());
  EXPECT_EQ(L"root", root->GetName());

  // Window attributes reach the paint manager and its shadow.
  EXPECT_EQ((SIZE{300, 200}), pm_.GetInitSize());
  EXPECT_EQ((SIZE{300, 200}), pm_.GetMinInfo());
  EXPECT_EQ((SIZE{600, 400}), pm_.GetMaxInfo());
  EXPECT_EQ((RECT{0, 0, 0, 30}), pm_.GetCaptionRect());
  EXPECT_EQ((RECT{4, 4, 4, 4}), pm_.GetSizeBox());
  EXPECT_TRUE(pm_.IsLayered());
  CShadowUI* shadow = pm_.GetShadow();
  EXPECT_TRUE(shadow->IsShowShadow());
  EXPECT_EQ(L"shadow.png", shadow->GetImage());
  EXPECT_EQ(9, shadow->GetShadowSize());
  EXPECT_EQ((RECT{25, 25, 25, 25}), shadow->GetShadowCorner());

  // "FONT.XML" found as the member "font.xml"; its table is the manager's.
  TFontInfo* bold = pm_.GetFontInfo(100);
  EXPECT_EQ(L"微软雅黑", bold->sFontName);
  EXPECT_EQ(14, bold->iSize);
  EXPECT_TRUE(bold->bBold);
  EXPECT_FALSE(bold->bItalic);
  TFontInfo* fallback = pm_.GetFontInfo(12345);
  EXPECT_EQ(L"Arial", fallback->sFontName) << "unknown ids give the default font";
  EXPECT_TRUE(fallback->bItalic && fallback->bUnderline);
  // The fallback is the very default font object, not an equal copy.
  EXPECT_EQ(fallback, pm_.GetDefaultFontInfo());

  // Styles in both forms, and the Default list of the element Control.
  EXPECT_EQ(0xFF102030u, pm_.FindControl(L"rec")->GetBkColor());
  // boxed takes its border and background from styles; plain has no colour of its own and gets its
  // background from the Default list.
  CControlUI* boxed = pm_.FindControl(L"boxed");
  EXPECT_EQ(0xFF0000FFu, boxed->GetBorderColor());
  EXPECT_EQ(2, boxed->GetBorderSize());
  EXPECT_EQ(0xFF00FF00u, boxed->GetBkColor());
  EXPECT_EQ(0xFF00FF00u, pm_.FindControl(L"plain")->GetBkColor());
  EXPECT_EQ(0u, pm_.FindControl(L"custom")->GetBkColor())
      << "a Default list applies to its own element only";

  // Include count="2": two rows, in place.
  auto* container = static_cast<CContainerUI*>(root->GetInterface(L"Container"));
  ASSERT_NE(nullptr, container);
  // Seven children in all, with the two included rows at indices 4 and 5.
  ASSERT_EQ(7, container->GetCount());
  EXPECT_STREQ(L"HorizontalLayoutUI", container->GetItemAt(4)->GetClass());
  EXPECT_STREQ(L"HorizontalLayoutUI", container->GetItemAt(5)->GetClass());
  EXPECT_STREQ(L"TestButtonUI", pm_.FindControl(L"custom")->GetClass());
}

TEST_F(DialogBuilderTest, AppliesAttributesInDocumentOrderWithStylesInPlace) {
  ScopedCoreArchive archive({"main.xml", "font.xml", "row.xml"});
  ASSERT_NE(nullptr, BuildAndAttach(L"main.xml"));
  auto* rec = static_cast<RecorderUI*>(pm_.FindControl(L"rec"));
  ASSERT_NE(nullptr, rec);
  // The style's own attributes, bkcolor and height=20, are applied where style= stands, between
  // a=1 and b=2, and before the element's later height=44.
  const std::vector<std::wstring> expected = {L"name=rec",    L"a=1",       L"style=flat",
                                              L"bkcolor=#FF102030", L"height=20", L"b=2",
                                              L"height=44"};
  EXPECT_EQ(expected, rec->attributes);
  EXPECT_EQ(44, rec->GetFixedHeight()) << "the later attribute wins";
}

TEST_F(DialogBuilderTest, LayoutTextAndTheCallbackForUnknownClasses) {
  class Callback : public IDialogBuilderCallback {
   public:
    // Records every class name it is asked for and builds a plain control only for Special; any
    // other unknown name gets null.
    CControlUI* CreateControl(const wchar_t* class_name) override {
      asked.push_back(class_name);
      return std::wstring(class_name) == L"Special" ? new CControlUI : nullptr;
    }
    std::vector<std::wstring> asked;
  } callback;
  ASSERT_NE(nullptr,
            BuildAndAttach(L"<VerticalLayout><Special name='s'/><Label name='l'/></VerticalLayout>",
                           &callback));
  EXPECT_NE(nullptr, pm_.FindControl(L"s"));
  // Stock and registered classes never reach the callback.
  EXPECT_EQ((std::vector<std::wstring>{L"Special"}), callback.asked);
}

TEST_F(DialogBuilderTest, MalformedLayoutBuildsWhatWasReadAndSaysWhere) {
  ScopedCoreArchive archive({"broken.xml"});
  CControlUI* root = BuildAndAttach(L"broken.xml");
  ASSERT_NE(nullptr, root) << "what came before the fault is built";
  EXPECT_NE(nullptr, pm_.FindControl(L"ok"));
  // The error names the file and the line of the fault.
  EXPECT_NE(std::string::npos, Errors().find("broken.xml:6: malformed layout")) << Errors();
  EXPECT_TRUE(Logged("broken.xml:6: malformed layout"));
}

TEST_F(DialogBuilderTest, UnknownElementsAndMissingIncludesAreSkippedWithTheirLine) {
  ScopedCoreArchive archive({"unknown.xml"});
  CControlUI* root = BuildAndAttach(L"unknown.xml");
  ASSERT_NE(nullptr, root);
  EXPECT_NE(nullptr, pm_.FindControl(L"before"));
  EXPECT_NE(nullptr, pm_.FindControl(L"after"));
  EXPECT_EQ(nullptr, pm_.FindControl(L"inside")) << "the unknown element's content is skipped";
  EXPECT_NE(std::string::npos, Errors().find("unknown.xml:5: unknown element <Bogus>")) << Errors();
  EXPECT_NE(std::string::npos, Errors().find("unknown.xml:7: included layout \"missing.xml\" not found"))
      << Errors();
  EXPECT_TRUE(Logged("unknown.xml:5"));
}

TEST_F(DialogBuilderTest, MissingLayoutGivesNothingAndSaysSo) {
  ScopedCoreArchive archive({"main.xml"});
  EXPECT_EQ(nullptr, BuildAndAttach(L"absent.xml"));
  EXPECT_NE(std::string::npos, Errors().find("absent.xml:0: layout not found"));
  // A Window whose only child is an unknown element yields no root.
  EXPECT_EQ(nullptr, BuildAndAttach(L"<Window><Nothing/></Window>"));
}

TEST_F(DialogBuilderTest, FactoryTakesRegisteredClassesAfterTheStockOnes) {
  CControlFactory* factory = CControlFactory::GetInstance();
  // Stock names are given with the C prefix and UI suffix; the built control reports its class
  // without the C.
  std::unique_ptr<CControlUI> stock(factory->CreateStockControl(L"CVerticalLayoutUI"));
  ASSERT_NE(nullptr, stock);
  EXPECT_STREQ(L"VerticalLayoutUI", stock->GetClass());
  EXPECT_EQ(nullptr, factory->CreateControl(L"CNoSuchUI"));
  // A registration under a stock name does not change what layouts build.
  factory->RegistControl(L"CTabLayoutUI", [] { return static_cast<CControlUI*>(new RecorderUI); });
  // The stock TabLayout is found before the RecorderUI registered under its name, so the class is
  // still TabLayoutUI.
  CControlUI* root = BuildAndAttach(L"<TabLayout/>");
  ASSERT_NE(nullptr, root);
  EXPECT_STREQ(L"TabLayoutUI", root->GetClass());
}

}  // namespace
