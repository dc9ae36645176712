#ifndef PLATFORM_UI_PAINT_MANAGER_H_
#define PLATFORM_UI_PAINT_MANAGER_H_

#include <minizip/unzip.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/native_message.h"
#include "platform/base/weak_ptr.h"
#include "platform/ui/std_ptr_array.h"
#include "platform/ui/ui_defines.h"
#include "platform/ui/ui_types.h"

class CControlUI;
class CDPI;
class CShadowUI;
class INotifyUI;
class IMessageFilterUI;
struct TDrawInfo;
struct TFontInfo;
struct TImageInfo;
namespace ui {
class ImageCache;
class Tooltip;
}

// Opaque handle of the module that owns the program's resources.
using HINSTANCE = void*;

// The layout direction of a drawing context: LAYOUT_RTL when the paint
// manager that made it lays out right to left, else LAYOUT_LTR.
DWORD GetLayout(HDC hdc);
void SetLayout(HDC hdc, DWORD layout);

// The paint manager of one window: its control tree, the offscreen surface
// the tree paints into, input routing, notifications, timers, fonts, images,
// styles and DPI; and (static) the process-wide resource settings: where
// layouts, images and data files come from.
//
// Sections: resources (static) | window and tree | painting | input and
// focus | notifications and filters | timers | lookup and option groups |
// window attributes | DPI, fonts, images, styles.
class CPaintManagerUI {
 public:
  // Where resources are read from (SetResourceType).
  enum ResourceType {
    kResourceFile = 1,          // plain files under the resource path
    kResourceZipFile = 2,       // an archive file under the resource path
    kResourceModule = 3,        // the module's resources
    kResourceZipInMemory = 4,   // an archive held in memory
  };

  static void SetInstance(HINSTANCE instance);
  static HINSTANCE GetInstance();
  // The module holding the resources; the program's own module here.
  static HINSTANCE GetResourceDll();

  static void SetResourceType(int type);
  static int GetResourceType();

  // The folder resources are read from; stored with a trailing "/" unless
  // empty (the current folder).
  static void SetResourcePath(const std::string& path);
  static std::string GetResourcePath();

  // Installs the archive held in `size` bytes at `data` and keeps it open
  // (cached). The bytes are not copied: they must stay valid until Term or
  // the next SetResourceZip, as resources linked into the program do. False,
  // with nothing installed, when the bytes are not a readable archive.
  static bool SetResourceZip(const void* data, unsigned size,
                             const std::string& password = std::string());
  // Names an archive file under the resource path, opened for each read
  // (not cached).
  static void SetResourceZip(const std::string& zip_file_name,
                             const std::string& password = std::string());

  // The archive's name; non-empty while an archive is installed (a marker
  // for one held in memory).
  static std::string GetResourceZip();
  static std::string GetResourceZipPwd();
  static bool IsCachedResourceZip();
  // The open handle of a cached archive, else null. Use it only while
  // holding LockResourceZip: an unzFile has a current member and is not
  // safe for two readers at once.
  static unzFile GetResourceZipHandle();
  // Size in bytes of the cached archive, else 0.
  static uint64_t GetResourceZipSize();
  static std::unique_lock<std::recursive_mutex> LockResourceZip();

  // Reads a resource: the archive member (names without regard to case, "\\"
  // read as "/") when an archive is installed, else the file under the
  // resource path. False when there is none (the caller logs what it wanted).
  static bool ReadResource(const std::wstring& name, std::string* bytes);
  // The same, empty when missing.
  static std::string ReadResourceBytes(const std::wstring& name);

  // Closes the archive and forgets it.
  static void Term();

  // ---- window and tree ----
  CPaintManagerUI();
  ~CPaintManagerUI();
  CPaintManagerUI(const CPaintManagerUI&) = delete;
  CPaintManagerUI& operator=(const CPaintManagerUI&) = delete;

  // Binds the manager to its window (null: no window, as in tests: paint
  // with WM_PAINT through MessageHandler and set the size with WM_SIZE).
  void Init(HWND hwnd, const std::wstring& name = std::wstring());
  const std::wstring& GetName() const { return name_; }
  HWND GetPaintWindow() const { return hwnd_; }
  // Makes `root` the tree of this manager (the old tree is destroyed) and
  // lays it out at the next paint. The manager owns the root.
  bool AttachDialog(CControlUI* root);
  // Gives `control` and its children this manager (SetManager with init).
  bool InitControls(CControlUI* control, CControlUI* parent = nullptr);
  CControlUI* GetRoot() const { return root_.get(); }
  // Destroys `control` once the message being handled is over (a control
  // removed from its own event handler). The manager forgets it at once.
  void AddDelayedCleanup(CControlUI* control);
  // Forgets a control that is going away: focus, hover, capture, timers,
  // option groups, pending notifications. Controls call it when destroyed.
  void ReapObjects(CControlUI* control);

  // ---- painting ----
  // The client size in pixels (from the window, else the last WM_SIZE).
  SIZE GetClientSize() const;
  // The window's initial client size at 100 % (the layout's "size").
  SIZE GetInitSize() const;   // scaled
  void SetInitSize(int cx, int cy);  // at 100 %; resizes a live window
  // Marks `rc` (client pixels) for repaint; the paint follows from the UI
  // loop (WM_PAINT posted to the window).
  void Invalidate(const RECT& rc);
  void Invalidate();  // the whole client area
  // Lays the tree out again at the next paint.
  void NeedUpdate();
  bool IsUpdateNeeded() const { return update_needed_; }
  // The area waiting to be painted (empty when none).
  RECT GetDirtyRect() const { return dirty_; }
  // The drawing context on the offscreen surface; null before the first
  // paint (no size yet).
  HDC GetPaintDC() const { return dc_; }
  // Right-to-left layout of this window: the paint DC is mirrored
  // (translate(width, 0), scale(-1, 1)) and reports LAYOUT_RTL, so controls
  // laid out in ordinary coordinates appear mirrored while images and text
  // keep their orientation (the drawing code flips them back); the window
  // mirrors mouse positions the same way.
  bool GetLayoutRTL() const { return layout_rtl_; }
  void SetLayoutRTL(bool rtl);
  // The offscreen pixels of the client area: premultiplied ARGB32, rows
  // top-down, GetOffscreenStride() bytes apart. Null before the first paint.
  // With a shadow margin the surface is the whole window and these are its
  // inner part (the margin lies GetShadowMargin() pixels before each edge).
  uint32_t* GetOffscreenBits() const;
  // Width of the window's drop shadow around the client area in the window
  // and the offscreen surface: the shadow's size while it is shown and the
  // window system can show translucent pixels, else 0. Follows the shadow's
  // settings at the next paint.
  int GetShadowMargin() const { return shadow_margin_; }
  int GetOffscreenStride() const;
  // Width and height in pixels of what GetOffscreenBits covers (the client
  // area as of the last paint); 0, 0 before the first paint.
  SIZE GetOffscreenSize() const;
  // A number naming the current offscreen surface; it changes whenever the
  // surface is replaced (a resize), never reused while the process lives.
  uintptr_t GetOffscreenHBitmap() const { return offscreen_handle_; }
  // Paints now what is dirty (layout first when needed) and presents it
  // through the window. WM_PAINT does this.
  void PaintDirty();
  // Counts paints that drew something (tests, benchmarks).
  int GetPaintCount() const { return paint_count_; }

  // ---- overlays ----
  // Controls painted over the tree, after it, the last added on top: a
  // drop-down list, the tooltip. Not owned; the owner gives one this manager
  // (SetManager) and places it before adding it, and removes it before it
  // goes. FindControl(POINT) looks in the overlays first, topmost first.
  // `input`, when given, sees every message of the window before the
  // message filters and the input routing (a drop-down list closes on a
  // press outside it and takes the keys). Removing forgets the overlay's
  // controls (hover, press, focus, timers) and repaints where it was.
  void AddOverlay(CControlUI* overlay, IMessageFilterUI* input = nullptr);
  void RemoveOverlay(CControlUI* overlay);
  bool IsOverlay(const CControlUI* overlay) const;
  // The hover tooltip of this window (tooltip.h).
  ui::Tooltip* GetTooltip() const { return tooltip_.get(); }

  // ---- modal subtree ----
  // Makes `subtree` (a shown control of this tree, such as a confirmation
  // popup) modal: while it stays visible it alone takes input. Presses, the
  // wheel and hover elsewhere reach nothing; the keyboard focus moves to its
  // first tab stop and stays inside it; Tab and Shift+Tab cycle its tab
  // stops; Alt shortcuts find only its controls; Esc activates `cancel`
  // when one is given. Overlays open at that moment are sent WM_CANCELMODE
  // (an open drop-down list closes) and take no input while it lasts;
  // overlays opened from inside it work as usual. Events a control passes
  // to its parent stop at the subtree. One subtree at a time: a second call
  // replaces the first.
  void BeginModal(CControlUI* subtree, CControlUI* cancel = nullptr);
  // Ends the modal state. The focus goes back to the control that had it
  // before BeginModal when that can still take it, else nowhere.
  void EndModal();
  // The modal subtree while it is shown, else null.
  CControlUI* GetModal() const;
  // Whether `control` may take input now: no modal subtree is shown, or the
  // control lies inside it or inside an overlay opened while it was modal.
  bool IsInputAllowed(const CControlUI* control) const;

  // ---- messages ----
  // Message filters first; true (with `result`) when one handled it.
  bool PreMessageHandler(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result);
  // Input routing, paint, size, timers, focus. True (with `result`) when the
  // message was handled and the window must not handle it further.
  bool MessageHandler(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result);
  // Runs the pre-message filters of the managers of `msg`'s window; true when
  // one of them consumed the message (then the loop neither translates nor
  // dispatches it).
  static bool TranslateMessage(const MSG* msg);

  // ---- input and focus ----
  CControlUI* GetFocus() const { return focus_; }
  // Moves the focus: "killfocus" event and notification to the old control,
  // "setfocus" to the new one. Null clears it.
  void SetFocus(CControlUI* control);
  // Focus to the next (or previous) control with UIFLAG_TABSTOP that is
  // visible, enabled and keyboard-enabled, wrapping around.
  bool SetNextTabControl(bool forward = true);
  CControlUI* GetHover() const { return hover_; }
  // Captures the mouse for the pressed control: moves and the release go to
  // it wherever the pointer is.
  void SetCapture();
  void ReleaseCapture();
  bool IsCaptured() const { return captured_; }
  POINT GetMousePos() const { return last_mouse_; }
  // The cursor shape shown (a name of ui_defines.h); sets it on the window.
  void SetCursorShape(const std::wstring& name);
  const std::wstring& GetCursorShape() const { return cursor_shape_; }

  // ---- notifications and filters ----
  bool AddNotifier(INotifyUI* notifier);
  bool RemoveNotifier(INotifyUI* notifier);
  // Sync: the sender's OnNotify source, then every notifier, now. Async: the
  // same from the UI loop (dropped if the sender is destroyed first).
  void SendNotify(TNotifyUI& msg, bool async = false);
  void SendNotify(CControlUI* control, const std::wstring& type,
                  WPARAM wparam = 0, LPARAM lparam = 0, bool async = false);
  bool AddPreMessageFilter(IMessageFilterUI* filter);
  bool RemovePreMessageFilter(IMessageFilterUI* filter);
  bool AddMessageFilter(IMessageFilterUI* filter);
  bool RemoveMessageFilter(IMessageFilterUI* filter);

  // ---- timers (delayed tasks on the UI loop) ----
  // Repeating; each tick delivers UIEVENT_TIMER with wParam = id to the
  // control. Setting an existing (control, id) restarts it. False without a
  // message loop on this thread.
  bool SetTimer(CControlUI* control, UINT id, UINT elapse_ms);
  bool KillTimer(CControlUI* control, UINT id);
  void KillTimer(CControlUI* control);
  void RemoveAllTimers();
  // True while timer (control, id) is set; `elapse_ms` (optional) receives
  // its period.
  bool HasTimer(const CControlUI* control, UINT id, UINT* elapse_ms = nullptr) const;

  // ---- lookup and option groups ----
  // By name, case-sensitive, anywhere in the tree; null if none.
  CControlUI* FindControl(const std::wstring& name) const;
  // The topmost visible, hit-testable control at `pt` (client pixels).
  CControlUI* FindControl(POINT pt) const;
  CControlUI* FindSubControlByPoint(CControlUI* parent, POINT pt) const;
  CControlUI* FindSubControlByName(CControlUI* parent, const std::wstring& name) const;
  // The index-th control of class `class_name` (GetClass) under `parent`.
  CControlUI* FindSubControlByClass(CControlUI* parent, const std::wstring& class_name,
                                    int index = 0) const;
  bool AddOptionGroup(const std::wstring& group, CControlUI* control);
  // The members of a group in the order they joined; null when the group
  // has none.
  CStdPtrArray* GetOptionGroup(const std::wstring& group);
  void RemoveOptionGroup(const std::wstring& group, CControlUI* control);
  void RemoveAllOptionGroups();

  // ---- window attributes (at 100 % where sizes) ----
  SIZE GetMinInfo() const { return min_info_; }
  void SetMinInfo(int cx, int cy);
  SIZE GetMaxInfo() const { return max_info_; }
  void SetMaxInfo(int cx, int cy);
  RECT GetCaptionRect() const { return caption_rect_; }  // at 100 %
  void SetCaptionRect(const RECT& rc);
  RECT GetSizeBox() const { return size_box_; }  // at 100 %
  void SetSizeBox(const RECT& rc);
  SIZE GetRoundCorner() const { return round_corner_; }  // at 100 %
  void SetRoundCorner(int cx, int cy);
  // "bktrans": the window background is transparent where nothing paints.
  bool IsLayered() const { return layered_; }
  void SetLayered(bool layered);
  CShadowUI* GetShadow() const { return shadow_.get(); }

  // ---- DPI, fonts, images, styles ----
  CDPI* GetDPIObj() const { return dpi_.get(); }
  // Sets the DPI: fonts and images follow, the tree is laid out again and a
  // live window keeps its size in layout units.
  void SetDPI(int dpi);
  // Rebuilds what depends on the DPI: fonts, SVG renderings, parsed image
  // descriptions; lays the tree out again.
  void ResetDPIAssets();

  // Adds font `id` (replacing one with that id) at 100 %; `make_default`
  // makes it the default font too.
  TFontInfo* AddFont(int id, const std::wstring& face, int size, bool bold,
                     bool underline, bool italic, bool make_default = false);
  // Font `id`; the default font for -1 or an unknown id.
  TFontInfo* GetFontInfo(int id);
  TFontInfo* GetFont(int id) { return GetFontInfo(id); }
  TFontInfo* GetDefaultFontInfo();
  void SetDefaultFont(const std::wstring& face, int size, bool bold,
                      bool underline, bool italic);
  void RemoveAllFonts();
  DWORD GetDefaultFontColor() const { return default_font_color_; }
  void SetDefaultFontColor(DWORD color) { default_font_color_ = color; }
  DWORD GetDefaultDisabledColor() const { return default_disabled_color_; }
  void SetDefaultDisabledColor(DWORD color) { default_disabled_color_ = color; }
  DWORD GetDefaultLinkFontColor() const { return default_link_color_; }
  void SetDefaultLinkFontColor(DWORD color) { default_link_color_ = color; }

  // A bitmap image (PNG, or an SVG at its own size) by resource name. The
  // pointer is valid until the next image load of this manager: draw with
  // it, do not keep it. Null (logged once) when missing.
  const TImageInfo* GetImageEx(const std::wstring& name, const std::wstring& type = L"",
                               DWORD mask = 0, bool hsl = false,
                               HINSTANCE instance = nullptr);
  const TImageInfo* GetImage(const std::wstring& name) { return GetImageEx(name); }
  // An SVG rendered at `width` x `height` device pixels (0,0: its own size
  // x `scale_percent` / 100).
  const TImageInfo* GetSvgImage(const std::wstring& name, int width, int height,
                                int scale_percent, DWORD mask = 0,
                                HINSTANCE instance = nullptr);
  // A parsed image text (cached per text and modifier; rebuilt when the DPI
  // changes).
  TDrawInfo* GetDrawInfo(const std::wstring& image_text, const std::wstring& modify);
  void RemoveAllImages();

  // Named attribute lists applied by a control's "style" attribute.
  void AddStyle(const std::wstring& name, const std::wstring& attribute_list);
  // Empty when there is no such style.
  std::wstring GetStyle(const std::wstring& name) const;
  void RemoveAllStyles();
  // Attribute lists applied to every new control of a layout element name
  // ("Button", "VScrollBar") before its own attributes.
  void AddDefaultAttributeList(const std::wstring& element, const std::wstring& list);
  std::wstring GetDefaultAttributeList(const std::wstring& element) const;
  void RemoveAllDefaultAttributeList();

 private:
  struct TimerInfo {
    CControlUI* control = nullptr;
    UINT id = 0;
    UINT elapse_ms = 0;
    uint64_t serial = 0;  // names this arming; a stale tick finds none
  };

  // Counts the handlers of this manager on the stack; controls removed while
  // one runs are destroyed when the outermost one is done.
  class DepthGuard {
   public:
    explicit DepthGuard(CPaintManagerUI* manager) : manager_(manager) {
      ++manager_->message_depth_;
    }
    ~DepthGuard() {
      if (--manager_->message_depth_ == 0)
        manager_->FlushDelayedCleanup();
    }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

   private:
    CPaintManagerUI* manager_;
  };

  static DWORD NowMs();

  // Painting.
  // A surface for the client area with `margin` pixels around it; true when
  // it was replaced.
  bool EnsureOffscreen(SIZE client, int margin);
  void ApplyLayoutTransform();
  // The drop shadow: the margin follows the shadow's settings and the
  // window system; PaintShadow draws it under `window_area` (pixels of the
  // whole window).
  void UpdateShadowMargin();
  void PaintShadow(const RECT& window_area);
  void ReleaseOffscreen();
  void LayoutIfNeeded();
  void SchedulePaint();
  // Input.
  CControlUI* FindInputControl(POINT pt) const;
  void SendEvent(CControlUI* control, int type, POINT pt, WPARAM wparam = 0,
                 LPARAM lparam = 0, wchar_t key = 0, WORD key_state = 0);
  void UpdateHover(CControlUI* new_hover, POINT pt, WORD key_state);
  // Ends a press under way without a click.
  void CancelPress();
  void UpdateCursor();
  void HandleMouse(UINT msg, WPARAM wparam, LPARAM lparam);
  bool HandleKey(UINT msg, WPARAM wparam, LPARAM lparam);
  // Notifications and cleanup.
  void FlushAsyncNotify();
  void FlushDelayedCleanup();
  void OnTimer(uint64_t serial);
  void PostTimer(const TimerInfo& timer);

  std::wstring name_;
  HWND hwnd_ = nullptr;
  std::unique_ptr<CControlUI> root_;
  std::vector<std::unique_ptr<CControlUI>> delayed_cleanup_;
  int message_depth_ = 0;

  SIZE client_size_;
  SIZE init_size_;
  bool update_needed_ = false;
  bool first_layout_ = true;
  bool paint_posted_ = false;
  bool painting_ = false;
  RECT dirty_;
  cairo_surface_t* offscreen_ = nullptr;
  cairo_surface_t* client_surface_ = nullptr;  // the client part of offscreen_
  int shadow_margin_ = 0;
  int shadow_generation_ = -1;  // of the shadow last drawn
  HDC dc_ = nullptr;
  uintptr_t offscreen_handle_ = 0;
  bool layout_rtl_ = false;
  int paint_count_ = 0;

  CControlUI* focus_ = nullptr;
  CControlUI* hover_ = nullptr;
  CControlUI* click_ = nullptr;  // pressed, receives the release
  CControlUI* rclick_ = nullptr;
  bool captured_ = false;
  POINT last_mouse_;
  std::wstring cursor_shape_;

  std::vector<INotifyUI*> notifiers_;
  std::vector<TNotifyUI> async_notify_;
  bool async_posted_ = false;
  std::vector<IMessageFilterUI*> pre_filters_;
  std::vector<IMessageFilterUI*> filters_;

  std::vector<TimerInfo> timers_;
  uint64_t next_timer_serial_ = 1;

  struct Overlay {
    CControlUI* control;
    IMessageFilterUI* input;
    // The modal state it was opened in (modal_serial_ then), 0 for none.
    uint64_t modal_serial;
  };
  std::vector<Overlay> overlays_;

  CControlUI* modal_ = nullptr;
  CControlUI* modal_cancel_ = nullptr;
  CControlUI* focus_before_modal_ = nullptr;
  // Names each BeginModal; 0 while none is in force.
  uint64_t modal_serial_ = 0;
  uint64_t next_modal_serial_ = 1;
  std::unique_ptr<ui::Tooltip> tooltip_;

  std::map<std::wstring, std::unique_ptr<CStdPtrArray>> option_groups_;

  SIZE min_info_;
  SIZE max_info_;
  RECT caption_rect_;
  RECT size_box_;
  SIZE round_corner_;
  bool layered_ = false;
  std::unique_ptr<CShadowUI> shadow_;

  std::unique_ptr<CDPI> dpi_;
  std::map<int, std::unique_ptr<TFontInfo>> fonts_;
  std::unique_ptr<TFontInfo> default_font_;
  DWORD default_font_color_ = 0xFF000000;
  DWORD default_disabled_color_ = 0xFFA7A6AA;
  DWORD default_link_color_ = 0xFF0000FF;
  std::unique_ptr<ui::ImageCache> images_;
  std::map<std::wstring, std::unique_ptr<TDrawInfo>> draw_infos_;
  std::map<std::wstring, std::wstring> styles_;
  std::map<std::wstring, std::wstring> default_attributes_;

  cr_base::WeakPtrFactory<CPaintManagerUI> weak_factory_{this};
};

#endif  // PLATFORM_UI_PAINT_MANAGER_H_
