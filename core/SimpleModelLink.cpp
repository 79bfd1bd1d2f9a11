/*
 * Gives a provider's run-time class name in readable form and holds the shared link list with its
 * mutex, both built on first use.
 */
#include "SimpleModelLink.h"

#include <cxxabi.h>

#include <cstdlib>

std::string IModelLinksProvider::ProviderText() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // When demangling fails the raw type name is returned.
    std::string name = status == 0 && out ? out : mangled;
    std::free(out);
    return name;
}

std::vector<SimpleModelLinkCache::Entry>& SimpleModelLinkCache::Cache() {
    static std::vector<Entry> cache;
    return cache;
}

std::mutex& SimpleModelLinkCache::Mutex() {
    static std::mutex m;
    return m;
}

void SimpleModelLinkCache::Dispose() {
    std::vector<Entry> old;
    {
        std::lock_guard lock(Mutex());
        old.swap(Cache());
    }
    // The resets run outside the lock: dropping a model can run destructors, and one that used
    // this cache would block on the held mutex.
    for (auto& entry : old) entry.reset(*entry.link);
}

std::size_t SimpleModelLinkCache::Count() {
    std::lock_guard lock(Mutex());
    return Cache().size();
}
