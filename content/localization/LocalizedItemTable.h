#pragma once
// One locale's items by id, kept in the order they were added (lookups by kind list ids in that order).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class LocalizedItem;

class LocalizedItemTable {
public:
    using Entry = std::pair<std::string, std::shared_ptr<LocalizedItem>>;
    using const_iterator = std::vector<Entry>::const_iterator;

    bool Contains(std::string_view id) const { return index_.find(id) != index_.end(); }
    // The item of that id, null when missing.
    std::shared_ptr<LocalizedItem> Find(std::string_view id) const;
    template <typename T>
    std::shared_ptr<T> FindAs(std::string_view id) const {
        return std::dynamic_pointer_cast<T>(Find(id));
    }
    // False, with the table unchanged, when the id is taken or the item is null.
    bool TryAdd(std::string id, std::shared_ptr<LocalizedItem> item);
    bool Remove(std::string_view id);
    void Reserve(std::size_t n);
    void Clear();

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
};
