#ifndef MAIN_WINDOW_TOASTTEXT_H_
#define MAIN_WINDOW_TOASTTEXT_H_

#include <cstddef>
#include <string>

// A toast is read at a glance: it shows at most this many characters.
inline constexpr size_t kToastMaxChars = 80;

// What the toast shows of `message`: the message itself, or its first
// kToastMaxChars - 1 characters and "…" when it is longer. The toast's
// tooltip keeps the whole message.
std::wstring ToastText(const std::wstring& message);

#endif  // MAIN_WINDOW_TOASTTEXT_H_
