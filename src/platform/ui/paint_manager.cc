/*
 * CPaintManagerUI ties one window to a control tree: it owns the root, lays it out, paints the
 * dirty part into a cairo offscreen surface that is larger by the shadow margin, and hands each
 * frame to the window. Invalidate and NeedUpdate only record dirty_ and update_needed_ and post
 * one WM_PAINT; PaintDirty then lays out, paints and presents. Notifications go to the sender and
 * then to the registered notifiers, either at once or from a queue flushed by a posted task.
 * Timers are delayed tasks matched by serial. Before a control is dropped, ReapObjects clears
 * every pointer the manager holds to it. Detached trees are destroyed later through the
 * delayed-cleanup list.
 */
#include "platform/ui/paint_manager.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <chrono>

#include "platform/base/logging.h"
#include "platform/base/message_loop.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/resource/resource_reader.h"
#include "platform/ui/control_ui.h"
#include "platform/ui/dpi.h"
#include "platform/ui/draw_info.h"
#include "platform/ui/font_info.h"
#include "platform/ui/image_cache.h"
#include "platform/ui/notify_pump.h"
#include "platform/ui/shadow_ui.h"
#include "platform/ui/tooltip.h"
#include "platform/ui/ui_messages.h"
#include "platform/ui/window_wnd.h"

// Sections: resource settings (static) | window and tree | painting |
// notifications and filters | timers | lookup and option groups | window
// attributes | DPI, fonts, images, styles. Messages and input routing are in
// paint_manager_input.cc.

// The resource settings and the reading of resources live in
// platform/resource, where the data code reads skin files too; the static
// resource functions forward to it.

namespace {

// These resource type numbers are passed straight to resource::SetType, so they must equal the
// resource module's values; a mismatch stops the build.
static_assert(int{CPaintManagerUI::kResourceFile} == int{resource::kFile} &&
              int{CPaintManagerUI::kResourceZipFile} == int{resource::kZipFile} &&
              int{CPaintManagerUI::kResourceModule} == int{resource::kModule} &&
              int{CPaintManagerUI::kResourceZipInMemory} == int{resource::kZipInMemory});

// Atomic, so threads other than the UI thread can set or read the instance.
std::atomic<HINSTANCE> g_instance{nullptr};

}  // namespace

void CPaintManagerUI::SetInstance(HINSTANCE instance) {
  g_instance = instance;
}

HINSTANCE CPaintManagerUI::GetInstance() {
  return g_instance;
}

HINSTANCE CPaintManagerUI::GetResourceDll() {
  return GetInstance();
}

void CPaintManagerUI::SetResourceType(int type) {
  resource::SetType(type);
}

int CPaintManagerUI::GetResourceType() {
  return resource::GetType();
}

void CPaintManagerUI::SetResourcePath(const std::string& path) {
  resource::SetFolder(path);
}

std::string CPaintManagerUI::GetResourcePath() {
  return resource::GetFolder();
}

bool CPaintManagerUI::SetResourceZip(const void* data, unsigned size,
                                     const std::string& password) {
  return resource::InstallArchive(data, size, password);
}

void CPaintManagerUI::SetResourceZip(const std::string& zip_file_name,
                                     const std::string& password) {
  resource::InstallArchiveFile(zip_file_name, password);
}

std::string CPaintManagerUI::GetResourceZip() {
  return resource::ArchiveName();
}

std::string CPaintManagerUI::GetResourceZipPwd() {
  return resource::ArchivePassword();
}

bool CPaintManagerUI::IsCachedResourceZip() {
  return resource::IsArchiveHeld();
}

unzFile CPaintManagerUI::GetResourceZipHandle() {
  return resource::HeldArchive();
}

uint64_t CPaintManagerUI::GetResourceZipSize() {
  return resource::HeldArchiveSize();
}

std::unique_lock<std::recursive_mutex> CPaintManagerUI::LockResourceZip() {
  return resource::LockArchive();
}

void CPaintManagerUI::Term() {
  resource::CloseArchive();
}

// The wide name is converted to UTF-8 for the resource reader.
bool CPaintManagerUI::ReadResource(const std::wstring& name, std::string* bytes) {
  // Layouts name resources relative to the resource root, with or without a
  // leading "/"; an empty member is still a member.
  std::optional<std::string> read =
      resource::Read(cr_base::SysWideToUTF8(name), {.strip_leading_slashes = true});
  // On failure *bytes is left as it was.
  if (!read)
    return false;
  *bytes = std::move(*read);
  return true;
}

std::string CPaintManagerUI::ReadResourceBytes(const std::wstring& name) {
  std::string bytes;
  // An empty result stands both for a missing resource and for an empty one; callers that must
  // tell them apart use ReadResource.
  if (!ReadResource(name, &bytes))
    bytes.clear();
  return bytes;
}

// ---- window and tree ----

namespace {

// The managers of this thread's windows, for TranslateMessage.
std::vector<CPaintManagerUI*>& LiveManagers() {
  // thread_local, so TranslateMessage only ever sees the managers created on the calling thread.
  static thread_local std::vector<CPaintManagerUI*> managers;
  return managers;
}

// Only the key's address matters. The layout value is stored in the user-data pointer itself, so
// nothing is allocated and no destroy function is given.
const cairo_user_data_key_t kLayoutKey = {};

// The shortest timer period: shorter ones would keep the loop spinning.
constexpr UINT kMinTimerMs = 10;

// `control` and everything inside it.
std::vector<CControlUI*> Subtree(CControlUI* control) {
  // The callback returns null, so the search never stops early and collects every control the
  // UIFIND_ALL walk visits.
  std::vector<CControlUI*> subtree;
  control->FindControl(
      [](CControlUI* c, void* data) -> CControlUI* {
        static_cast<std::vector<CControlUI*>*>(data)->push_back(c);
        return nullptr;
      },
      &subtree, UIFIND_ALL);
  return subtree;
}

}  // namespace

DWORD GetLayout(HDC hdc) {
  // A null context reports left-to-right.
  if (!hdc)
    return LAYOUT_LTR;
  return static_cast<DWORD>(reinterpret_cast<uintptr_t>(cairo_get_user_data(hdc, &kLayoutKey)));
}

void SetLayout(HDC hdc, DWORD layout) {
  if (hdc)
    cairo_set_user_data(hdc, &kLayoutKey, reinterpret_cast<void*>(static_cast<uintptr_t>(layout)),
                        nullptr);
}

CPaintManagerUI::CPaintManagerUI()
    : shadow_(std::make_unique<CShadowUI>()),
      dpi_(std::make_unique<CDPI>()),
      images_(std::make_unique<ui::ImageCache>(
          [](const std::wstring& name) { return ReadResourceBytes(name); })) {
  // Registering here is what lets TranslateMessage route the window's messages to this manager.
  shadow_->Create(this);
  tooltip_ = std::make_unique<ui::Tooltip>(this);
  LiveManagers().push_back(this);
}

CPaintManagerUI::~CPaintManagerUI() {
  // Invalidating first turns queued cleanup, notify and timer tasks into no-ops.
  weak_factory_.InvalidateWeakPtrs();
  timers_.clear();
  tooltip_.reset();
  // The tree goes first, while the manager is whole: controls tell it.
  root_.reset();
  delayed_cleanup_.clear();
  async_notify_.clear();
  ReleaseOffscreen();
  auto& managers = LiveManagers();
  // Unregisters this manager so TranslateMessage no longer reaches it.
  managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
}

void CPaintManagerUI::Init(HWND hwnd, const std::wstring& name) {
  hwnd_ = hwnd;
  name_ = name;
  // Pushes the RTL and layered settings made before Init onto the window, and records the client
  // size as a fallback for GetClientSize.
  if (CWindowWnd* window = CWindowWnd::FromHandle(hwnd_)) {
    window->SetLayoutRTL(layout_rtl_);
    window->SetLayered(layered_);
    RECT rc;
    if (window->GetClientRect(&rc))
      client_size_ = SIZE{rc.right - rc.left, rc.bottom - rc.top};
  }
}

bool CPaintManagerUI::TranslateMessage(const MSG* msg) {
  if (!msg)
    return false;
  // A copy: a handler may create or destroy managers and change the list during the loop.
  const std::vector<CPaintManagerUI*> managers = LiveManagers();
  for (CPaintManagerUI* manager : managers) {
    if (manager->GetPaintWindow() != static_cast<HWND>(msg->hwnd))
      continue;
    LRESULT result = 0;
    // The first manager whose pre-handler consumes the message ends the search.
    if (manager->PreMessageHandler(msg->message, msg->wParam, msg->lParam, result))
      return true;
  }
  return false;
}

bool CPaintManagerUI::AttachDialog(CControlUI* root) {
  if (!root)
    return false;
  if (focus_)
    SetFocus(nullptr);
  hover_ = nullptr;
  click_ = nullptr;
  rclick_ = nullptr;
  captured_ = false;
  // The old tree is detached and destroyed later rather than at once, because the caller may be
  // running inside one of its controls.
  if (root_)
    AddDelayedCleanup(root_.release());
  root_.reset(root);
  // Makes the next layout send "windowinit".
  first_layout_ = true;
  InitControls(root, nullptr);
  NeedUpdate();
  Invalidate();
  return true;
}

bool CPaintManagerUI::InitControls(CControlUI* control, CControlUI* parent) {
  if (!control)
    return false;
  // Without an explicit parent the control's own parent is passed on.
  control->SetManager(this, parent ? parent : control->GetParent(), true);
  return true;
}

void CPaintManagerUI::AddDelayedCleanup(CControlUI* control) {
  if (!control)
    return;
  // Every control in the subtree is reaped first, so the manager holds no pointer into it once it
  // is queued.
  for (CControlUI* c : Subtree(control))
    ReapObjects(c);
  // init false detaches without joining anything; COptionUI, for example, joins a group only when
  // init is true.
  control->SetManager(this, nullptr, false);
  delayed_cleanup_.emplace_back(control);
  // While a handler of this manager runs (message_depth_ above zero), no flush is started here.
  if (message_depth_ > 0)
    return;
  // Not inside a handler of this manager: the caller may still be using the
  // control, so it goes once the current task is over.
  if (cr_base::MessageLoop* loop = cr_base::MessageLoop::current()) {
    // The weak pointer lets the task do nothing if the manager is already gone; its destructor
    // clears the list itself.
    loop->PostTask(FROM_HERE, [weak = weak_factory_.GetWeakPtr()] {
      if (weak)
        weak->FlushDelayedCleanup();
    });
  } else {
    // Without a message loop on this thread the detached tree is destroyed right away.
    FlushDelayedCleanup();
  }
}

void CPaintManagerUI::FlushDelayedCleanup() {
  // Destroying a control may queue more.
  while (!delayed_cleanup_.empty()) {
    // Swapping out the list means controls queued by destructors land in an empty list that the
    // next round handles. One control queuing two more gives two rounds.
    std::vector<std::unique_ptr<CControlUI>> doomed;
    doomed.swap(delayed_cleanup_);
    doomed.clear();
  }
}

void CPaintManagerUI::ReapObjects(CControlUI* control) {
  if (!control)
    return;
  if (focus_ == control)
    focus_ = nullptr;
  if (hover_ == control)
    hover_ = nullptr;
  if (click_ == control) {
    click_ = nullptr;
    captured_ = false;
  }
  if (rclick_ == control)
    rclick_ = nullptr;
  if (modal_ == control) {
    modal_ = nullptr;
    modal_serial_ = 0;
  }
  if (modal_cancel_ == control)
    modal_cancel_ = nullptr;
  if (focus_before_modal_ == control)
    focus_before_modal_ = nullptr;
  overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(),
                                 [control](const Overlay& o) { return o.control == control; }),
                  overlays_.end());
  KillTimer(control);
  // Drops the control from every group and erases groups left empty; the iterator advances through
  // erase's result.
  for (auto it = option_groups_.begin(); it != option_groups_.end();) {
    CStdPtrArray& group = *it->second;
    const int index = group.Find(control);
    if (index >= 0)
      group.Remove(index);
    it = group.IsEmpty() ? option_groups_.erase(it) : std::next(it);
  }
  // Pending async notifications from this control are dropped, so FlushAsyncNotify does not hand
  // out its pointer.
  async_notify_.erase(std::remove_if(async_notify_.begin(), async_notify_.end(),
                                     [control](const TNotifyUI& msg) { return msg.pSender == control; }),
                      async_notify_.end());
}

DWORD CPaintManagerUI::NowMs() {
  // Milliseconds of the steady clock cut to 32 bits, so the value wraps after 2^32 ms, about 49.7
  // days.
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count());
}

// ---- painting ----

SIZE CPaintManagerUI::GetClientSize() const {
  // A live client rectangle wins; the size recorded at Init is used when the window cannot give
  // one.
  if (CWindowWnd* window = CWindowWnd::FromHandle(hwnd_)) {
    RECT rc;
    if (window->GetClientRect(&rc))
      return SIZE{rc.right - rc.left, rc.bottom - rc.top};
  }
  return client_size_;
}

SIZE CPaintManagerUI::GetInitSize() const {
  // The init size is kept in layout units and scaled on each read.
  return dpi_->Scale(init_size_);
}

void CPaintManagerUI::SetInitSize(int cx, int cy) {
  init_size_ = SIZE{cx, cy};
  if (CWindowWnd* window = CWindowWnd::FromHandle(hwnd_))
    window->ResizeClient(dpi_->Scale(cx), dpi_->Scale(cy));
}

void CPaintManagerUI::Invalidate(const RECT& rc) {
  const SIZE size = GetClientSize();
  CDuiRect area(rc);
  // The area is clipped to the client first. With a 200x100 client, {150,80,300,200} becomes
  // {150,80,200,100}; an area wholly outside is ignored.
  if (!area.Intersect(RECT{0, 0, size.cx, size.cy}))
    return;
  CDuiRect dirty(dirty_);
  dirty.Join(area);
  dirty_ = dirty;
  SchedulePaint();
}

void CPaintManagerUI::Invalidate() {
  const SIZE size = GetClientSize();
  Invalidate(RECT{0, 0, size.cx, size.cy});
}

void CPaintManagerUI::NeedUpdate() {
  update_needed_ = true;
  SchedulePaint();
}

void CPaintManagerUI::SchedulePaint() {
  // At most one WM_PAINT is in flight. Requests made during painting are picked up by PaintDirty's
  // own reschedule at its end.
  if (painting_ || paint_posted_)
    return;
  if (CWindowWnd* window = CWindowWnd::FromHandle(hwnd_))
    paint_posted_ = window->PostMessage(WM_PAINT);
}

void CPaintManagerUI::SetLayoutRTL(bool rtl) {
  if (layout_rtl_ == rtl)
    return;
  layout_rtl_ = rtl;
  SetLayout(dc_, rtl ? LAYOUT_RTL : LAYOUT_LTR);
  ApplyLayoutTransform();
  if (CWindowWnd* window = CWindowWnd::FromHandle(hwnd_))
    window->SetLayoutRTL(rtl);
  Invalidate();
}

void CPaintManagerUI::ApplyLayoutTransform() {
  if (!dc_)
    return;
  // As a right-to-left DC maps: x runs from the right edge leftwards.
  cairo_identity_matrix(dc_);
  if (layout_rtl_) {
    // Maps x to width - x across the client part only. With a surface 220 wide and a margin of 10,
    // the client is 200 wide and x 0 lands at 200.
    cairo_translate(dc_, cairo_image_surface_get_width(offscreen_) - 2 * shadow_margin_, 0);
    cairo_scale(dc_, -1, 1);
  }
}

uint32_t* CPaintManagerUI::GetOffscreenBits() const {
  if (!offscreen_)
    return nullptr;
  unsigned char* data = cairo_image_surface_get_data(offscreen_);
  // Skips margin rows and margin pixels of 4 bytes each. With a margin of 10 and a stride of 880
  // that is 10*884 = 8840 bytes.
  return reinterpret_cast<uint32_t*>(data + static_cast<size_t>(shadow_margin_) *
                                                (cairo_image_surface_get_stride(offscreen_) + 4));
}

int CPaintManagerUI::GetOffscreenStride() const {
  return offscreen_ ? cairo_image_surface_get_stride(offscreen_) : 0;
}

SIZE CPaintManagerUI::GetOffscreenSize() const {
  if (!offscreen_)
    return SIZE{0, 0};
  return SIZE{cairo_image_surface_get_width(offscreen_) - 2 * shadow_margin_,
              cairo_image_surface_get_height(offscreen_) - 2 * shadow_margin_};
}

bool CPaintManagerUI::EnsureOffscreen(SIZE client, int margin) {
  const int width = client.cx + 2 * margin;
  const int height = client.cy + 2 * margin;
  // An unchanged size and margin keeps the surface and returns false (not replaced).
  if (offscreen_ && cairo_image_surface_get_width(offscreen_) == width &&
      cairo_image_surface_get_height(offscreen_) == height && margin == shadow_margin_)
    return false;
  ReleaseOffscreen();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // The old surface is already released, so after a failure offscreen_ is null and PaintDirty
  // stops on that.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    LOG(ERROR) << "cannot make the " << width << "x" << height << " offscreen surface: "
               << cairo_status_to_string(cairo_surface_status(surface));
    cairo_surface_destroy(surface);
    return false;
  }
  offscreen_ = surface;
  shadow_margin_ = margin;
  // The tree draws in client coordinates on the client part only.
  client_surface_ = cairo_surface_create_for_rectangle(offscreen_, margin, margin, client.cx,
                                                       client.cy);
  dc_ = cairo_create(client_surface_);
  SetLayout(dc_, layout_rtl_ ? LAYOUT_RTL : LAYOUT_LTR);
  ApplyLayoutTransform();
  // Each surface made, in any manager, gets a new number.
  static std::atomic<uintptr_t> next_handle{1};
  offscreen_handle_ = next_handle++;
  return true;
}

void CPaintManagerUI::ReleaseOffscreen() {
  if (dc_)
    cairo_destroy(dc_);
  if (client_surface_)
    cairo_surface_destroy(client_surface_);
  if (offscreen_)
    cairo_surface_destroy(offscreen_);
  dc_ = nullptr;
  client_surface_ = nullptr;
  offscreen_ = nullptr;
}

void CPaintManagerUI::LayoutIfNeeded() {
  if (!root_ || !update_needed_)
    return;
  const SIZE size = GetClientSize();
  // With a zero-sized client, layout waits and update_needed_ stays set.
  if (size.cx <= 0 || size.cy <= 0)
    return;
  // Cleared before SetPos, so a handler that calls NeedUpdate during layout sets it again for
  // another pass.
  update_needed_ = false;
  root_->SetPos(RECT{0, 0, size.cx, size.cy}, true);
  // Overlays keep their own positions and are laid out only when they ask.
  for (const Overlay& overlay : overlays_) {
    if (overlay.control->IsUpdateNeeded())
      overlay.control->SetPos(overlay.control->GetPos(), true);
  }
  if (first_layout_) {
    first_layout_ = false;
    // Sent once per attached root, synchronously, after its first layout.
    SendNotify(root_.get(), DUI_MSGTYPE_WINDOWINIT, 0, 0, false);
  }
}

void CPaintManagerUI::PaintDirty() {
  // A paint requested from inside painting is ignored here; the end of this call reschedules if
  // needed.
  if (painting_)
    return;
  paint_posted_ = false;
  // A new shadow generation forces a redraw of the whole window, the margin included.
  const bool shadow_changed = shadow_generation_ != shadow_->GetGeneration();
  if (update_needed_ || shadow_changed)
    UpdateShadowMargin();
  const SIZE size = GetClientSize();
  if (!root_ || size.cx <= 0 || size.cy <= 0)
    return;
  DepthGuard guard(this);
  painting_ = true;
  CWindowWnd* window = CWindowWnd::FromHandle(hwnd_);
  const int margin = window ? window->GetShadowMargin() : 0;
  const bool replaced = EnsureOffscreen(size, margin);
  if (!offscreen_) {
    painting_ = false;
    return;
  }
  const RECT client{0, 0, size.cx, size.cy};
  const RECT whole{0, 0, size.cx + 2 * margin, size.cy + 2 * margin};
  // A client rectangle in pixels of the whole window (mirrored, moved past
  // the margin).
  auto to_window = [&](const RECT& rc) {
    CDuiRect r = layout_rtl_ ? CDuiRect(size.cx - rc.right, rc.top, size.cx - rc.left, rc.bottom)
                             : CDuiRect(rc);
    r.Offset(margin, margin);
    return RECT(r);
  };
  // Everything is drawn again, the shadow margin too.
  const bool redraw_all = replaced || shadow_changed;
  shadow_generation_ = shadow_->GetGeneration();
  if (redraw_all) {
    dirty_ = client;
    if (margin > 0)
      PaintShadow(whole);
  }
  // Handlers of a layout (sizes, "windowinit") may ask for another.
  for (int pass = 0; pass < 3 && update_needed_; ++pass)
    LayoutIfNeeded();
  CDuiRect dirty(dirty_);
  // Reset before painting, so invalidations made during Paint collect for the next frame.
  dirty_ = RECT{};
  const bool drew = dirty.Intersect(client);
  if (drew) {
    cairo_save(dc_);
    cairo_rectangle(dc_, dirty.left, dirty.top, dirty.GetWidth(), dirty.GetHeight());
    cairo_clip(dc_);
    // CLEAR wipes the dirty area to transparent before it is painted again.
    cairo_set_operator(dc_, CAIRO_OPERATOR_CLEAR);
    cairo_paint(dc_);
    cairo_set_operator(dc_, CAIRO_OPERATOR_OVER);
    if (margin > 0) {
      // The shadow lies under the client area too: it shows through where
      // the window is transparent (rounded corners).
      PaintShadow(to_window(dirty));
    }
    root_->Paint(dc_, dirty);
    // Overlays paint after the root, on top of it, in the order they were added.
    for (const Overlay& overlay : overlays_)
      overlay.control->Paint(dc_, dirty);
    cairo_restore(dc_);
    cairo_surface_flush(offscreen_);
    ++paint_count_;
  }
  painting_ = false;
  // Looked up again: a handler may have closed the window meanwhile.
  if ((window = CWindowWnd::FromHandle(hwnd_)) != nullptr) {
    // Nothing dirty: the window lost its pixels (exposed); show them again.
    const RECT shown = drew && !(redraw_all && margin > 0) ? to_window(dirty) : whole;
    window->PresentFrame(
        reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(offscreen_)),
        GetOffscreenStride(), whole.right, whole.bottom, shown);
  }
  if (!CDuiRect(dirty_).IsEmpty() || update_needed_)
    SchedulePaint();
}

// ---- overlays ----

void CPaintManagerUI::AddOverlay(CControlUI* overlay, IMessageFilterUI* input) {
  if (!overlay || IsOverlay(overlay))
    return;
  // The overlay records the current modal serial when a modal control exists, and 0 otherwise.
  overlays_.push_back(Overlay{overlay, input, GetModal() ? modal_serial_ : 0});
  overlay->Invalidate();
}

void CPaintManagerUI::RemoveOverlay(CControlUI* overlay) {
  if (!IsOverlay(overlay))
    return;
  overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(),
                                 [overlay](const Overlay& o) { return o.control == overlay; }),
                  overlays_.end());
  // The area it covered is repainted, then its subtree is reaped like a detached control.
  Invalidate(overlay->GetPaintPos());
  for (CControlUI* c : Subtree(overlay))
    ReapObjects(c);
}

bool CPaintManagerUI::IsOverlay(const CControlUI* overlay) const {
  return std::any_of(overlays_.begin(), overlays_.end(),
                     [overlay](const Overlay& o) { return o.control == overlay; });
}

// ---- notifications and filters ----

namespace {

template <class T>
bool AddUnique(std::vector<T*>& list, T* item) {
  // Null and duplicates are refused with false.
  if (!item || std::find(list.begin(), list.end(), item) != list.end())
    return false;
  list.push_back(item);
  return true;
}

template <class T>
bool RemoveItem(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end())
    return false;
  list.erase(it);
  return true;
}

}  // namespace

bool CPaintManagerUI::AddNotifier(INotifyUI* notifier) {
  return AddUnique(notifiers_, notifier);
}

bool CPaintManagerUI::RemoveNotifier(INotifyUI* notifier) {
  return RemoveItem(notifiers_, notifier);
}

bool CPaintManagerUI::AddPreMessageFilter(IMessageFilterUI* filter) {
  return AddUnique(pre_filters_, filter);
}

bool CPaintManagerUI::RemovePreMessageFilter(IMessageFilterUI* filter) {
  return RemoveItem(pre_filters_, filter);
}

bool CPaintManagerUI::AddMessageFilter(IMessageFilterUI* filter) {
  return AddUnique(filters_, filter);
}

bool CPaintManagerUI::RemoveMessageFilter(IMessageFilterUI* filter) {
  return RemoveItem(filters_, filter);
}

void CPaintManagerUI::SendNotify(CControlUI* control, const std::wstring& type, WPARAM wparam,
                                 LPARAM lparam, bool async) {
  TNotifyUI msg;
  msg.sType = type;
  msg.pSender = control;
  msg.wParam = wparam;
  msg.lParam = lparam;
  SendNotify(msg, async);
}

void CPaintManagerUI::SendNotify(TNotifyUI& msg, bool async) {
  // Stamps the mouse position and time, and takes the virtual window name from the nearest
  // ancestor that has one, unless one is already set.
  msg.ptMouse = last_mouse_;
  msg.dwTimestamp = NowMs();
  if (msg.sVirtualWnd.empty()) {
    for (CControlUI* c = msg.pSender; c; c = c->GetParent()) {
      if (!c->GetVirtualWnd().empty()) {
        msg.sVirtualWnd = c->GetVirtualWnd();
        break;
      }
    }
  }
  if (async) {
    async_notify_.push_back(msg);
    // One flush task serves a whole batch. Without a message loop none is posted, and the message
    // waits in the queue for a later flush.
    if (!async_posted_) {
      if (cr_base::MessageLoop* loop = cr_base::MessageLoop::current()) {
        async_posted_ = true;
        loop->PostTask(FROM_HERE, [weak = weak_factory_.GetWeakPtr()] {
          if (weak)
            weak->FlushAsyncNotify();
        });
      }
    }
    return;
  }
  DepthGuard guard(this);
  // The sender sees the notification before any notifier.
  if (msg.pSender)
    msg.pSender->OnNotify(&msg);
  // A copy, so notifiers may unregister during the loop. The find skips those removed meanwhile,
  // and ones added meanwhile start with the next message.
  const std::vector<INotifyUI*> notifiers = notifiers_;
  for (INotifyUI* notifier : notifiers) {
    if (std::find(notifiers_.begin(), notifiers_.end(), notifier) != notifiers_.end())
      notifier->Notify(msg);
  }
}

void CPaintManagerUI::FlushAsyncNotify() {
  // Cleared first, so a later async notify posts a new task. Messages queued by handlers during
  // this loop are delivered by the loop itself, in order.
  async_posted_ = false;
  DepthGuard guard(this);
  while (!async_notify_.empty()) {
    // Copied and erased before sending, so a handler may change the queue safely.
    TNotifyUI msg = async_notify_.front();
    async_notify_.erase(async_notify_.begin());
    SendNotify(msg, false);
  }
}

// ---- timers ----

bool CPaintManagerUI::SetTimer(CControlUI* control, UINT id, UINT elapse_ms) {
  if (!control)
    return false;
  if (!cr_base::MessageLoop::current()) {
    LOG(WARNING) << "timer " << id << " not set: this thread has no message loop";
    return false;
  }
  auto it = std::find_if(timers_.begin(), timers_.end(), [control, id](const TimerInfo& t) {
    return t.control == control && t.id == id;
  });
  if (it == timers_.end()) {
    timers_.push_back(TimerInfo{control, id, elapse_ms, 0});
    it = timers_.end() - 1;
  }
  it->elapse_ms = elapse_ms;
  // A fresh serial orphans the task already posted. Calling SetTimer(c, 1, 100) twice lets only
  // the second serial fire, so the period restarts.
  it->serial = next_timer_serial_++;
  PostTimer(*it);
  return true;
}

void CPaintManagerUI::PostTimer(const TimerInfo& timer) {
  cr_base::MessageLoop* loop = cr_base::MessageLoop::current();
  if (!loop)
    return;
  loop->PostDelayedTask(
      FROM_HERE,
      [weak = weak_factory_.GetWeakPtr(), serial = timer.serial] {
        if (weak)
          weak->OnTimer(serial);
      },
      cr_base::TimeDelta::FromMilliseconds(std::max(timer.elapse_ms, kMinTimerMs)));
}

void CPaintManagerUI::OnTimer(uint64_t serial) {
  auto it = std::find_if(timers_.begin(), timers_.end(),
                         [serial](const TimerInfo& t) { return t.serial == serial; });
  if (it == timers_.end())
    return;  // killed or set again since
  // A copy, because the handler may kill timers and erase this entry.
  const TimerInfo timer = *it;
  // Reposted before the event, so the timer keeps running unless the handler kills it, which
  // leaves the new task finding no serial.
  PostTimer(timer);
  DepthGuard guard(this);
  SendEvent(timer.control, UIEVENT_TIMER, last_mouse_, timer.id, 0);
}

bool CPaintManagerUI::KillTimer(CControlUI* control, UINT id) {
  auto it = std::find_if(timers_.begin(), timers_.end(), [control, id](const TimerInfo& t) {
    return t.control == control && t.id == id;
  });
  if (it == timers_.end())
    return false;
  timers_.erase(it);
  return true;
}

void CPaintManagerUI::KillTimer(CControlUI* control) {
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                               [control](const TimerInfo& t) { return t.control == control; }),
                timers_.end());
}

void CPaintManagerUI::RemoveAllTimers() {
  timers_.clear();
}

bool CPaintManagerUI::HasTimer(const CControlUI* control, UINT id, UINT* elapse_ms) const {
  auto it = std::find_if(timers_.begin(), timers_.end(), [control, id](const TimerInfo& t) {
    return t.control == control && t.id == id;
  });
  if (it == timers_.end())
    return false;
  if (elapse_ms)
    *elapse_ms = it->elapse_ms;
  return true;
}

// ---- lookup and option groups ----

CControlUI* CPaintManagerUI::FindControl(const std::wstring& name) const {
  return root_ ? FindSubControlByName(root_.get(), name) : nullptr;
}

CControlUI* CPaintManagerUI::FindControl(POINT pt) const {
  // Overlays are searched newest first, ahead of the tree.
  for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it) {
    if (CControlUI* found = FindSubControlByPoint(it->control, pt))
      return found;
  }
  return root_ ? FindSubControlByPoint(root_.get(), pt) : nullptr;
}

CControlUI* CPaintManagerUI::FindSubControlByPoint(CControlUI* parent, POINT pt) const {
  if (!parent)
    return nullptr;
  // The callback takes the first control the search offers; the point and the flags decide which
  // controls are offered.
  return parent->FindControl([](CControlUI* c, void*) -> CControlUI* { return c; }, &pt,
                             UIFIND_VISIBLE | UIFIND_HITTEST | UIFIND_TOP_FIRST);
}

CControlUI* CPaintManagerUI::FindSubControlByName(CControlUI* parent,
                                                  const std::wstring& name) const {
  // An empty name finds nothing.
  if (!parent || name.empty())
    return nullptr;
  return parent->FindControl(
      [](CControlUI* c, void* data) -> CControlUI* {
        return c->GetName() == *static_cast<const std::wstring*>(data) ? c : nullptr;
      },
      const_cast<std::wstring*>(&name), UIFIND_ALL | UIFIND_ME_FIRST);
}

CControlUI* CPaintManagerUI::FindSubControlByClass(CControlUI* parent,
                                                   const std::wstring& class_name,
                                                   int index) const {
  if (!parent)
    return nullptr;
  struct Query {
    const std::wstring* class_name;
    int remaining;
  } query{&class_name, index};
  return parent->FindControl(
      [](CControlUI* c, void* data) -> CControlUI* {
        Query* q = static_cast<Query*>(data);
        if (*q->class_name != c->GetClass())
          return nullptr;
        // Counts matches in search order: index 0 returns the first match, index 2 the third. A
        // negative index matches none.
        return q->remaining-- == 0 ? c : nullptr;
      },
      &query, UIFIND_ALL | UIFIND_ME_FIRST);
}

bool CPaintManagerUI::AddOptionGroup(const std::wstring& group, CControlUI* control) {
  if (group.empty() || !control)
    return false;
  // operator[] makes an empty slot for a new group, which gets a fresh array.
  std::unique_ptr<CStdPtrArray>& members = option_groups_[group];
  if (!members)
    members = std::make_unique<CStdPtrArray>();
  // A control already in the group is refused with false.
  if (members->Find(control) >= 0)
    return false;
  members->Add(control);
  return true;
}

CStdPtrArray* CPaintManagerUI::GetOptionGroup(const std::wstring& group) {
  auto it = option_groups_.find(group);
  // An empty group is reported as null, the same as a missing one.
  if (it == option_groups_.end() || it->second->IsEmpty())
    return nullptr;
  return it->second.get();
}

void CPaintManagerUI::RemoveOptionGroup(const std::wstring& group, CControlUI* control) {
  auto it = option_groups_.find(group);
  if (it == option_groups_.end())
    return;
  const int index = it->second->Find(control);
  if (index >= 0)
    it->second->Remove(index);
  // The group disappears with its last member.
  if (it->second->IsEmpty())
    option_groups_.erase(it);
}

void CPaintManagerUI::RemoveAllOptionGroups() {
  option_groups_.clear();
}

// ---- window attributes ----

void CPaintManagerUI::SetMinInfo(int cx, int cy) {
  // Negative sizes are clamped to 0.
  min_info_ = SIZE{std::max(0, cx), std::max(0, cy)};
}

void CPaintManagerUI::SetMaxInfo(int cx, int cy) {
  max_info_ = SIZE{std::max(0, cx), std::max(0, cy)};
}

void CPaintManagerUI::SetCaptionRect(const RECT& rc) {
  caption_rect_ = rc;
}

void CPaintManagerUI::SetSizeBox(const RECT& rc) {
  size_box_ = rc;
}

void CPaintManagerUI::SetRoundCorner(int cx, int cy) {
  round_corner_ = SIZE{cx, cy};
  Invalidate();
}

void CPaintManagerUI::SetLayered(bool layered) {
  layered_ = layered;
  if (CWindowWnd* window = CWindowWnd::FromHandle(hwnd_))
    window->SetLayered(layered);
  Invalidate();
}

// ---- DPI, fonts, images, styles ----

void CPaintManagerUI::SetDPI(int dpi) {
  const int old_scale = dpi_->GetScale();
  dpi_->SetScale(dpi);
  const int new_scale = dpi_->GetScale();
  // Assets are reset even when the scale did not change.
  ResetDPIAssets();
  if (old_scale == new_scale)
    return;
  // The window keeps its size in layout units.
  if (CWindowWnd* window = CWindowWnd::FromHandle(hwnd_)) {
    RECT rc;
    if (window->GetClientRect(&rc)) {
      // Scales the client by new/old in 64 bits to avoid overflow: 400 wide at scale 100 becomes
      // 600 at 150.
      window->ResizeClient(static_cast<int>((rc.right - rc.left) * int64_t{new_scale} / old_scale),
                           static_cast<int>((rc.bottom - rc.top) * int64_t{new_scale} / old_scale));
    }
  }
}

void CPaintManagerUI::ResetDPIAssets() {
  const int scale = dpi_->GetScale();
  for (auto& [id, font] : fonts_)
    font->UpdateForScale(scale);
  if (default_font_)
    default_font_->UpdateForScale(scale);
  // SVG images are dropped and the cached draw infos cleared, so both are built again at the new
  // scale on their next request.
  images_->DropSvgImages();
  draw_infos_.clear();
  NeedUpdate();
  Invalidate();
}

TFontInfo* CPaintManagerUI::AddFont(int id, const std::wstring& face, int size, bool bold,
                                    bool underline, bool italic, bool make_default) {
  auto font = std::make_unique<TFontInfo>(face, size, bold, underline, italic);
  font->UpdateForScale(dpi_->GetScale());
  if (make_default) {
    // The default font is a separate copy, so later changes to the font registered under id do not
    // reach it.
    default_font_ = std::make_unique<TFontInfo>(*font);
    default_font_->UpdateForScale(dpi_->GetScale());
  }
  TFontInfo* result = font.get();
  // Reusing an id replaces the font and destroys the earlier TFontInfo.
  fonts_[id] = std::move(font);
  NeedUpdate();
  return result;
}

TFontInfo* CPaintManagerUI::GetFontInfo(int id) {
  auto it = fonts_.find(id);
  if (it == fonts_.end())
    return GetDefaultFontInfo();
  it->second->UpdateForScale(dpi_->GetScale());
  return it->second.get();
}

TFontInfo* CPaintManagerUI::GetDefaultFontInfo() {
  // The default font is created on first use.
  if (!default_font_)
    default_font_ = std::make_unique<TFontInfo>();
  default_font_->UpdateForScale(dpi_->GetScale());
  return default_font_.get();
}

void CPaintManagerUI::SetDefaultFont(const std::wstring& face, int size, bool bold,
                                     bool underline, bool italic) {
  default_font_ = std::make_unique<TFontInfo>(face, size, bold, underline, italic);
  default_font_->UpdateForScale(dpi_->GetScale());
  NeedUpdate();
}

void CPaintManagerUI::RemoveAllFonts() {
  fonts_.clear();
  NeedUpdate();
}

const TImageInfo* CPaintManagerUI::GetImageEx(const std::wstring& name,
                                              const std::wstring& /*type*/, DWORD mask,
                                              bool /*hsl*/, HINSTANCE /*instance*/) {
  if (name.empty())
    return nullptr;
  return images_->GetImage(name, mask);
}

const TImageInfo* CPaintManagerUI::GetSvgImage(const std::wstring& name, int width, int height,
                                               int scale_percent, DWORD mask,
                                               HINSTANCE /*instance*/) {
  if (name.empty())
    return nullptr;
  return images_->GetSvgImage(name, width, height, scale_percent, mask);
}

TDrawInfo* CPaintManagerUI::GetDrawInfo(const std::wstring& image_text,
                                        const std::wstring& modify) {
  std::wstring key = image_text;
  // The separator keeps pairs apart: ("ab","c") and ("a","bc") give different keys.
  key += L'\x1';
  key += modify;
  std::unique_ptr<TDrawInfo>& info = draw_infos_[key];
  if (!info) {
    info = std::make_unique<TDrawInfo>();
    // Parsed once per key and then served from the cache until RemoveAllImages or a DPI reset
    // clears it.
    info->Parse(image_text, modify, this);
  }
  return info.get();
}

void CPaintManagerUI::RemoveAllImages() {
  images_->Clear();
  draw_infos_.clear();
  Invalidate();
}

void CPaintManagerUI::AddStyle(const std::wstring& name, const std::wstring& attribute_list) {
  styles_[name] = attribute_list;
}

std::wstring CPaintManagerUI::GetStyle(const std::wstring& name) const {
  auto it = styles_.find(name);
  // A missing style reads as an empty string, the same as an empty one.
  return it == styles_.end() ? std::wstring() : it->second;
}

void CPaintManagerUI::RemoveAllStyles() {
  styles_.clear();
}

void CPaintManagerUI::AddDefaultAttributeList(const std::wstring& element,
                                              const std::wstring& list) {
  default_attributes_[element] = list;
}

std::wstring CPaintManagerUI::GetDefaultAttributeList(const std::wstring& element) const {
  auto it = default_attributes_.find(element);
  // A missing element likewise reads as an empty list.
  return it == default_attributes_.end() ? std::wstring() : it->second;
}

void CPaintManagerUI::RemoveAllDefaultAttributeList() {
  default_attributes_.clear();
}
