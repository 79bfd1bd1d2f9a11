#pragma once
// A list whose Clone clones every item. Items are shared objects with a Clone() (or plain values, copied).
// The codec treats it as a list; in an any-object slot it is written {"$type": ..., "$values": [...]} under
// its own tag, after RegisterCloneableList<T>() (see the end of this file).
#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/state/ICloneable.h"
#include "platform/serial/Serial.h"

namespace cloneable_detail {

template <class T>
struct IsShared : std::false_type {};
template <class X>
struct IsShared<std::shared_ptr<X>> : std::true_type {};

template <class X>
concept HasEquality = requires(const X& a, const X& b) {
    { a == b } -> std::convertible_to<bool>;
};

// A clone of one item; a clone that is not of the item's type is null.
template <class T>
T CloneItem(const T& item) {
    if constexpr (IsShared<T>::value) {
        using X = typename T::element_type;
        if (!item) return nullptr;
        if constexpr (requires(X& x) { x.Clone(); }) {
            auto c = item->Clone();
            return std::dynamic_pointer_cast<X>(c);
        } else {
            static_assert(sizeof(X) == 0, "cloneable containers hold items with a Clone()");
        }
    } else {
        return item;
    }
}

// The items' own equality: their operator== where they have one, else identity.
template <class T>
bool ItemEquals(const T& a, const T& b) {
    if constexpr (IsShared<T>::value) {
        using X = typename T::element_type;
        if (a == b) return true;
        if (!a || !b) return false;
        if constexpr (HasEquality<X>)
            return *a == *b;
        else
            return false;
    } else {
        return a == b;
    }
}

}  // namespace cloneable_detail

template <class T>
class CloneableList : public std::vector<T>, public ICloneable {
public:
    using Base = std::vector<T>;
    CloneableList() = default;
    CloneableList(std::initializer_list<T> items) : Base(items) {}
    template <class It>
    CloneableList(It first, It last) : Base(first, last) {}
    explicit CloneableList(const Base& items) : Base(items) {}

    std::shared_ptr<ICloneable> Clone() override { return CloneList(); }
    std::shared_ptr<CloneableList> CloneList() const {
        auto out = std::make_shared<CloneableList>();
        out->reserve(this->size());
        for (const auto& item : *this) out->push_back(cloneable_detail::CloneItem(item));
        return out;
    }

    // Same count and every item of this list found in the other (order and repeats ignored).
    bool Equals(const CloneableList* other) const {
        if (other == this) return true;
        if (!other || other->size() != this->size()) return false;
        for (const auto& item : *this) {
            const bool found = std::any_of(other->begin(), other->end(),
                                           [&](const T& o) { return cloneable_detail::ItemEquals(item, o); });
            if (!found) return false;
        }
        return true;
    }
    bool Equals(const CloneableList& other) const { return Equals(&other); }
    // Identity, not content.
    std::size_t GetHashCode() const { return std::hash<const void*>{}(this); }
};

namespace engine::serial::detail {
template <class T>
struct IsVector<CloneableList<T>> : std::true_type {};
}  // namespace engine::serial::detail

template <class T>
std::string CloneableListTag() {
    return "CloneableList`1[[" + engine::serial::TypeName<T>() + "]], Quillmere";
}

// Lets a CloneableList<T> sit in an any-object slot: [[maybe_unused]] static const bool r = RegisterCloneableList<T>();
template <class T>
bool RegisterCloneableList() {
    using L = CloneableList<T>;
    engine::serial::RegisterTypeLazy(typeid(L), &CloneableListTag<T>, engine::serial::ValueOps<L>::Instance());
    return true;
}
