#pragma once
// A dictionary that keeps insertion order (what the saved form and the tree walks rely on) with hashed
// lookup once it grows past a few entries. Iterators are invalidated by insertion and erasure, like a
// vector's; do not change a key through an iterator.
#include <cstddef>
#include <cstdint>
#include <cstring>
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
    // Keys are short names: eight bytes at a time, multiplied and folded (the table mixes the result again).
    std::size_t operator()(std::string_view s) const noexcept {
        std::uint64_t h = 0x243F6A8885A308D3ull ^ s.size();
        std::size_t i = 0;
        for (; i + 8 <= s.size(); i += 8) {
            std::uint64_t chunk;
            std::memcpy(&chunk, s.data() + i, 8);
            h = (h ^ chunk) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        }
        if (i < s.size()) {
            std::uint64_t chunk = 0;
            std::memcpy(&chunk, s.data() + i, s.size() - i);
            h = (h ^ chunk) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        }
        return static_cast<std::size_t>(h);
    }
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
    bool contains(const Q& key) const {
        return IndexOf(key) != npos;
    }
    template <class Q>
    size_type count(const Q& key) const {
        return contains(key) ? 1 : 0;
    }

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
    requires(!std::is_convertible_v<const Q&, const_iterator>) size_type erase(const Q& key) {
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
        slots_.clear();
    }

    // Same entries in the same order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    // Up to this many entries a linear scan beats hashing; the index is built when the map grows past it.
    static constexpr std::size_t kLinearLimit = 8;

    template <class Q>
    std::size_t IndexOf(const Q& key) const {
        if (slots_.empty()) {
            for (std::size_t i = 0; i < entries_.size(); ++i)
                if (entries_[i].first == key) return i;
            return npos;
        }
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t s = SlotOf(key);; s = (s + 1) & mask) {
            const std::uint32_t v = slots_[s];
            if (v == 0) return npos;
            if (entries_[v - 1].first == key) return v - 1;
        }
    }
    template <class Q>
    std::size_t SlotOf(const Q& key) const {
        // Fibonacci hashing spreads the identity hashes of integer keys over the table.
        const std::uint64_t h = static_cast<std::uint64_t>(detail::OrderedMapHash<K>{}(key)) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> 32) & (slots_.size() - 1);
    }
    void Place(std::size_t pos) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t s = SlotOf(entries_[pos].first);
        while (slots_[s] != 0) s = (s + 1) & mask;
        slots_[s] = static_cast<std::uint32_t>(pos + 1);
    }
    void Rehash(std::size_t slots) {
        slots_.assign(slots, 0);
        for (std::size_t i = 0; i < entries_.size(); ++i) Place(i);
    }
    void Indexed(std::size_t pos) {
        if (!slots_.empty()) {
            if (entries_.size() * 2 > slots_.size())
                Rehash(slots_.size() * 2);  // at most half full
            else
                Place(pos);
        } else if (entries_.size() > kLinearLimit) {
            Rehash(std::size_t{32});
        }
    }
    void EraseAt(std::size_t i) {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        if (entries_.size() <= kLinearLimit / 2)
            slots_.clear();
        else if (!slots_.empty())
            Rehash(slots_.size());  // positions after i moved down
    }

    std::vector<value_type> entries_;
    // Open addressing over entry positions (position + 1; 0 is free), a power of two in size; empty while
    // the map is small enough for a linear scan.
    std::vector<std::uint32_t> slots_;
};

}  // namespace engine
