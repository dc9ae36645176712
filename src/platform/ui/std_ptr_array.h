#ifndef PLATFORM_UI_STD_PTR_ARRAY_H_
#define PLATFORM_UI_STD_PTR_ARRAY_H_

#include <vector>

// An ordered list of untyped, non-owned pointers (the members of an option
// group, for example).
class CStdPtrArray {
 public:
  CStdPtrArray() = default;

  void Empty() { items_.clear(); }
  void Resize(int size) { items_.resize(size < 0 ? 0 : size, nullptr); }
  bool IsEmpty() const { return items_.empty(); }
  // Index of `item`, -1 when absent.
  int Find(void* item) const {
    for (size_t i = 0; i < items_.size(); ++i) {
      if (items_[i] == item)
        return static_cast<int>(i);
    }
    return -1;
  }
  bool Add(void* item) {
    items_.push_back(item);
    return true;
  }
  bool SetAt(int index, void* item) {
    if (index < 0 || index >= GetSize())
      return false;
    items_[index] = item;
    return true;
  }
  bool InsertAt(int index, void* item) {
    if (index < 0 || index > GetSize())
      return false;
    items_.insert(items_.begin() + index, item);
    return true;
  }
  bool Remove(int index) {
    if (index < 0 || index >= GetSize())
      return false;
    items_.erase(items_.begin() + index);
    return true;
  }
  int GetSize() const { return static_cast<int>(items_.size()); }
  void** GetData() { return items_.data(); }
  // Null for an index out of range.
  void* GetAt(int index) const {
    return index >= 0 && index < GetSize() ? items_[index] : nullptr;
  }
  void* operator[](int index) const { return GetAt(index); }

 private:
  std::vector<void*> items_;
};

#endif  // PLATFORM_UI_STD_PTR_ARRAY_H_
