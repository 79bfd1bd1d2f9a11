#pragma once
// What toolkit components describe beyond the serial codec's own kinds: references to other scene objects
// and components, given as paths relative to the component's own object ("." itself, ".." its parent, "a/b"
// below it) and resolved on first use, and four-float regions.
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/ui/layout/UIMath.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"

namespace engine::ui {

QM_ENUM_NAMES(Pivot, {Pivot::TopLeft, "TopLeft"}, {Pivot::Top, "Top"}, {Pivot::TopRight, "TopRight"},
              {Pivot::Left, "Left"}, {Pivot::Center, "Center"}, {Pivot::Right, "Right"},
              {Pivot::BottomLeft, "BottomLeft"}, {Pivot::Bottom, "Bottom"}, {Pivot::BottomRight, "BottomRight"});

// The object at `path` from `from`; null for an empty path or a name that is not there.
Transform* ResolvePath(const Transform* from, std::string_view path);
// The path that leads from `from` to `to` ("" when they share no root).
std::string RelativePath(const Transform* from, const Transform* to);

// A reference to another scene object or component, kept weakly, given in templates as a path.
template <typename T>
class ObjectRef {
public:
    ObjectRef() = default;
    T* Get(const Component* owner) const {
        if (T* t = ref_.Get()) return t;
        if (path_.empty() || resolved_ || !owner || !owner->gameObject()) return nullptr;
        resolved_ = true;  // a target destroyed later is not replaced by a namesake
        Transform* at = ResolvePath(owner->transform(), path_);
        ref_ = at ? Pick(at) : nullptr;
        at_ = ref_.Get() ? at : nullptr;
        return ref_.Get();
    }
    void Set(T* value) {
        ref_ = value;
        at_ = value ? TransformOf(value) : nullptr;
        path_.clear();
        resolved_ = value != nullptr;
    }
    const std::string& path() const { return path_; }
    // Lets a reference whose target has gone look its path up again.
    void Refresh() {
        if (!ref_.Get() && !path_.empty()) resolved_ = false;
    }
    void SetPath(std::string path) {
        path_ = std::move(path);
        ref_.Reset();
        at_.Reset();
        resolved_ = false;
    }
    // In a component's description a reference is its path, relative to the component's object; it is
    // looked up on first use. Written while a component is copied, it is the path to its current target.
    static void Describe(Schema<ObjectRef>& s) {
        s.Custom(
            [](const ObjectRef& r) { return nlohmann::ordered_json(r.PathFrom(engine::detail::WritingComponent())); },
            [](ObjectRef& r, const nlohmann::ordered_json& j) {
                if (!j.is_string())
                    serial::detail::Fail(std::string("Expected the path of an object, got ") + j.type_name() + ".");
                r.SetPath(j.get<std::string>());
            });
    }
    // The path to write for this reference as seen from `owner`.
    std::string PathFrom(const Component* owner) const {
        const Transform* at = ref_.Get() ? at_.Get() : nullptr;
        if (!at || !owner || !owner->gameObject()) return path_;
        return RelativePath(owner->transform(), at);
    }

private:
    static T* Pick(Transform* at) {
        if constexpr (std::is_same_v<T, Transform>)
            return at;
        else if constexpr (std::is_same_v<T, GameObject>)
            return at->gameObject();
        else
            return at->gameObject()->template GetComponent<T>();
    }
    static Transform* TransformOf(const T* t) { return t->transform(); }
    mutable Ref<T> ref_;
    mutable Ref<Transform> at_;  // the target's object, kept so that writing needs no complete T
    std::string path_;
    mutable bool resolved_ = false;
};

}  // namespace engine::ui

template <>
struct engine::serial::Describer<engine::ui::Vector4> {
    static void Describe(Schema<engine::ui::Vector4>& s) {
        using engine::ui::Vector4;
        s.ReadsArrays(4)
            .Field("x", &Vector4::x)
            .Field("y", &Vector4::y)
            .Field("z", &Vector4::z)
            .Field("w", &Vector4::w);
    }
};
