#pragma once

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dotori {

// A map that enumerates its entries in the order they were added. The catalogs are walked in
// that order (drop rolls, the shop list, the inventory grid), so it is part of the game's rules.
// Entries live in their own nodes: a reference to a value stays valid while other entries are
// added or removed, until its own entry is removed. A hash index finds a key's position, so a
// save with tens of thousands of entries loads in time linear in its size.
template <class Key, class Value>
class OrderedMap {
 public:
  using key_type = Key;
  using mapped_type = Value;
  using value_type = std::pair<const Key, Value>;

  template <bool Const>
  class Iterator {
    using Entry = std::pair<const Key, Value>;
    using Inner = std::conditional_t<Const, typename std::vector<std::unique_ptr<Entry>>::const_iterator,
                                     typename std::vector<std::unique_ptr<Entry>>::iterator>;

   public:
    using difference_type = std::ptrdiff_t;
    using value_type = Entry;
    using reference = std::conditional_t<Const, const Entry&, Entry&>;
    using pointer = std::conditional_t<Const, const Entry*, Entry*>;

    Iterator() = default;
    explicit Iterator(Inner it) : it_(it) {}
    reference operator*() const { return **it_; }
    pointer operator->() const { return it_->get(); }
    Iterator& operator++() {
      ++it_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++it_;
      return old;
    }
    bool operator==(const Iterator& other) const { return it_ == other.it_; }

   private:
    Inner it_{};
  };
  using iterator = Iterator<false>;
  using const_iterator = Iterator<true>;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<std::pair<Key, Value>> entries) {
    for (const auto& [key, value] : entries) Add(key, value);
  }
  OrderedMap(const OrderedMap& other) { CopyFrom(other); }
  OrderedMap& operator=(const OrderedMap& other) {
    if (this != &other) {
      OrderedMap copy(other);
      *this = std::move(copy);
    }
    return *this;
  }
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(OrderedMap&&) noexcept = default;
  ~OrderedMap() = default;

  // Adds a new entry at the end. A key that is already present is a programming error of the
  // caller (a catalog listing a code twice): the game stops with a message naming the key.
  Value& Add(const Key& key, Value value) {
    if (IndexOf(key) != kNone) Fail("key added twice", key);
    index_.emplace(key, keys_.size());
    keys_.push_back(key);
    nodes_.push_back(std::make_unique<value_type>(key, std::move(value)));
    return nodes_.back()->second;
  }

  // Stores `value` under `key`: replaces the value in place (the entry keeps its position) or
  // adds a new entry at the end.
  Value& Set(const Key& key, Value value) {
    const std::size_t index = IndexOf(key);
    if (index == kNone) return Add(key, std::move(value));
    nodes_[index]->second = std::move(value);
    return nodes_[index]->second;
  }

  // The value under `key`. Looking up a key that is not present is a programming error: the game
  // stops with a message naming the key.
  Value& at(const Key& key) { return nodes_[IndexOrFail(key)]->second; }
  const Value& at(const Key& key) const { return nodes_[IndexOrFail(key)]->second; }

  // The value under `key`, or nullptr when absent.
  Value* Find(const Key& key) {
    const std::size_t index = IndexOf(key);
    return index == kNone ? nullptr : &nodes_[index]->second;
  }
  const Value* Find(const Key& key) const {
    const std::size_t index = IndexOf(key);
    return index == kNone ? nullptr : &nodes_[index]->second;
  }

  bool ContainsKey(const Key& key) const { return IndexOf(key) != kNone; }

  // Removes the entry; the others keep their order. Returns whether there was one.
  bool Remove(const Key& key) {
    const std::size_t index = IndexOf(key);
    if (index == kNone) return false;
    const auto offset = static_cast<std::ptrdiff_t>(index);
    index_.erase(key);
    keys_.erase(keys_.begin() + offset);
    nodes_.erase(nodes_.begin() + offset);
    for (std::size_t i = index; i < keys_.size(); ++i) index_[keys_[i]] = i;
    return true;
  }

  void clear() {
    index_.clear();
    keys_.clear();
    nodes_.clear();
  }

  std::size_t size() const { return nodes_.size(); }
  bool empty() const { return nodes_.empty(); }
  // The keys in enumeration order.
  const std::vector<Key>& Keys() const { return keys_; }

  iterator begin() { return iterator(nodes_.begin()); }
  iterator end() { return iterator(nodes_.end()); }
  const_iterator begin() const { return const_iterator(nodes_.begin()); }
  const_iterator end() const { return const_iterator(nodes_.end()); }

  // Same entries with equal values in the same order.
  friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
    if (a.keys_ != b.keys_) return false;
    for (std::size_t i = 0; i < a.nodes_.size(); ++i) {
      if (!(a.nodes_[i]->second == b.nodes_[i]->second)) return false;
    }
    return true;
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  std::size_t IndexOf(const Key& key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? kNone : found->second;
  }

  std::size_t IndexOrFail(const Key& key) const {
    const std::size_t index = IndexOf(key);
    if (index == kNone) Fail("no entry for key", key);
    return index;
  }

  void CopyFrom(const OrderedMap& other) {
    keys_ = other.keys_;
    index_ = other.index_;
    nodes_.reserve(other.nodes_.size());
    for (const auto& node : other.nodes_) nodes_.push_back(std::make_unique<value_type>(*node));
  }

  [[noreturn]] static void Fail(const char* what, const Key& key) {
    std::string text;
    if constexpr (std::is_integral_v<Key>) {
      text = std::to_string(key);
    } else if constexpr (std::is_convertible_v<const Key&, std::string>) {
      text = std::string(key);
    } else {
      text = "?";
    }
    std::fprintf(stderr, "OrderedMap: %s: %s\n", what, text.c_str());
    std::fflush(stderr);
    std::abort();
  }

  std::vector<Key> keys_;
  std::vector<std::unique_ptr<value_type>> nodes_;
  std::unordered_map<Key, std::size_t> index_;  // key -> its position in keys_ and nodes_
};

}  // namespace dotori
