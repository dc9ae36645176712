#ifndef TESTS_PLATFORM_UI_CORE_TEST_UTIL_H_
#define TESTS_PLATFORM_UI_CORE_TEST_UTIL_H_

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/ui/control_ui.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/horizontal_layout_ui.h"
#include "platform/ui/vertical_layout_ui.h"
#include "platform/ui/paint_manager.h"
#include "zip_test_util.h"

// The layouts of data/core packed into a real zip archive and installed as
// the resource archive, and small controls that record what happens to them.
namespace core_test {

inline std::string DataFile(const std::string& name) {
  return zip_test::ReadBytes(std::string(OXBROOK_UI_TEST_DATA) + "/core/" + name);
}

// Installs an archive of data/core files (members named as the files)
// until the object goes.
class ScopedCoreArchive {
 public:
  explicit ScopedCoreArchive(std::initializer_list<std::string> files) {
    std::vector<zip_test::Member> zip_members;
    for (const std::string& file : files)
      zip_members.push_back({file, DataFile(file)});
    archive_ = zip_test::MakeWithPython(zip_members);
    EXPECT_FALSE(archive_.empty()) << "python3 could not write the archive";
    CPaintManagerUI::SetResourceType(CPaintManagerUI::kResourceZipInMemory);
    EXPECT_TRUE(CPaintManagerUI::SetResourceZip(archive_.data(),
                                                static_cast<unsigned>(archive_.size())));
  }
  ~ScopedCoreArchive() {
    CPaintManagerUI::Term();
    CPaintManagerUI::SetResourceType(CPaintManagerUI::kResourceFile);
  }
  ScopedCoreArchive(const ScopedCoreArchive&) = delete;
  ScopedCoreArchive& operator=(const ScopedCoreArchive&) = delete;

 private:
  std::string archive_;
};

// A control of class Base that takes the press and the keyboard focus and
// sends "click" when activated, as a button (or a clickable list row) does.
template <class Base>
class Clickable : public Base {
 public:
  UINT GetControlFlags() const override { return UIFLAG_TABSTOP; }
  bool Activate() override {
    if (!CControlUI::Activate())
      return false;
    if (this->manager_)
      this->manager_->SendNotify(this, DUI_MSGTYPE_CLICK);
    return true;
  }
};
class TestButtonUI : public Clickable<CControlUI> {
 public:
  const wchar_t* GetClass() const override { return L"TestButtonUI"; }
};
using ClickBoxUI = Clickable<CHorizontalLayoutUI>;

// A control of class Base that remembers the events it gets (type and
// wParam) and the attributes it is given, in order.
template <class Base>
class Recording : public Base {
 public:
  void DoEvent(TEventUI& event) override {
    events.push_back({event.Type, event.wParam});
    Base::DoEvent(event);
  }
  void SetAttribute(const CDuiString& name, const CDuiString& value) override {
    attributes.push_back(name + L"=" + value);
    Base::SetAttribute(name, value);
  }
  int CountEvents(int type) const {
    int count = 0;
    for (const auto& [t, w] : events)
      count += t == type ? 1 : 0;
    return count;
  }

  std::vector<std::pair<int, WPARAM>> events;
  std::vector<std::wstring> attributes;
};
using RecorderUI = Recording<CControlUI>;
using RecorderBoxUI = Recording<CVerticalLayoutUI>;

// Registers the test classes with the control factory (once per process):
// the elements "TestButton", "ClickBox", "Recorder" and "RecorderBox".
inline void RegisterTestControls() {
  static const bool registered = [] {
    CControlFactory* factory = CControlFactory::GetInstance();
    factory->RegistControl(L"CTestButtonUI", [] { return static_cast<CControlUI*>(new TestButtonUI); });
    factory->RegistControl(L"CRecorderUI", [] { return static_cast<CControlUI*>(new RecorderUI); });
    factory->RegistControl(L"CRecorderBoxUI",
                           [] { return static_cast<CControlUI*>(new RecorderBoxUI); });
    factory->RegistControl(L"CClickBoxUI", [] { return static_cast<CControlUI*>(new ClickBoxUI); });
    return true;
  }();
  (void)registered;
}

}  // namespace core_test

#endif  // TESTS_PLATFORM_UI_CORE_TEST_UTIL_H_
