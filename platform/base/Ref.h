#pragma once
// Weak handle to an engine object: tests false once the object is destroyed.
#include <memory>
#include <type_traits>

#include "Object.h"

namespace engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: like a null reference
    Ref(T* obj) {            // NOLINT: implicit from a live pointer
        if (obj) {
            anchor_ = static_cast<const Object*>(obj)->Anchor();
            ptr_ = obj;
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.Get()) {}  // NOLINT

    T* Get() const { return anchor_ && anchor_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        anchor_.reset();
        ptr_ = nullptr;
    }

    template <typename U>
    bool operator==(const Ref<U>& o) const { return static_cast<const void*>(Get()) == static_cast<const void*>(o.Get()); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    std::shared_ptr<ObjectAnchor> anchor_;
    T* ptr_ = nullptr;
};

}  // namespace engine
