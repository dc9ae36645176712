#ifndef TESTS_PLATFORM_UI_TEXT_ENTRY_TEST_UTIL_H_
#define TESTS_PLATFORM_UI_TEXT_ENTRY_TEST_UTIL_H_

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/strings/sys_string_conversions.h"
#include "platform/ui/font_info.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/text_entry_ui.h"
#include "platform/ui/text_render.h"
#include "platform/ui/ui_messages.h"
#include "platform/ui/window_impl_base.h"
#include "window_test_util.h"

// A real window (SDL, offscreen driver unless the environment names another)
// built from a layout text, with input sent to it as the SDL pump delivers
// it: WM_UI_TEXTINPUT / WM_UI_TEXTEDITING with UTF-8, WM_KEYDOWN with VK
// codes while SDL's modifier state says Shift / Ctrl, mouse messages in
// client pixels. The notifications it gets are recorded.
namespace text_entry_test {

class LayoutWindow : public WindowImplBase {
 public:
  explicit LayoutWindow(std::wstring layout) : layout_(std::move(layout)) {}

  const wchar_t* GetWindowClassName() const override { return L"TextEntryTestWindow"; }
  std::wstring GetSkinFile() override { return layout_; }
  void Notify(TNotifyUI& msg) override {
    notifications.push_back({msg.sType, msg.pSender});
    WindowImplBase::Notify(msg);
  }

  int Count(const std::wstring& type, const CControlUI* sender) const {
    int count = 0;
    for (const auto& [t, s] : notifications)
      count += t == type && s == sender ? 1 : 0;
    return count;
  }

  std::vector<std::pair<std::wstring, CControlUI*>> notifications;

 private:
  std::wstring layout_;
};

class TextEntryTest : public ui_test::SdlWindowTest {
 protected:
  void TearDown() override {
    SDL_SetModState(KMOD_NONE);
    window_.reset();
    ui_test::SdlWindowTest::TearDown();
  }

  // Opens a 320 x 120 window holding `body` (elements inside the Window).
  void Open(const std::wstring& body) {
    window_ = std::make_unique<LayoutWindow>(L"<Window size='320,120'>" + body + L"</Window>");
    ASSERT_NE(nullptr, window_->Create(nullptr, L"Text entry test", 0, 0));
    window_->ShowWindow();
    ui::ProcessPendingMessages();
    pm().PaintDirty();
  }

  CPaintManagerUI& pm() { return window_->GetPaintManager(); }

  template <class T>
  T* Find(const std::wstring& name) {
    auto* control = static_cast<T*>(pm().FindControl(name));
    EXPECT_NE(nullptr, control);
    return control;
  }

  LRESULT Send(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
    return window_->SendMessage(message, wparam, lparam);
  }
  void Type(const std::string& utf8) {
    Send(WM_UI_TEXTINPUT, reinterpret_cast<WPARAM>(utf8.c_str()));
  }
  void Compose(const std::string& utf8, int cursor) {
    Send(WM_UI_TEXTEDITING, reinterpret_cast<WPARAM>(utf8.c_str()),
         MAKELPARAM(cursor, 0));
  }
  // A key pressed and released while the modifiers `mods` are down.
  void Key(WPARAM vk, int mods = KMOD_NONE, int times = 1) {
    SDL_SetModState(static_cast<SDL_Keymod>(mods));
    for (int i = 0; i < times; ++i) {
      Send(WM_KEYDOWN, vk, 1);
      Send(WM_KEYUP, vk, 1 | (1 << 30));
    }
    SDL_SetModState(KMOD_NONE);
  }
  void Press(POINT pt, UINT message = WM_LBUTTONDOWN) {
    Send(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    Send(message, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  }
  void Release(POINT pt) { Send(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y)); }
  void Click(POINT pt) {
    Press(pt);
    Release(pt);
  }
  void Drag(POINT from, POINT to) {
    Press(from);
    Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    Release(to);
  }
  static POINT CenterOf(const CControlUI* control) {
    const RECT& rc = control->GetPos();
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  }
  // The client point just after the `chars` first characters of `text` in
  // a left-aligned, unscrolled entry (after its text padding).
  POINT AfterChars(const CTextEntryUI* entry, const std::wstring& text, size_t chars) {
    const int width =
        chars == 0 ? 0
                   : ui::MeasureText(pm().GetFontInfo(entry->GetFont()), text.substr(0, chars),
                                     DT_SINGLELINE | DT_NOPREFIX)
                         .cx;
    return POINT{entry->GetPos().left + entry->GetTextPadding().left + width, CenterOf(entry).y};
  }

  std::wstring SelectedText(const CTextEntryUI* entry) const {
    return entry->GetSelText();
  }
  static std::string Clipboard() {
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
  }

  // Pixels of `rc` (after painting what is dirty) whose colour is `rgb`
  // give or take `tolerance` on each channel.
  int CountPixels(const RECT& rc, uint32_t rgb, int tolerance = 60) {
    pm().PaintDirty();
    const auto* bits = reinterpret_cast<const uint8_t*>(pm().GetOffscreenBits());
    const int stride = pm().GetOffscreenStride();
    int count = 0;
    for (int y = rc.top; y < rc.bottom; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(bits + y * stride);
      for (int x = rc.left; x < rc.right; ++x) {
        bool near = true;
        for (int shift = 0; shift < 24; shift += 8) {
          const int have = static_cast<int>((row[x] >> shift) & 0xFF);
          const int want = static_cast<int>((rgb >> shift) & 0xFF);
          near = near && std::abs(have - want) <= tolerance;
        }
        count += near ? 1 : 0;
      }
    }
    return count;
  }

  std::unique_ptr<LayoutWindow> window_;
};

}  // namespace text_entry_test

#endif  // TESTS_PLATFORM_UI_TEXT_ENTRY_TEST_UTIL_H_
