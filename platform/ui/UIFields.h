#pragma once
// Template fields of the toolkit's components. Each component lists its fields once in
// `template <typename V> void Fields(V& v)`; the same list reads them from a template entry and writes them
// back (so that copied objects keep them). References to other objects are paths relative to the
// component's own object ("." itself, ".." its parent, "a/b" below it), resolved on first use.
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "UIMath.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace engine::ui {

// Names of an enumeration's values, in value order from 0; specialised with QM_UI_ENUM_NAMES.
template <typename E>
struct EnumNames;

#define QM_UI_ENUM_NAMES(E, ...)                                                      \
    template <>                                                                       \
    struct EnumNames<E> {                                                             \
        static constexpr const char* names[] = {__VA_ARGS__};                         \
        static constexpr std::size_t count = sizeof(names) / sizeof(names[0]);        \
    }

template <typename E>
const char* EnumName(E value) {
    auto i = static_cast<std::size_t>(value);
    return i < EnumNames<E>::count ? EnumNames<E>::names[i] : "";
}

QM_UI_ENUM_NAMES(Pivot, "TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft", "Bottom", "BottomRight");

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
        return ref_.Get();
    }
    void Set(T* value) {
        ref_ = value;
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
        resolved_ = false;
    }
    // In a component's description a reference is its path, relative to the component's object; it is
    // looked up on first use.
    static void Describe(Schema<ObjectRef>& s) {
        s.Custom([](const ObjectRef& r) { return nlohmann::ordered_json(r.path_); },
                 [](ObjectRef& r, const nlohmann::ordered_json& j) {
                     if (!j.is_string())
                         serial::detail::Fail(std::string("Expected the path of an object, got ") + j.type_name() + ".");
                     r.SetPath(j.get<std::string>());
                 });
    }
    // The path to write for this reference as seen from `owner`.
    std::string PathFrom(const Component* owner) const {
        T* t = ref_.Get();
        if (!t || !owner || !owner->gameObject()) return path_;
        return RelativePath(owner->transform(), TransformOf(t));
    }

private:
    static T* Pick(Transform* at) {
        if constexpr (std::is_same_v<T, Transform>) return at;
        else if constexpr (std::is_same_v<T, GameObject>) return at->gameObject();
        else return at->gameObject()->template GetComponent<T>();
    }
    static const Transform* TransformOf(const T* t) { return t->transform(); }
    mutable Ref<T> ref_;
    std::string path_;
    mutable bool resolved_ = false;
};

// Reads fields from a template entry; the first bad field stops reading with a message.
class FieldReader {
public:
    FieldReader(const nlohmann::json& j, std::string& error) : j_(j), error_(error) {}
    bool ok() const { return ok_; }

    template <typename T>
    FieldReader& operator()(const char* key, T& value) {
        if (!ok_ || !j_.is_object()) return *this;
        auto it = j_.find(key);
        if (it == j_.end() || it->is_null()) return *this;
        if (!Read(*it, value)) Fail(key);
        return *this;
    }

private:
    static bool Read(const nlohmann::json& v, bool& out);
    static bool Read(const nlohmann::json& v, int& out);
    static bool Read(const nlohmann::json& v, float& out);
    static bool Read(const nlohmann::json& v, std::string& out);
    static bool Read(const nlohmann::json& v, Vector2& out);
    static bool Read(const nlohmann::json& v, Vector3& out);
    static bool Read(const nlohmann::json& v, Vector4& out);
    static bool Read(const nlohmann::json& v, Color& out);
    static bool Read(const nlohmann::json& v, std::vector<std::string>& out);
    template <typename E>
        requires std::is_enum_v<E>
    static bool Read(const nlohmann::json& v, E& out) {
        if (v.is_number_integer()) {
            auto i = v.get<long long>();
            if (i < 0 || static_cast<std::size_t>(i) >= EnumNames<E>::count) return false;
            out = static_cast<E>(i);
            return true;
        }
        if (!v.is_string()) return false;
        const auto& s = v.get_ref<const std::string&>();
        for (std::size_t i = 0; i < EnumNames<E>::count; ++i)
            if (s == EnumNames<E>::names[i]) {
                out = static_cast<E>(i);
                return true;
            }
        return false;
    }
    template <typename T>
    static bool Read(const nlohmann::json& v, ObjectRef<T>& out) {
        if (!v.is_string()) return false;
        out.SetPath(v.get<std::string>());
        return true;
    }
    void Fail(const char* key);

    const nlohmann::json& j_;
    std::string& error_;
    bool ok_ = true;
};

// Writes fields into a JSON object; references become paths from the owning component.
class FieldWriter {
public:
    explicit FieldWriter(const Component* owner) : owner_(owner), out_(nlohmann::json::object()) {}
    nlohmann::json& result() { return out_; }

    template <typename T>
    FieldWriter& operator()(const char* key, const T& value) {
        out_[key] = Write(value);
        return *this;
    }

private:
    static nlohmann::json Write(bool v) { return v; }
    static nlohmann::json Write(int v) { return v; }
    static nlohmann::json Write(float v) { return v; }
    static nlohmann::json Write(const std::string& v) { return v; }
    static nlohmann::json Write(Vector2 v) { return {v.x, v.y}; }
    static nlohmann::json Write(Vector3 v) { return {v.x, v.y, v.z}; }
    static nlohmann::json Write(Vector4 v) { return {v.x, v.y, v.z, v.w}; }
    static nlohmann::json Write(Color v) { return {v.r, v.g, v.b, v.a}; }
    static nlohmann::json Write(const std::vector<std::string>& v) { return v; }
    template <typename E>
        requires std::is_enum_v<E>
    static nlohmann::json Write(E v) {
        return EnumName(v);
    }
    template <typename T>
    nlohmann::json Write(const ObjectRef<T>& r) const {
        return r.PathFrom(owner_);
    }

    const Component* owner_;
    nlohmann::json out_;
};

namespace detail {
template <typename T>
concept HasAfterConfigure = requires(T& t) { t.AfterConfigure(); };
}

// Reads the component's fields, then lets it settle derived state (AfterConfigure, when it has one).
template <typename T>
bool ReadFields(T& obj, const nlohmann::json& j, std::string& error) {
    FieldReader r(j, error);
    obj.Fields(r);
    if (!r.ok()) return false;
    if constexpr (detail::HasAfterConfigure<T>) obj.AfterConfigure();
    return true;
}

template <typename T>
nlohmann::json WriteFields(const T& obj) {
    FieldWriter w(&obj);
    const_cast<T&>(obj).Fields(w);
    return std::move(w.result());
}

// Registers a toolkit component for templates and copies: configured through its Configure, written
// through its field list.
template <typename T>
struct UIComponentRegistration {
    explicit UIComponentRegistration(const char* name) {
        ComponentType type;
        type.name = name;
        type.make = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        type.configure = [](Component& c, std::string_view text, std::string& err) {
            nlohmann::json j;
            return engine::detail::EntryTree(text, j, err) && static_cast<T&>(c).Configure(j, err);
        };
        type.write = [](const Component& c) { return WriteFields(static_cast<const T&>(c)); };
        ComponentRegistry::RegisterName(typeid(T), type.name);
        ComponentRegistry::Register(std::move(type));
    }
};

}  // namespace engine::ui

#define QM_UI_COMPONENT(T, NAME) \
    static const ::engine::ui::UIComponentRegistration<T> QM_COMPONENT_CAT(qm_ui_component_reg_, __COUNTER__){NAME}
