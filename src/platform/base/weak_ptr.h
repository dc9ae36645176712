#ifndef PLATFORM_BASE_WEAK_PTR_H_
#define PLATFORM_BASE_WEAK_PTR_H_

#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/base/callback.h"

namespace cr_base {

namespace internal {

// Shared between an owner and its weak pointers. Atomic because a reply may
// test it on another thread than the one that invalidates it; dereferencing
// stays the owner's thread's business.
struct WeakReferenceFlag {
  std::atomic<bool> valid{true};
};

}  // namespace internal

// A pointer that turns null once its owner is gone or invalidated it.
template <class T>
class WeakPtr {
 public:
  WeakPtr() = default;
  WeakPtr(std::nullptr_t) {}  // NOLINT: implicit by design

  // Converts from a weak pointer to a derived class.
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  WeakPtr(const WeakPtr<U>& other)  // NOLINT: implicit by design
      : flag_(other.flag_), ptr_(other.ptr_) {}

  T* get() const { return is_valid() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  bool is_valid() const { return flag_ && flag_->valid.load(std::memory_order_acquire); }

  void reset() {
    flag_.reset();
    ptr_ = nullptr;
  }

 private:
  template <class U>
  friend class WeakPtr;
  template <class U>
  friend class WeakPtrFactory;
  template <class U>
  friend class SupportsWeakPtr;

  WeakPtr(std::shared_ptr<const internal::WeakReferenceFlag> flag, T* ptr)
      : flag_(std::move(flag)), ptr_(ptr) {}

  std::shared_ptr<const internal::WeakReferenceFlag> flag_;
  T* ptr_ = nullptr;
};

// Hands out weak pointers to an object it does not own. Make it the owner's
// last member, so the pointers die before the rest of the owner.
template <class T>
class WeakPtrFactory {
 public:
  explicit WeakPtrFactory(T* ptr) : ptr_(ptr) {}
  ~WeakPtrFactory() { InvalidateWeakPtrs(); }
  WeakPtrFactory(const WeakPtrFactory&) = delete;
  WeakPtrFactory& operator=(const WeakPtrFactory&) = delete;

  WeakPtr<T> GetWeakPtr() {
    if (!flag_)
      flag_ = std::make_shared<internal::WeakReferenceFlag>();
    return WeakPtr<T>(flag_, ptr_);
  }

  // Every pointer handed out so far turns null; later ones are valid again.
  void InvalidateWeakPtrs() {
    if (flag_) {
      flag_->valid.store(false, std::memory_order_release);
      flag_.reset();
    }
  }

  bool HasWeakPtrs() const { return flag_ && flag_.use_count() > 1; }

 private:
  T* ptr_;
  std::shared_ptr<internal::WeakReferenceFlag> flag_;
};

// A base that lets T hand out weak pointers to itself.
template <class T>
class SupportsWeakPtr {
 public:
  SupportsWeakPtr() = default;
  SupportsWeakPtr(const SupportsWeakPtr&) = delete;
  SupportsWeakPtr& operator=(const SupportsWeakPtr&) = delete;

  WeakPtr<T> AsWeakPtr() { return WeakPtr<T>(flag_, static_cast<T*>(this)); }

 protected:
  ~SupportsWeakPtr() { flag_->valid.store(false, std::memory_order_release); }

  // The flag is thread-safe already; kept for callers that move an object
  // between threads.
  void DetachFromThread() {}

 private:
  std::shared_ptr<internal::WeakReferenceFlag> flag_ =
      std::make_shared<internal::WeakReferenceFlag>();
};

// A task that calls `method` on the object behind `weak` with copies of
// `args`, and does nothing once the object is gone.
template <class T, class Method, class... Args>
Closure BindWeak(Method method, WeakPtr<T> weak, Args... args) {
  return [method, weak = std::move(weak), ... args = std::move(args)]() {
    if (T* object = weak.get())
      std::invoke(method, object, args...);
  };
}

}  // namespace cr_base

#endif  // PLATFORM_BASE_WEAK_PTR_H_
