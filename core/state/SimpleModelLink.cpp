/*
 * Storage behind the link cache: one list and one mutex, built on first use and never destroyed,
 * so they outlive other statics at exit.
 */
#include "core/state/SimpleModelLink.h"
#include "platform/base/NoDestructor.h"

#include "core/text/StringHelper.h"

std::string IModelLinksProvider::ProviderText() const { return StringHelper::TypeName(typeid(*this)); }

std::vector<std::shared_ptr<IModelLink>>& SimpleModelLinkCache::Cache() {
    static engine::NoDestructor<std::vector<std::shared_ptr<IModelLink>>> cache;
    return *cache;
}

std::mutex& SimpleModelLinkCache::Mutex() {
    static engine::NoDestructor<std::mutex> m;
    return *m;
}

void SimpleModelLinkCache::Dispose() {
    // Declared before the lock, so the links are released after the mutex is unlocked.
    std::vector<std::shared_ptr<IModelLink>> old;
    std::lock_guard lock(Mutex());
    old.swap(Cache());
}

std::size_t SimpleModelLinkCache::Count() {
    std::lock_guard lock(Mutex());
    return Cache().size();
}
