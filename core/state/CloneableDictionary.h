#pragma once
// An insertion-ordered dictionary whose Clone clones every value (keys kept). The codec treats it as a
// dictionary; in an any-object slot it carries its own tag after RegisterCloneableDictionary<K, V>().
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/state/CloneableList.h"

template <class K, class V>
class CloneableDictionary : public engine::OrderedMap<K, V>, public ICloneable {
public:
    using Base = engine::OrderedMap<K, V>;
    CloneableDictionary() = default;
    explicit CloneableDictionary(const Base& other) : Base(other) {}
    explicit CloneableDictionary(std::size_t capacity) { this->reserve(capacity); }

    std::shared_ptr<ICloneable> Clone() override { return CloneDictionary(); }
    std::shared_ptr<CloneableDictionary> CloneDictionary() const {
        auto out = std::make_shared<CloneableDictionary>(this->size());
        for (const auto& [key, value] : *this) out->insert_or_assign(key, cloneable_detail::CloneItem(value));
        return out;
    }

    // Same object; or the same count and every key of this one in the other with an equal value.
    bool Equals(const CloneableDictionary* other) const {
        if (other == this) return true;
        if (!other || other->size() != this->size()) return false;
        for (const auto& [key, value] : *this) {
            const V* theirs = other->Find(key);
            if (!theirs || !cloneable_detail::ItemEquals(value, *theirs)) return false;
        }
        return true;
    }
    bool Equals(const CloneableDictionary& other) const { return Equals(&other); }
    // Another object of any other class is never equal.
    bool Equals(const ICloneable* other) const {
        return Equals(dynamic_cast<const CloneableDictionary*>(other));
    }
    std::size_t GetHashCode() const { return std::hash<const void*>{}(this); }
};

namespace engine::serial::detail {
template <class K, class V>
struct IsOrderedMap<CloneableDictionary<K, V>> : std::true_type {};
}  // namespace engine::serial::detail

template <class K, class V>
std::string CloneableDictionaryTag() {
    return "CloneableDictionary`2[[" + engine::serial::TypeName<K>() + "],[" + engine::serial::TypeName<V>() +
           "]], Quillmere";
}

template <class K, class V>
bool RegisterCloneableDictionary() {
    using D = CloneableDictionary<K, V>;
    engine::serial::RegisterTypeLazy(typeid(D), &CloneableDictionaryTag<K, V>, engine::serial::ValueOps<D>::Instance());
    return true;
}
