// A typed view of a window's children: of a list of windows (a window's aControls), those that
// are a T, in order, as T&. The view walks the list itself, not a copy: the list must not change
// while it is walked (walk a copy of the list where a child's work may change it).
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace window {

class TWindow;

template <typename T>
class ChildView {
 public:
  using List = std::vector<std::shared_ptr<TWindow>>;
  using Slot = typename List::const_iterator;

  class iterator {
   public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;

    iterator() = default;
    iterator(Slot first, Slot at, Slot end) : first_(first), at_(at), end_(end) { Forward(); }
    T& operator*() const { return *child_; }
    T* operator->() const { return child_; }
    iterator& operator++() {
      ++at_;
      Forward();
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    // Back to the previous child that is a T (there must be one: as for any list).
    iterator& operator--() {
      do {
        --at_;
      } while (at_ != first_ && !Holds());
      child_ = dynamic_cast<T*>(at_->get());
      return *this;
    }
    iterator operator--(int) {
      iterator before = *this;
      --*this;
      return before;
    }
    bool operator==(const iterator& other) const { return at_ == other.at_; }
    // The child as the list holds it (sharing its ownership).
    std::shared_ptr<T> Shared() const { return std::shared_ptr<T>(*at_, child_); }

   private:
    bool Holds() const { return dynamic_cast<T*>(at_->get()) != nullptr; }
    // Stops at the first child from here on that is a T (an empty slot is none).
    void Forward() {
      for (; at_ != end_; ++at_) {
        if ((child_ = dynamic_cast<T*>(at_->get()))) return;
      }
      child_ = nullptr;
    }
    Slot first_, at_, end_;
    T* child_ = nullptr;
  };
  using reverse_iterator = std::reverse_iterator<iterator>;

  // The children from the one at nFrom (0-based) on; none when nFrom is past the end.
  explicit ChildView(const List& list, size_t nFrom = 0)
      : first_(list.begin() + static_cast<std::ptrdiff_t>(std::min(nFrom, list.size()))),
        end_(list.end()) {}
  iterator begin() const { return iterator(first_, first_, end_); }
  iterator end() const { return iterator(first_, end_, end_); }
  reverse_iterator rbegin() const { return reverse_iterator(end()); }
  reverse_iterator rend() const { return reverse_iterator(begin()); }
  bool empty() const { return begin() == end(); }
  // The first child that is a T; nullptr when none is.
  T* First() const {
    const iterator first = begin();
    return first == end() ? nullptr : &*first;
  }
  // The children that are a T, sharing their ownership.
  std::vector<std::shared_ptr<T>> Shared() const {
    std::vector<std::shared_ptr<T>> out;
    for (iterator it = begin(); it != end(); ++it) out.push_back(it.Shared());
    return out;
  }

 private:
  Slot first_, end_;
};

// The windows of the list that are a T, from the one at nFrom (0-based) on.
template <typename T>
ChildView<T> ChildrenOf(const std::vector<std::shared_ptr<TWindow>>& aList, size_t nFrom = 0) {
  return ChildView<T>(aList, nFrom);
}

// The window at n (0-based) of the list when it is a T; nullptr when it is not, or n is past
// the end.
template <typename T>
T* ChildAt(const std::vector<std::shared_ptr<TWindow>>& aList, size_t n) {
  return n < aList.size() ? dynamic_cast<T*>(aList[n].get()) : nullptr;
}

}  // namespace window
