#pragma once
// A plain pool: items filed under a group key, handed out again oldest first. Scene objects are held
// weakly (a parked object destroyed elsewhere just drops out); plain items are shared.
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/base/Object.h"
#include "platform/base/Ref.h"

// What a pooled item is told when it enters and leaves a pool.
template <typename K>
class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    virtual K PoolGroup() const = 0;
    virtual void OnPop() = 0;
    virtual void OnPush() = 0;
    // The pool refused the item.
    virtual void FailedPush() = 0;
    virtual void Destroy() = 0;
};

namespace pool_detail {
template <typename T, bool SceneObject = std::is_base_of_v<engine::Object, T>>
struct Holder {
    using Stored = std::shared_ptr<T>;
    template <typename U>
    using Out = std::shared_ptr<U>;
    static T* Raw(const Stored& s) { return s.get(); }
    template <typename U>
    static Out<U> As(const Stored& s) {
        return std::dynamic_pointer_cast<U>(s);
    }
};
template <typename T>
struct Holder<T, true> {
    using Stored = engine::Ref<T>;
    template <typename U>
    using Out = U*;
    static T* Raw(const Stored& s) { return s.Get(); }
    template <typename U>
    static Out<U> As(const Stored& s) {
        return dynamic_cast<U*>(s.Get());
    }
};
}  // namespace pool_detail

template <typename K, typename T>
class PoolManager {
    using H = pool_detail::Holder<T>;

public:
    // engine::Ref<T> for scene objects, std::shared_ptr<T> for plain items.
    using Item = typename H::Stored;
    template <typename U>
    using PopResult = typename H::template Out<U>;

    explicit PoolManager(int maxInstance) : maxInstances_(maxInstance) {}
    virtual ~PoolManager() = default;

    virtual int MaxInstances() const { return maxInstances_; }
    virtual void SetMaxInstances(int value) { maxInstances_ = value; }
    // The number of groups (not of pooled items).
    virtual int InctanceCount() const { return static_cast<int>(objects.size()); }
    virtual bool CanPush() const { return InctanceCount() + 1 < MaxInstances(); }

    // Parks `value` under `groupKey`. A refused push (too many groups) hands the item its FailedPush.
    // True when the item is parked afterwards (also when it already was).
    virtual bool Push(const K& groupKey, const Item& value) {
        T* raw = H::Raw(value);
        if (!raw) return false;
        if (!CanPush()) {
            raw->FailedPush();
            return false;
        }
        auto& list = objects[groupKey];
        for (const Item& e : list)
            if (H::Raw(e) == raw) return true;
        raw->OnPush();
        // OnPush may have run code that changed the pool; file the item under a fresh lookup.
        objects[groupKey].push_back(value);
        return true;
    }

    // The oldest parked item of the group that is a U (null items skipped), taken out and told OnPop;
    // null when the group is missing or holds no U.
    template <typename U = T>
    PopResult<U> Pop(const K& groupKey) {
        auto it = objects.find(groupKey);
        if (it == objects.end()) return PopResult<U>{};
        const auto& list = it->second;
        for (std::size_t i = 0; i < list.size(); ++i) {
            PopResult<U> found = H::template As<U>(list[i]);
            if (!found) continue;
            RemoveObject(groupKey, static_cast<int>(i));
            found->OnPop();
            return found;
        }
        return PopResult<U>{};
    }

    virtual bool Contains(const K& groupKey) const { return objects.find(groupKey) != objects.end(); }

    // Destroys the group's items in list order and removes the group.
    virtual void Clear(const K& groupKey) {
        auto it = objects.find(groupKey);
        if (it == objects.end()) return;
        std::vector<Item> items = std::move(it->second);
        objects.erase(it);
        for (const Item& e : items)
            if (T* raw = H::Raw(e)) raw->Destroy();
    }

    // Forgets every group; the items are left where they are.
    virtual void Clear() { objects.clear(); }

    // Removes the item at `idx` of the group and the group when it is then empty; nothing for a bad index.
    virtual void RemoveObject(const K& groupKey, int idx) {
        auto it = objects.find(groupKey);
        if (it == objects.end() || idx < 0 || idx >= static_cast<int>(it->second.size())) return;
        it->second.erase(it->second.begin() + idx);
        if (it->second.empty()) objects.erase(it);
    }

    virtual void Extend(int count) { maxInstances_ += count; }

    // One list per group, in push order.
    const std::map<K, std::vector<Item>, std::less<>>& Objects() const { return objects; }

protected:
    std::map<K, std::vector<Item>, std::less<>> objects;

private:
    int maxInstances_;
};
