#pragma once
// Scene objects: a transform tree of named objects carrying components.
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
// (rotation about z only, as the 2D scene needs).
class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q; }
    Vector3 localEulerAngles() const { return localRotation_.euler; }
    void SetLocalEulerAngles(Vector3 e) { localRotation_.euler = e; }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector3 lossyScale() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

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
    Vector3 localPosition_;
    Vector3 localScale_{1, 1, 1};
    Quaternion localRotation_;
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
        for (auto* t : GetComponents<T>()) out.push_back(t);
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
