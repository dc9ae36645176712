#ifndef PLATFORM_UI_DELEGATE_H_
#define PLATFORM_UI_DELEGATE_H_

#include <memory>
#include <vector>

// Delegates and event sources: how a control reports its destruction, its
// events and its notifications to whoever subscribed.

// A callable identified by two pointers (an object and a function). Two
// delegates are the same subscription when both pointers match, so a copy
// removes what its original added.
class CDelegateBase {
 public:
  CDelegateBase(void* object, void* fn) : object_(object), fn_(fn) {}
  CDelegateBase(const CDelegateBase& other) = default;
  CDelegateBase& operator=(const CDelegateBase& other) = default;
  virtual ~CDelegateBase() = default;

  bool Equals(const CDelegateBase& other) const {
    return object_ == other.object_ && fn_ == other.fn_;
  }
  bool operator()(void* param) { return Invoke(param); }
  virtual CDelegateBase* Copy() const = 0;

 protected:
  void* GetFn() const { return fn_; }
  void* GetObject() const { return object_; }
  virtual bool Invoke(void* param) = 0;

 private:
  void* object_;
  void* fn_;
};

// A delegate calling a plain function.
class CDelegateStatic : public CDelegateBase {
 public:
  using Fn = bool (*)(void*);
  explicit CDelegateStatic(Fn fn)
      : CDelegateBase(nullptr, reinterpret_cast<void*>(fn)) {}
  CDelegateBase* Copy() const override { return new CDelegateStatic(*this); }

 protected:
  bool Invoke(void* param) override {
    return reinterpret_cast<Fn>(GetFn())(param);
  }
};

// A delegate calling a member function `bool (T::*)(void*)` of an object.
template <class T>
class CDelegate : public CDelegateBase {
 public:
  using Fn = bool (T::*)(void*);
  CDelegate(T* object, Fn fn) : CDelegateBase(object, nullptr), fn_(fn) {}
  CDelegateBase* Copy() const override { return new CDelegate(*this); }

 protected:
  bool Invoke(void* param) override {
    return (static_cast<T*>(GetObject())->*fn_)(param);
  }

 private:
  Fn fn_;
};

template <class T>
CDelegate<T> MakeDelegate(T* object, bool (T::*fn)(void*)) {
  return CDelegate<T>(object, fn);
}
inline CDelegateStatic MakeDelegate(bool (*fn)(void*)) {
  return CDelegateStatic(fn);
}

// An ordered list of delegates. Adding stores a copy; removing drops the
// first stored copy that Equals the given delegate. Calling runs them in
// order and stops at the first one that answers false. A delegate may add or
// remove delegates (itself included) while it runs: removed ones are not
// called any more, added ones wait for the next call.
class CEventSource {
 public:
  CEventSource();
  ~CEventSource();
  CEventSource(const CEventSource&) = delete;
  CEventSource& operator=(const CEventSource&) = delete;

  explicit operator bool() const;
  void operator+=(const CDelegateBase& d);
  void operator+=(bool (*fn)(void*));
  void operator-=(const CDelegateBase& d);
  void operator-=(bool (*fn)(void*));
  bool operator()(void* param);

 private:
  struct Entry;
  // Shared with a running call, which keeps each entry alive when it is
  // removed (or the source destroyed) by a delegate.
  std::vector<std::shared_ptr<Entry>> delegates_;
};

#endif  // PLATFORM_UI_DELEGATE_H_
