#pragma once
// Scene objects: a transform tree of named objects carrying components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/base/Ref.h"

namespace engine {
class Resources;
}

namespace engine {

class GameObject;
class Transform;
class Scene;

class Component : public Object {
public:
    GameObject* gameObject() const { return go_; }
    Transform* transform() const;
    const std::string& name() const;
    template <typename T>
    T* GetComponent() const;
    // The registered type name ("" for unregistered types).
    const std::string& TypeName() const { return typeName_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Application;
    friend class Resources;
    GameObject* go_ = nullptr;
    std::string typeName_;
};

// Position, scale and rotation of an object relative to its parent; world values follow the parent chain
// (rotation about z only, as the 2D scene needs). The map to and from the world is kept and rebuilt on the
// first query after this transform or one above it changed.
class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        MarkDirty();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        MarkDirty();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q;
        MarkDirty();
    }
    Vector3 localEulerAngles() const { return localRotation_.euler; }
    void SetLocalEulerAngles(Vector3 e) {
        localRotation_.euler = e;
        MarkDirty();
    }

    Vector3 position() const { return World().toWorld.t; }
    void SetPosition(Vector3 world);
    Vector3 lossyScale() const { return World().lossyScale; }
    Vector3 TransformPoint(Vector3 local) const { return World().toWorld.Apply(local); }
    // A world point in local units; an axis of zero scale maps to 0.
    Vector3 InverseTransformPoint(Vector3 world) const { return World().toLocal.Apply(world); }
    // A world offset (scale and rotation, no translation) in local units.
    Vector3 InverseTransformVector(Vector3 world) const { return World().toLocal.ApplyLinear(world); }

    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A child by name, or a descendant by names joined with "/".
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;

private:
    friend class GameObject;
    friend struct CastIndex;
    // x, y through a 2x2 matrix, z scaled alone, then moved by t; `turned` once some level rotates, else
    // the off-diagonal terms are zero and skipped (so no 0 * inf makes a NaN).
    struct Affine {
        float xx = 1, xy = 0, yx = 0, yy = 1, zz = 1;
        Vector3 t;
        bool turned = false;
        Vector3 ApplyLinear(Vector3 v) const {
            if (!turned) return {xx * v.x, yy * v.y, zz * v.z};
            return {xx * v.x + xy * v.y, yx * v.x + yy * v.y, zz * v.z};
        }
        Vector3 Apply(Vector3 p) const { return ApplyLinear(p) + t; }
    };
    struct WorldCache {
        Affine toWorld, toLocal;
        Vector3 lossyScale{1, 1, 1};
    };
    // Invariant: a dirty transform's descendants are all dirty, so marking stops at the first dirty one.
    // Every clean-to-dirty change counts in `version_`; one of a transform a collider's cast box was read
    // from also counts in `watchedMoves_`, so the casts know when to look for moved boxes.
    void MarkDirty() {
        if (!dirty_) MarkTreeDirty();
    }
    void MarkTreeDirty();
    const WorldCache& World() const {
        if (dirty_) Rebuild();
        return world_;
    }
    void Rebuild() const;

    Vector3 localPosition_;
    Vector3 localScale_{1, 1, 1};
    Quaternion localRotation_;
    mutable WorldCache world_;
    mutable bool dirty_ = true;
    mutable bool watched_ = false;
    std::uint32_t version_ = 0;
    static inline std::uint64_t watchedMoves_ = 0;
};

class GameObject : public Object {
public:
    // Makes an object in the active scene, or under `parent` when given.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Finds an active object by name among the loaded scenes' objects.
    static GameObject* Find(std::string_view name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }

    Transform* transform() const { return transform_; }
    Scene* scene() const;

    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Adds a component by its registered type name; null when the name is unknown.
    Component* AddComponent(std::string_view typeName);

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // The same into `out` (emptied first; its room is reused).
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        CollectInChildren(out, includeInactive);
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* parentObject() const { return parent_; }

    // Destruction is deferred to the end of the frame and may be asked for more than once.
    static void Destroy(Object* obj);
    static void DestroyImmediate(Object* obj);
    static void DontDestroyOnLoad(GameObject* obj);
    // Copies an object tree (components that are registered keep their described fields).
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

private:
    friend class Transform;
    friend class Scene;
    friend class Application;
    friend class Resources;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> c);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren(out, includeInactive);
    }
    void PropagateActive(bool becameActive);

    std::string name_;
    bool activeSelf_ = true;
    int layer_ = 0;
    std::string tag_ = "Untagged";
    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    bool destroyQueued_ = false;
};

template <typename T>
T* Component::GetComponent() const {
    return go_ ? go_->GetComponent<T>() : nullptr;
}

// A loaded scene: owns its root objects.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class GameObject;
    friend class Transform;
    friend class Application;
    std::string name_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
