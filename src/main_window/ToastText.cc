/*
 * Shortens an over-long toast message so the ellipsis still fits the limit.
 */
#include "main_window/ToastText.h"

std::wstring ToastText(const std::wstring& message) {
  if (message.size() <= kToastMaxChars)
    return message;
  return message.substr(0, kToastMaxChars - 1) + L"…";
}
