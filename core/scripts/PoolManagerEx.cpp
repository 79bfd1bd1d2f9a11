/*
 * Parks scene objects for reuse: a returned object is switched off, moved under the pool's
 * transform and filed by its name, and a later pop switches it back on. Each pooled script keeps a
 * weak link to the pool that copied it, set through OnCreate, and its own Push goes back through
 * that link. The pool takes its group limit from maxInstanceCount when it is built, so later
 * changes to that field do not reach it.
 */
#include "core/scripts/PoolManagerEx.h"

#include <stdexcept>

#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/tween/TweenEngine.h"

template class PoolManager<std::string, PoolSceneBehaviourEx>;

namespace {
// Sum of the Euler angles up the parent chain; the scene turns about z only, so this is the world rotation.
engine::Vector3 WorldEuler(const engine::Transform* t) {
    engine::Vector3 e;
    // A null start, as for an object without a parent, adds nothing, so the sum is zero.
    for (; t; t = t->parent()) e += t->localEulerAngles();
    return e;
}
}  // namespace

// ---- PoolSceneBehaviourEx

PoolManagerEx* PoolSceneBehaviourEx::Container() const { return container.Get(); }

void PoolSceneBehaviourEx::SetTransform(engine::Vector3 position, engine::Quaternion rotation) {
    engine::Transform* t = myTransform ? myTransform.Get() : transform();
    if (!t) return;
    t->SetPosition(position);
    // Turns the wanted world angle into a local one: for z 90 under parents that sum to 30, the
    // local z becomes 60. Popped objects still hang under the pool, so its rotation must be taken
    // out.
    t->SetLocalEulerAngles(rotation.euler - WorldEuler(t->parent()));
}

void PoolSceneBehaviourEx::OnCreate(PoolManagerEx* pool) {
    container = pool;
    myTransform = transform();
}

void PoolSceneBehaviourEx::OnPop() { gameObject()->SetActive(true); }

void PoolSceneBehaviourEx::OnPush() {
    engine::GameObject* go = gameObject();
    go->SetActive(false);
    engine::Transform* t = myTransform ? myTransform.Get() : transform();
    if (PoolManagerEx* pool = container.Get(); pool && pool->CachedTransform()) t->SetParent(pool->CachedTransform());
    // Without this, tweens still running on the object could go on while it is parked.
    engine::TweenEngine::cancel(go);
}

void PoolSceneBehaviourEx::Push() {
    if (PoolManagerEx* pool = container.Get()) {
        pool->Push(PoolGroup(), this);
        return;
    }
    // Made by no pool, or its pool is gone: nothing can park it, so it goes the way of a refused push.
    engine::Debug::LogWarning("PoolSceneBehaviourEx::Push: " + name() + " has no pool; it is destroyed");
    FailedPush();
}

void PoolSceneBehaviourEx::FailedPush() { engine::GameObject::Destroy(gameObject()); }

void PoolSceneBehaviourEx::Destroy() {
    // The pool may still hold a reference to an object already destroyed elsewhere, hence the
    // check.
    if (IsAlive() && gameObject()) engine::GameObject::DestroyImmediate(gameObject());
}

// ---- PoolManagerEx

void PoolManagerEx::OnCreate() {
    SceneBehaviourEx::OnCreate();
    pool_ = std::make_unique<Pool>(maxInstanceCount);
    cachedTransform = transform();
    // The engine keeps child lists that grow on demand; there is no capacity to reserve.
}

PoolManagerEx::Pool& PoolManagerEx::poolManager() {
    // Used before the component was woken (an inactive object): make the pool now.
    if (!pool_) {
        pool_ = std::make_unique<Pool>(maxInstanceCount);
        cachedTransform = transform();
    }
    return *pool_;
}

bool PoolManagerEx::CanPush() { return poolManager().CanPush(); }

bool PoolManagerEx::Push(const std::string& groupKey, PoolSceneBehaviourEx* poolObject) {
    return poolManager().Push(groupKey, poolObject);
}

bool PoolManagerEx::PushAndExtend(const std::string& groupKey, PoolSceneBehaviourEx* poolObject) {
    // CanPush tests groups + 1 < limit: 127 groups with a limit of 128 fail, and raising it to 129
    // lets the push through.
    if (!CanPush()) poolManager().Extend(1);
    return Push(groupKey, poolObject);
}

PoolSceneBehaviourEx* PoolManagerEx::Pop(const std::string& groupKey) { return poolManager().Pop(groupKey); }

bool PoolManagerEx::Contains(const std::string& groupKey) { return poolManager().Contains(groupKey); }

void PoolManagerEx::Clear() { poolManager().Clear(); }

engine::GameObject* PoolManagerEx::CopyTemplateObject(const PoolSceneBehaviourEx* tpl, engine::Vector3 position,
                                                      engine::Quaternion rotation) {
    if (!tpl || !tpl->IsAlive() || !tpl->gameObject()) {
        engine::Debug::LogError("PoolManagerEx::CreateObject: the template is missing");
        return nullptr;
    }
    engine::GameObject* made = engine::GameObject::Instantiate(tpl->gameObject(), nullptr);
    if (!made) return nullptr;
    made->transform()->SetPosition(position);
    // The copy has no parent here, so local angles equal world angles.
    made->transform()->SetLocalEulerAngles(rotation.euler);
    return made;
}

void PoolManagerEx::RefuseCopy(engine::GameObject* made, const std::string& templateName) {
    engine::Debug::LogError("PoolManagerEx::CreateObject: the copy of '" + templateName +
                            "' lacks the pooled script (is its type registered?)");
    // Removed at once, so the unusable copy does not linger in the scene.
    engine::GameObject::DestroyImmediate(made);
}

void PoolManagerEx::SetMaxFromRead(long long value) {
    // The top bound, 1073741824, keeps the cast to int exact and leaves room for Extend to add to
    // the limit.
    if (value < 1 || value > 1 << 30)
        throw std::invalid_argument("PoolManagerEx: 'maxInstanceCount' must be a whole number from 1");
    maxInstanceCount = static_cast<int>(value);
}

// ---- PoolContainer

void PoolContainer::OnCreate() {
    SceneBehaviourEx::OnCreate();
    poolManagerEx_ = GetComponent<::PoolManagerEx>();
    instance_ = this;
}

::PoolManagerEx* PoolContainer::PoolManagerEx() {
    // Covers a call before OnCreate, and looks again if the held pool component is gone.
    if (!poolManagerEx_) poolManagerEx_ = GetComponent<::PoolManagerEx>();
    return poolManagerEx_.Get();
}

QM_COMPONENT(PoolSceneBehaviourEx, "PoolSceneBehaviourEx");
QM_COMPONENT(PoolManagerEx, "PoolManagerEx");
QM_COMPONENT(PoolContainer, "PoolContainer");

void PoolManagerEx::Describe(engine::Schema<PoolManagerEx>& s) {
    s.Property("maxInstanceCount", &PoolManagerEx::MaxForWrite, &PoolManagerEx::SetMaxFromRead);
}
