#pragma once
// A dictionary that keeps insertion order (what the saved form and the tree walks rely on) with hashed
// lookup once it grows past a few entries. Iterators are invalidated by insertion and erasure, like a
// vector's; do not change a key through an iterator.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
template <class K>
struct OrderedMapHash : std::hash<K> {};
template <>
struct OrderedMapHash<std::string> {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
template <class K>
struct OrderedMapEq : std::equal_to<K> {};
template <>
struct OrderedMapEq<std::string> : std::equal_to<> {};
}  // namespace detail

template <class K, class V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using size_type = std::size_t;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> items) {
        for (const auto& item : items) insert_or_assign(item.first, item.second);
    }

    size_type size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const_iterator cbegin() const { return entries_.begin(); }
    const_iterator cend() const { return entries_.end(); }
    void reserve(size_type n) { entries_.reserve(n); }

    template <class Q>
    iterator find(const Q& key) {
        const std::size_t i = IndexOf(key);
        return i == npos ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(i);
    }
    template <class Q>
    const_iterator find(const Q& key) const {
        const std::size_t i = IndexOf(key);
        return i == npos ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(i);
    }
    template <class Q>
    bool contains(const Q& key) const { return IndexOf(key) != npos; }
    template <class Q>
    size_type count(const Q& key) const { return contains(key) ? 1 : 0; }

    // Pointer to the value, or null when the key is absent.
    template <class Q>
    V* Find(const Q& key) {
        const std::size_t i = IndexOf(key);
        return i == npos ? nullptr : &entries_[i].second;
    }
    template <class Q>
    const V* Find(const Q& key) const {
        const std::size_t i = IndexOf(key);
        return i == npos ? nullptr : &entries_[i].second;
    }

    template <class Q>
    V& at(const Q& key) {
        if (V* v = Find(key)) return *v;
        throw std::out_of_range("OrderedMap::at: key not present");
    }
    template <class Q>
    const V& at(const Q& key) const {
        if (const V* v = Find(key)) return *v;
        throw std::out_of_range("OrderedMap::at: key not present");
    }

    V& operator[](const K& key) { return try_emplace(key).first->second; }
    V& operator[](K&& key) { return try_emplace(std::move(key)).first->second; }

    // Adds (key, V(args...)) when the key is absent; the bool tells whether it was added.
    template <class KK, class... Args>
    std::pair<iterator, bool> try_emplace(KK&& key, Args&&... args) {
        const std::size_t i = IndexOf(key);
        if (i != npos) return {entries_.begin() + static_cast<std::ptrdiff_t>(i), false};
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::forward<KK>(key)),
                              std::forward_as_tuple(std::forward<Args>(args)...));
        Indexed(entries_.size() - 1);
        return {entries_.end() - 1, true};
    }
    std::pair<iterator, bool> insert(value_type item) {
        const std::size_t i = IndexOf(item.first);
        if (i != npos) return {entries_.begin() + static_cast<std::ptrdiff_t>(i), false};
        entries_.push_back(std::move(item));
        Indexed(entries_.size() - 1);
        return {entries_.end() - 1, true};
    }
    template <class KK, class M>
    std::pair<iterator, bool> insert_or_assign(KK&& key, M&& value) {
        const std::size_t i = IndexOf(key);
        if (i != npos) {
            entries_[i].second = std::forward<M>(value);
            return {entries_.begin() + static_cast<std::ptrdiff_t>(i), false};
        }
        entries_.emplace_back(std::forward<KK>(key), std::forward<M>(value));
        Indexed(entries_.size() - 1);
        return {entries_.end() - 1, true};
    }

    template <class Q>
        requires(!std::is_convertible_v<const Q&, const_iterator>)
    size_type erase(const Q& key) {
        const std::size_t i = IndexOf(key);
        if (i == npos) return 0;
        EraseAt(i);
        return 1;
    }
    iterator erase(const_iterator it) {
        const std::size_t i = static_cast<std::size_t>(it - entries_.cbegin());
        EraseAt(i);
        return entries_.begin() + static_cast<std::ptrdiff_t>(i);
    }
    void clear() {
        entries_.clear();
        index_.clear();
    }

    // Same entries in the same order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    // Up to this many entries a linear scan beats hashing; the index is built when the map grows past it.
    static constexpr std::size_t kLinearLimit = 8;

    template <class Q>
    std::size_t IndexOf(const Q& key) const {
        if (index_.empty()) {
            for (std::size_t i = 0; i < entries_.size(); ++i)
                if (entries_[i].first == key) return i;
            return npos;
        }
        auto it = index_.find(key);
        return it == index_.end() ? npos : it->second;
    }
    void Indexed(std::size_t pos) {
        if (!index_.empty()) {
            index_.emplace(entries_[pos].first, pos);
        } else if (entries_.size() > kLinearLimit) {
            index_.reserve(entries_.size() * 2);
            for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
        }
    }
    void EraseAt(std::size_t i) {
        if (!index_.empty()) {
            index_.erase(entries_[i].first);
            for (std::size_t j = i + 1; j < entries_.size(); ++j) --index_[entries_[j].first];
        }
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        if (entries_.size() <= kLinearLimit / 2) index_.clear();
    }

    std::vector<value_type> entries_;
    std::unordered_map<K, std::size_t, detail::OrderedMapHash<K>, detail::OrderedMapEq<K>> index_;
};

}  // namespace engine
