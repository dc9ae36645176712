#ifndef PLATFORM_BASE_LAZY_INSTANCE_H_
#define PLATFORM_BASE_LAZY_INSTANCE_H_

#include <atomic>
#include <cstdint>
#include <new>

#include "platform/base/thread_restrictions.h"

namespace cr_base {

namespace internal {

// The state word of a create-once object: 0 none, 1 being created, otherwise
// the object's address.
constexpr int kLazyInstanceStateCreating = 1;

// True when the caller won the right to create the object and must then call
// CompleteLazyInstance; false once another thread has created it (waits while
// that thread is still creating).
bool NeedsLazyInstance(std::atomic<intptr_t>* state);

// Publishes `new_instance`. When `dtor` is not null it is registered with the
// AtExitManager and called with `lazy_instance` at exit.
void CompleteLazyInstance(std::atomic<intptr_t>* state,
                          intptr_t new_instance,
                          void* lazy_instance,
                          void (*dtor)(void*));

// Yields until the state is no longer "being created".
void WaitForInstance(std::atomic<intptr_t>* state);

// The object behind `state`, made with `create` by the first caller.
template <class CreateFunc>
intptr_t GetOrCreateLazyInstance(std::atomic<intptr_t>* state,
                                 CreateFunc create,
                                 void* lazy_instance,
                                 void (*dtor)(void*)) {
  intptr_t value = state->load(std::memory_order_acquire);
  if (value != 0 && value != kLazyInstanceStateCreating)
    return value;
  if (NeedsLazyInstance(state)) {
    value = reinterpret_cast<intptr_t>(create());
    CompleteLazyInstance(state, value, lazy_instance, dtor);
    return value;
  }
  return state->load(std::memory_order_acquire);
}

}  // namespace internal

template <class T>
struct DefaultLazyInstanceTraits {
  static constexpr bool kRegisterOnExit = true;
  static T* New(void* storage) { return new (storage) T(); }
  static void Delete(T* instance) { instance->~T(); }
};

template <class T>
struct LeakyLazyInstanceTraits {
  static constexpr bool kRegisterOnExit = false;
  static T* New(void* storage) { return new (storage) T(); }
  static void Delete(T*) {}
};

// A create-once object in static storage:
//   constinit cr_base::LazyInstance<Foo> g_foo;  ...  g_foo.Get().Bar();
// The first Get creates it, thread-safely. Unless leaky, it is destroyed by
// the AtExitManager, which also resets it so a later Get makes a fresh one.
template <class T, class Traits = DefaultLazyInstanceTraits<T>>
class LazyInstance {
 public:
  using Leaky = LazyInstance<T, LeakyLazyInstanceTraits<T>>;

  constexpr LazyInstance() = default;
  LazyInstance(const LazyInstance&) = delete;
  LazyInstance& operator=(const LazyInstance&) = delete;

  T& Get() { return *Pointer(); }

  T* Pointer() {
    if constexpr (Traits::kRegisterOnExit)
      ThreadRestrictions::AssertSingletonAllowed();
    return reinterpret_cast<T*>(internal::GetOrCreateLazyInstance(
        &state_, [this] { return Traits::New(storage_); }, this,
        Traits::kRegisterOnExit ? &OnExit : nullptr));
  }

  bool IsCreated() const {
    intptr_t value = state_.load(std::memory_order_acquire);
    return value != 0 && value != internal::kLazyInstanceStateCreating;
  }

 private:
  static void OnExit(void* lazy_instance) {
    auto* self = static_cast<LazyInstance*>(lazy_instance);
    Traits::Delete(reinterpret_cast<T*>(self->state_.load(std::memory_order_acquire)));
    self->state_.store(0, std::memory_order_release);
  }

  std::atomic<intptr_t> state_{0};
  alignas(T) unsigned char storage_[sizeof(T)] = {};
};

template <class T>
struct DefaultSingletonTraits {
  static constexpr bool kRegisterAtExit = true;
  static T* New() { return new T(); }
  static void Delete(T* instance) { delete instance; }
};

template <class T>
struct LeakySingletonTraits {
  static constexpr bool kRegisterAtExit = false;
  static T* New() { return new T(); }
  static void Delete(T* instance) { delete instance; }
};

// The one T of the process, made on the heap on first use with the same rules
// as LazyInstance. T may keep its constructor private and befriend
// DefaultSingletonTraits<T>.
template <class T, class Traits = DefaultSingletonTraits<T>>
class Singleton {
 public:
  static T* get() {
    if constexpr (Traits::kRegisterAtExit)
      ThreadRestrictions::AssertSingletonAllowed();
    return reinterpret_cast<T*>(internal::GetOrCreateLazyInstance(
        &state_, [] { return Traits::New(); }, nullptr,
        Traits::kRegisterAtExit ? &OnExit : nullptr));
  }

 private:
  static void OnExit(void*) {
    Traits::Delete(reinterpret_cast<T*>(state_.load(std::memory_order_acquire)));
    state_.store(0, std::memory_order_release);
  }

  static inline std::atomic<intptr_t> state_{0};
};

}  // namespace cr_base

#endif  // PLATFORM_BASE_LAZY_INSTANCE_H_
