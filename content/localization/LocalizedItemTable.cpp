/*
 * Stores items in a vector in the order they were added, with a hash index from id to vector
 * position, so every change has to update both.
 */
#include "content/localization/LocalizedItemTable.h"

#include "content/localization/LocalizedItem.h"

std::shared_ptr<LocalizedItem> LocalizedItemTable::Find(std::string_view id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : entries_[it->second].second;
}

bool LocalizedItemTable::TryAdd(std::string id, std::shared_ptr<LocalizedItem> item) {
    if (!item || Contains(id)) return false;
    // The index entry comes first because the next line moves id away; size() is the position the
    // new entry will get.
    index_.emplace(id, entries_.size());
    entries_.emplace_back(std::move(id), std::move(item));
    return true;
}

bool LocalizedItemTable::Remove(std::string_view id) {
    auto it = index_.find(id);
    if (it == index_.end()) return false;
    const std::size_t pos = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
    // Entries behind the gap have moved down by one: removing b from a, b, c changes c from
    // position 2 to 1. This makes removal linear in the table's size.
    for (auto& [key, at] : index_)
        if (at > pos) --at;
    return true;
}

void LocalizedItemTable::Reserve(std::size_t n) {
    entries_.reserve(n);
    index_.reserve(n);
}

void LocalizedItemTable::Clear() {
    entries_.clear();
    index_.clear();
}
