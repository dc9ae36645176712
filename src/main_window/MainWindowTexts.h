#ifndef MAIN_WINDOW_MAINWINDOWTEXTS_H_
#define MAIN_WINDOW_MAINWINDOWTEXTS_H_

#include <cstdint>
#include <string>

// What the main window says to the user, in one place.
namespace main_window_texts {

// Toasts.
inline constexpr wchar_t kRestartingRefusal[] = L"服务器重启中，请5~10分钟后再试";
inline constexpr wchar_t kUpdateConfigSucceeded[] = L"更新配置成功，请5~10分钟后再尝试连接";
inline constexpr wchar_t kRebootSucceeded[] = L"服务重启成功，请5~10分钟后再尝试连接";
inline constexpr wchar_t kCleanRemoteFilesSucceeded[] = L"删除存档成功";
// A custom set is not sent while the row with this caption holds a text it
// refuses.
inline std::wstring InvalidRowRefusal(const std::wstring& caption) {
  return L"“" + caption + L"”的值无效，请修改后再保存";
}

// The confirmation popup's pending action, kept in the popup's tag.
enum ConfirmTag : uintptr_t {
  kRebootTag = 0,
  kUpdateConfigTag = 1,
  kCleanRemoteFilesTag = 2,
};

struct ConfirmPrompt {
  const wchar_t* warning_text;
  const wchar_t* ok_caption;
};

// The popup's text and confirm caption for `tag`; null for any other tag.
inline const ConfirmPrompt* ConfirmPromptForTag(uintptr_t tag) {
  static constexpr ConfirmPrompt kPrompts[] = {
      {L"重启预计需要5~10分钟。重启前请对游戏进行保存。是否确认重启服务器？", L"立即重启"},
      {L"保存修改数据需要重启服务器，重启预计需要5~10分钟。重启前请对游戏进行保存。"
       L"是否确认更新配置？",
       L"立即配置"},
      {L"使用此功能会删除服务器上的所有存档，是否继续？", L"立即清理"},
  };
  return tag < sizeof(kPrompts) / sizeof(kPrompts[0]) ? &kPrompts[tag] : nullptr;
}

}  // namespace main_window_texts

#endif  // MAIN_WINDOW_MAINWINDOWTEXTS_H_
