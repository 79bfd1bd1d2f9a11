#pragma once
// Pools of scene objects: copies of a template are parked inactive under the pool's object and handed out
// again instead of being destroyed and made anew. PoolContainer publishes the current scene's pool.
#include <string>

#include "core/scripts/PoolManager.h"
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Log.h"
#include "platform/base/Math.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/serial/Schema.h"

class PoolManagerEx;

// Base of every pooled scene script; its group is its object's name.
class PoolSceneBehaviourEx : public SceneBehaviourEx, public IPoolObject<std::string> {
public:
    std::string PoolGroup() const override { return name(); }
    // World position and rotation of the pooled object.
    virtual void SetTransform(engine::Vector3 position, engine::Quaternion rotation);
    // Called once by the pool that made the copy.
    virtual void OnCreate(PoolManagerEx* pool);
    void OnPop() override;
    void OnPush() override;
    // Hands the object back to the pool that made it.
    virtual void Push();
    // Destroyed at the end of the frame.
    void FailedPush() override;
    // Destroyed at once, when it still exists.
    void Destroy() override;

    engine::Transform* MyTransform() const { return myTransform.Get(); }
    PoolManagerEx* Container() const;

protected:
    using SceneBehaviourEx::OnCreate;
    engine::Ref<engine::Transform> myTransform;
    engine::Ref<PoolManagerEx> container;
};

class PoolManagerEx : public SceneBehaviourEx {
public:
    using Pool = PoolManager<std::string, PoolSceneBehaviourEx>;

    // Limit on the number of groups; set before the component is created (template field).
    int maxInstanceCount = 128;

    engine::Transform* CachedTransform() const { return cachedTransform.Get(); }
    Pool& poolManager();

    virtual bool CanPush();
    virtual bool Push(const std::string& groupKey, PoolSceneBehaviourEx* poolObject);
    // Like Push, but raises the limit by one first when the pool is full, so it never refuses.
    virtual bool PushAndExtend(const std::string& groupKey, PoolSceneBehaviourEx* poolObject);
    virtual PoolSceneBehaviourEx* Pop(const std::string& groupKey);
    virtual bool Contains(const std::string& groupKey);
    // Forgets every group; parked objects stay inactive under the pool.
    virtual void Clear();

    template <typename T>
    T* Pop(const std::string& groupKey) {
        return poolManager().template Pop<T>(groupKey);
    }

    // A parked object like `tpl` (moved to position and rotation), else a new copy of it.
    template <typename T>
    T* PopOrCreate(T* tpl) {
        return PopOrCreate(tpl, engine::Vector3{}, engine::Quaternion::Identity());
    }
    template <typename T>
    T* PopOrCreate(T* tpl, engine::Vector3 position, engine::Quaternion rotation) {
        if (!tpl) {
            engine::Debug::LogError("PoolManagerEx::PopOrCreate: no template");
            return nullptr;
        }
        if (T* popped = Pop<T>(Base(tpl)->PoolGroup())) {
            Base(popped)->SetTransform(position, rotation);
            return popped;
        }
        return CreateObject(tpl, position, rotation);
    }

    // Parks `count` new copies of `tpl` (each through the normal push).
    template <typename T>
    void CreatePool(T* tpl, int count) {
        if (count < 1 || !tpl) return;
        for (int i = 0; i < count; ++i)
            if (T* made = CreateObject(tpl, engine::Vector3{}, engine::Quaternion::Identity())) Base(made)->Push();
    }

    // Destroys the parked copies of `tpl`.
    template <typename T>
    void ClearPool(T* tpl) {
        if (tpl) poolManager().Clear(Base(tpl)->PoolGroup());
    }

    // A new active copy of the template's object, without a parent, named exactly like the template.
    template <typename T>
    T* CreateObject(T* tpl, engine::Vector3 position, engine::Quaternion rotation) {
        engine::GameObject* made = CopyTemplateObject(tpl, position, rotation);
        if (!made) return nullptr;
        T* obj = made->GetComponent<T>();
        if (!obj) {
            RefuseCopy(made, tpl->name());
            return nullptr;
        }
        Base(obj)->OnCreate(this);
        Base(obj)->SetTransform(position, rotation);
        made->SetName(tpl->gameObject()->name());
        return obj;
    }

    // "maxInstanceCount": a whole number from 1 (a template's other value is refused).
    static void Describe(engine::Schema<PoolManagerEx>& s);

protected:
    void OnCreate() override;

private:
    long long MaxForWrite() const { return maxInstanceCount; }
    void SetMaxFromRead(long long value);
    // Calls through the base, whatever access a derived script gives its overrides.
    static PoolSceneBehaviourEx* Base(PoolSceneBehaviourEx* p) { return p; }
    engine::GameObject* CopyTemplateObject(const PoolSceneBehaviourEx* tpl, engine::Vector3 position,
                                           engine::Quaternion rotation);
    void RefuseCopy(engine::GameObject* made, const std::string& templateName);

    std::unique_ptr<Pool> pool_;
    engine::Ref<engine::Transform> cachedTransform;
};

// Publishes the pool on its own object as the current scene's pool.
class PoolContainer : public SceneBehaviourEx {
public:
    // The last container created; null once it is destroyed.
    static PoolContainer* Instance() { return instance_.Get(); }
    ::PoolManagerEx* PoolManagerEx();

protected:
    void OnCreate() override;

private:
    static inline engine::Ref<PoolContainer> instance_;
    engine::Ref<::PoolManagerEx> poolManagerEx_;
};
