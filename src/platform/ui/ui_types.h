#ifndef PLATFORM_UI_UI_TYPES_H_
#define PLATFORM_UI_UI_TYPES_H_

#include <cairo.h>

#include <cstdint>
#include <string>

// Basic value types of the host UI library: rectangles, points, sizes, text,
// and the handles that stand for windows, monitors and drawing contexts.

using UINT = unsigned int;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using DWORD = uint32_t;
using BYTE = uint8_t;

// A window of the library: the CWindowWnd behind it. Handles are checked
// against the live windows before use, so a stale one is harmless.
class CWindowWnd;
using HWND = CWindowWnd*;
// A monitor: the SDL display index, -1 for none.
using HMONITOR = int;
// A drawing context: cairo on the paint manager's offscreen surface.
using HDC = cairo_t*;

// Text shown or typed: wide (UTF-32 here), converted to UTF-8 at the edges.
using CDuiString = std::wstring;

struct POINT {
  int x = 0;
  int y = 0;
};

struct SIZE {
  int cx = 0;
  int cy = 0;
};

struct RECT {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right &&
         a.bottom == b.bottom;
}
inline bool operator==(const POINT& a, const POINT& b) {
  return a.x == b.x && a.y == b.y;
}
inline bool operator==(const SIZE& a, const SIZE& b) {
  return a.cx == b.cx && a.cy == b.cy;
}

class CDuiPoint : public POINT {
 public:
  CDuiPoint() = default;
  CDuiPoint(const POINT& src) : POINT(src) {}
  CDuiPoint(int x_value, int y_value) : POINT{x_value, y_value} {}
};

class CDuiSize : public SIZE {
 public:
  CDuiSize() = default;
  CDuiSize(const SIZE& src) : SIZE(src) {}
  CDuiSize(int cx_value, int cy_value) : SIZE{cx_value, cy_value} {}
};

class CDuiRect : public RECT {
 public:
  CDuiRect() = default;
  CDuiRect(const RECT& src) : RECT(src) {}
  CDuiRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}

  int GetWidth() const { return right - left; }
  int GetHeight() const { return bottom - top; }
  bool IsNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  // No area: a width or a height of zero or less.
  bool IsEmpty() const { return right <= left || bottom <= top; }
  void Empty() { left = top = right = bottom = 0; }
  bool IsPtIn(const POINT& pt) const {
    return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom;
  }
  void Offset(int cx, int cy) {
    left += cx;
    right += cx;
    top += cy;
    bottom += cy;
  }
  void Inflate(int cx, int cy) {
    left -= cx;
    right += cx;
    top -= cy;
    bottom += cy;
  }
  void Deflate(int cx, int cy) { Inflate(-cx, -cy); }
  // The smallest rectangle holding both; an empty side is ignored.
  void Join(const RECT& rc);
  // The common part; false (and an empty rectangle) when there is none.
  bool Intersect(const RECT& rc);
};

inline void CDuiRect::Join(const RECT& rc) {
  const CDuiRect other(rc);
  if (other.IsEmpty())
    return;
  if (IsEmpty()) {
    *this = other;
    return;
  }
  if (rc.left < left) left = rc.left;
  if (rc.top < top) top = rc.top;
  if (rc.right > right) right = rc.right;
  if (rc.bottom > bottom) bottom = rc.bottom;
}

inline bool CDuiRect::Intersect(const RECT& rc) {
  CDuiRect result(left > rc.left ? left : rc.left, top > rc.top ? top : rc.top,
                  right < rc.right ? right : rc.right,
                  bottom < rc.bottom ? bottom : rc.bottom);
  if (result.IsEmpty()) {
    Empty();
    return false;
  }
  *this = result;
  return true;
}

// Window size limits, as a min-max query fills them.
struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

#endif  // PLATFORM_UI_UI_TYPES_H_
