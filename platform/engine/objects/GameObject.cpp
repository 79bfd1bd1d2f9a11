/*
 * Runs the object tree: parents own their children, scenes own the roots and objects own their
 * components, so moving an object means moving its unique_ptr between lists. Transforms cache
 * their world maps; a change marks the subtree dirty and the next query rebuilds what it needs.
 * Activity depends on the whole chain up to a scene, and when it flips, the Behaviours below are
 * handed to Application. Copies are built outside any scene, then placed by SetParent and woken.
 */
#include "platform/engine/objects/GameObject.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scenes/Application.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/base/Log.h"

namespace engine {

// ---- Component

Transform* Component::transform() const { return go_ ? go_->transform() : nullptr; }
const std::string& Component::name() const {
    // The return is a reference, so the unattached case needs a string that outlives the call.
    static const std::string empty;
    return go_ ? go_->name() : empty;
}

// ---- Transform

namespace {
// outer(inner(p)).
template <class Affine>
Affine Compose(const Affine& outer, const Affine& inner) {
    Affine r;
    // One turned level makes the product turned. Otherwise xy and yx keep their zero defaults and
    // stay out of the sums.
    r.turned = outer.turned || inner.turned;
    if (r.turned) {
        r.xx = outer.xx * inner.xx + outer.xy * inner.yx;
        r.xy = outer.xx * inner.xy + outer.xy * inner.yy;
        r.yx = outer.yx * inner.xx + outer.yy * inner.yx;
        r.yy = outer.yx * inner.xy + outer.yy * inner.yy;
    } else {
        r.xx = outer.xx * inner.xx;
        r.yy = outer.yy * inner.yy;
    }
    r.zz = outer.zz * inner.zz;
    // The inner offset goes through the whole outer map: an outer scale of 2 and offset of 10
    // carry an inner offset of 3 to 16.
    r.t = outer.Apply(inner.t);
    return r;
}

// A zero scale has no inverse; 0 collapses that axis instead of putting infinities into later
// products.
float SafeInverse(float s) { return s == 0 ? 0.f : 1.f / s; }
}  // namespace

// Runs only on a clean transform. Children go through MarkDirty again, so a branch that is already
// dirty is not walked twice.
void Transform::MarkTreeDirty() {
    dirty_ = true;
    ++version_;
    if (watched_) ++watchedMoves_;
    for (auto& ch : gameObject()->children_) ch->transform_->MarkDirty();
}

// Asking the parent for World() first rebuilds any dirty ancestors, so a transform becomes clean
// only under clean ones. MarkDirty's early stop depends on that.
void Transform::Rebuild() const {
    // This level: scale, then turn about z, then move; and back: move back, turn back, unscale.
    Affine local, back;
    const float degrees = localRotation_.euler.z;
    const Vector3 s = localScale_;
    const Vector3 inv{SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z)};
    if (degrees != 0) {
        const float r = degrees * mathf::PI / 180.f;
        const float c = std::cos(r), sn = std::sin(r);
        local = {c * s.x, -sn * s.y, sn * s.x, c * s.y, s.z, {}, true};
        // The inverse turn is the transpose of the forward one, with each row then multiplied by
        // that axis's inverse scale.
        back = {c * inv.x, sn * inv.x, -sn * inv.y, c * inv.y, inv.z, {}, true};
    } else {
        local = {s.x, 0, 0, s.y, s.z, {}, false};
        back = {inv.x, 0, 0, inv.y, inv.z, {}, false};
    }
    local.t = localPosition_;
    // The offset must pass through the inverse turn and scale too. With scale 2 and position 10,
    // toWorld is 2x + 10 and toLocal is x/2 - 5, so 14 goes back to 2.
    back.t = back.ApplyLinear(-localPosition_);
    if (const Transform* par = parent()) {
        const WorldCache& up = par->World();
        world_.toWorld = Compose(up.toWorld, local);
        // Inverting a chain reverses its order: the parent's inverse applies first, then this
        // level's.
        world_.toLocal = Compose(back, up.toLocal);
        world_.lossyScale = Vector3::Scale(up.lossyScale, localScale_);
    } else {
        world_.toWorld = local;
        world_.toLocal = back;
        world_.lossyScale = localScale_;
    }
    dirty_ = false;
}

void Transform::SetPosition(Vector3 world) {
    Transform* par = parent();
    SetLocalPosition(par ? par->InverseTransformPoint(world) : world);
}

Transform* Transform::parent() const {
    GameObject* go = gameObject();
    return go && go->parent_ ? go->parent_->transform() : nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent()) t = t->parent();
    return const_cast<Transform*>(t);
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children_.size()); }

Transform* Transform::GetChild(int index) const {
    auto& ch = gameObject()->children_;
    if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
    return ch[static_cast<std::size_t>(index)]->transform();
}

namespace {
// The list that owns `go`: its parent's children, else the roots of its scene or of `fallback`.
// Null means a detached root. The const_cast is there because the accessors give read-only views,
// while callers reorder and remove entries.
std::vector<std::unique_ptr<GameObject>>* SiblingList(GameObject* go, Scene* fallback) {
    if (go->parentObject())
        return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&go->parentObject()->children());
    Scene* s = go->scene() ? go->scene() : fallback;
    return s ? const_cast<std::vector<std::unique_ptr<GameObject>>*>(&s->roots()) : nullptr;
}
}  // namespace

int Transform::GetSiblingIndex() const {
    auto* list = SiblingList(gameObject(), nullptr);
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == gameObject()) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto* list = SiblingList(gameObject(), nullptr);
    if (!list) return;
    int cur = GetSiblingIndex();
    auto item = std::move((*list)[static_cast<std::size_t>(cur)]);
    list->erase(list->begin() + cur);
    // Clamped after the removal, so the index counts places among the remaining siblings. In [A,
    // B, C], moving A to 5 leaves two entries, clamps to 2 and gives [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, std::move(item));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Follows one name per pass: "Arm/Hand" looks for "Arm" here, then "Hand" under it. The first
// living match at each level is taken without backtracking, so a second "Arm" is not tried.
// Inactive children are found too.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    std::size_t start = 0;
    while (cur) {
        std::size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        const Transform* next = nullptr;
        for (auto& ch : cur->gameObject()->children_)
            if (ch->IsAlive() && ch->name() == part) {
                next = ch->transform();
                break;
            }
        cur = next;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

// The walk starts at this transform, so it counts as its own child; SetParent thereby also refuses
// an object as its own parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    // A detached object has neither parent nor scene, like a fresh copy from Instantiate. Its
    // parent() is already null, so without this test SetParent(nullptr) would return early and not
    // place it in a scene.
    const bool detached = !go->parent_ && !go->scene_;
    if (!detached && newParent == parent()) return;
    if (newParent && newParent->IsChildOf(this)) {
        Debug::LogError("Cannot parent an object under its own descendant: " + go->name());
        return;
    }
    // Position, activity and scene must be read while the old links still stand.
    const Vector3 world = position();
    const bool wasActive = go->activeInHierarchy();
    Scene* oldScene = go->scene();
    std::unique_ptr<GameObject> owned;
    auto* list = detached ? nullptr : SiblingList(go, nullptr);
    if (list) {
        for (auto it = list->begin(); it != list->end(); ++it)
            if (it->get() == go) {
                owned = std::move(*it);
                list->erase(it);
                break;
            }
    }
    if (!owned) owned.reset(go);  // a detached tree being placed for the first time
    go->parent_ = nullptr;
    go->scene_ = nullptr;
    if (newParent) {
        go->parent_ = newParent->gameObject();
        newParent->gameObject()->children_.push_back(std::move(owned));
    } else {
        // An object leaving its parent becomes a root of the scene it was in; the active scene
        // serves only those that had none.
        Scene* target = oldScene;
        if (!target && Application::Current()) target = Application::Current()->activeScene();
        if (!target && Application::Current()) target = Application::Current()->CreateScene("Untitled");
        go->scene_ = target;
        // With no scene to own it, the object is released rather than deleted, and stays detached
        // until a later SetParent places it.
        if (target)
            target->roots_.push_back(std::move(owned));
        else
            (void)owned.release();
    }
    MarkDirty();
    // Only the position is held; local rotation and scale keep their values and act under the new
    // parent.
    if (worldPositionStays) SetPosition(world);
    const bool nowActive = go->activeInHierarchy();
    if (wasActive != nowActive) go->PropagateActive(nowActive);
}

// ---- GameObject

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    // Built here rather than through Attach, so the Transform comes first in components_, which
    // owns it; transform_ is a plain pointer to it.
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->go_ = this;
    t->typeName_ = "Transform";
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto* app = Application::Current();
    // Held by unique_ptr until a list takes it, so the failing path below frees the object.
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    if (parent) {
        raw->parent_ = parent->gameObject();
        parent->gameObject()->children_.push_back(std::move(go));
    } else {
        Scene* s = app ? app->activeScene() : nullptr;
        if (!s && app) s = app->CreateScene("Untitled");
        if (!s) {
            Debug::LogError("GameObject::Create without a running application");
            return nullptr;
        }
        raw->scene_ = s;
        s->roots_.push_back(std::move(go));
    }
    return raw;
}

GameObject* GameObject::Find(std::string_view name) {
    auto* app = Application::Current();
    if (!app) return nullptr;
    std::function<GameObject*(GameObject*)> search = [&](GameObject* g) -> GameObject* {
        // An inactive object ends the search of its branch, since nothing below it can be active.
        if (!g->IsAlive() || !g->activeInHierarchy()) return nullptr;
        if (g->name() == name) return g;
        for (auto& c : g->children_)
            if (auto* f = search(c.get())) return f;
        return nullptr;
    };
    for (Scene* s : app->loadedScenes())
        for (auto& r : s->roots())
            if (auto* f = search(r.get())) return f;
    return nullptr;
}

Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->scene_;
}

bool GameObject::activeInHierarchy() const {
    const GameObject* g = this;
    while (g) {
        if (!g->activeSelf_) return false;
        // The root must also belong to a scene, so a copy under construction counts as inactive
        // even with activeSelf_ set.
        if (!g->parent_) return g->scene_ != nullptr;
        g = g->parent_;
    }
    return false;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    const bool was = activeInHierarchy();
    activeSelf_ = value;
    const bool now = activeInHierarchy();
    // Under an inactive parent only the flag changes; it takes effect once the parent becomes
    // active.
    if (was != now) PropagateActive(now);
}

void GameObject::PropagateActive(bool becameActive) {
    auto* app = Application::Current();
    if (!app) return;
    // Copy: callbacks may add components or children.
    std::vector<Ref<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& c : comps) {
        // A Ref that gives null casts to null and is skipped, like components that are not
        // Behaviours.
        auto* b = dynamic_cast<Behaviour*>(c.Get());
        if (!b) continue;
        if (becameActive)
            app->ActivateBehaviour(b);
        else
            app->DeactivateBehaviour(b);
    }
    std::vector<Ref<GameObject>> kids;
    for (auto& ch : children_) kids.emplace_back(ch.get());
    // A child switched off itself was inactive before and stays so, so its branch is left out.
    for (auto& k : kids)
        if (k && k->activeSelf_) k->PropagateActive(becameActive);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->go_ = this;
    // A name set by AddComponent(typeName) stands. Otherwise the runtime class decides, and an
    // unregistered class keeps an empty name, which makes Instantiate skip it.
    if (raw->typeName_.empty()) raw->typeName_ = ComponentRegistry::NameOf(typeid(*raw));
    components_.push_back(std::move(c));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        auto* app = Application::Current();
        if (!app) return;
        // Owner, name and list entry are in place before Application hears of the component, as
        // activation may run callbacks that use them.
        app->RegisterBehaviour(b);
        if (activeInHierarchy()) app->ActivateBehaviour(b);
    }
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) return nullptr;
    auto c = type->make();
    c->typeName_ = type->name;
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

void GameObject::Destroy(Object* obj) {
    if (!obj) return;
    if (auto* app = Application::Current()) app->QueueDestroy(obj);
}

void GameObject::DestroyImmediate(Object* obj) {
    if (!obj) return;
    if (auto* app = Application::Current()) app->DestroyNow(obj);
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
    auto* app = Application::Current();
    if (!obj || !app) return;
    // Only roots sit in a scene's list, so asking for a child moves its whole tree.
    GameObject* root = obj->transform()->root()->gameObject();
    Scene* from = root->scene_;
    Scene* to = app->persistentScene();
    if (!from || from == to) return;
    auto& roots = from->roots_;
    for (auto it = roots.begin(); it != roots.end(); ++it)
        if (it->get() == root) {
            auto owned = std::move(*it);
            roots.erase(it);
            root->scene_ = to;
            to->roots_.push_back(std::move(owned));
            return;
        }
}

GameObject* GameObject::Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    std::function<std::unique_ptr<GameObject>(const GameObject*)> copy = [&](const GameObject* src) {
        std::unique_ptr<GameObject> dst(new GameObject(src->name_));
        dst->activeSelf_ = src->activeSelf_;
        dst->layer_ = src->layer_;
        dst->tag_ = src->tag_;
        // Written without the setters: a new transform starts dirty, so there is no cache to drop.
        dst->transform_->localPosition_ = src->transform_->localPosition_;
        dst->transform_->localScale_ = src->transform_->localScale_;
        dst->transform_->localRotation_ = src->transform_->localRotation_;
        for (auto& c : src->components_) {
            if (c.get() == src->transform_ || c->typeName_.empty()) continue;
            const ComponentType* type = ComponentRegistry::Find(c->typeName_);
            if (!type) continue;
            auto nc = type->make();
            nc->typeName_ = type->name;
            // Fields travel as JSON text from the original into the new component. A type without
            // a description has no `write`, and its copy keeps what make() gave it.
            if (type->write) {
                std::string err;
                type->configure(*nc, type->write(*c).dump(), err);
            }
            Component* raw = nc.get();
            raw->go_ = dst.get();
            dst->components_.push_back(std::move(nc));
            if (auto* b = dynamic_cast<Behaviour*>(raw)) {
                b->SetEnabled(static_cast<const Behaviour*>(c.get())->enabled());
                if (auto* app = Application::Current()) app->RegisterBehaviour(b);
            } else if (auto* col = dynamic_cast<Collider*>(raw)) {
                col->SetEnabled(static_cast<const Collider*>(c.get())->enabled());
            }
        }
        for (auto& ch : src->children_) {
            auto nch = copy(ch.get());
            nch->parent_ = dst.get();
            dst->children_.push_back(std::move(nch));
        }
        return dst;
    };
    auto made = copy(original);
    // Only the top object is renamed: "Bullet" becomes "Bullet(Clone)", while its children keep
    // their names.
    made->name_ += "(Clone)";
    GameObject* raw = made.release();
    // Passing false keeps the copied local position as it is relative to the new parent. Placement
    // comes before AwakeTree, so the tree has its parent or scene by then.
    raw->transform()->SetParent(parent, false);
    if (auto* app = Application::Current()) app->AwakeTree(raw);
    return raw;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_)
        if (r->IsAlive()) out.push_back(r.get());
    return out;
}

}  // namespace engine
