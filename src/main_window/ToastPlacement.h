#ifndef MAIN_WINDOW_TOASTPLACEMENT_H_
#define MAIN_WINDOW_TOASTPLACEMENT_H_

// Where a toast goes across the window, in layout units: as wide as its text
// plus its side padding, at least kToastMinWidth and at most the window,
// centred.
struct ToastPlacement {
  int width = 0;
  int x = 0;

  bool operator==(const ToastPlacement&) const = default;
};

inline constexpr int kToastMinWidth = 294;
// The toast label's text padding, left plus right.
inline constexpr int kToastTextPadding = 40;

ToastPlacement PlaceToast(int text_width, int window_width);

#endif  // MAIN_WINDOW_TOASTPLACEMENT_H_
