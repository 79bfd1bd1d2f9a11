// The closed registry of type tags. Registrations come from static initialisers (QM_SERIALIZABLE), lookups
// from any thread.
#include <array>
#include "platform/base/NoDestructor.h"
#include <cstdint>
#include <deque>
#include <mutex>

#include "platform/base/Log.h"
#include "platform/serial/Schema.h"
#include "platform/serial/detail/Writers.h"

namespace engine::serial {

namespace {

struct TagHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

struct Registry {
    struct Pending {
        std::type_index type;
        std::string (*tag)();
        const TypeOps* ops;
    };
    // Recursive: a lazily named container asks for its element's tag while the registry resolves it.
    std::recursive_mutex mutex;
    std::deque<TypeEntry> entries;  // stable addresses
    std::unordered_map<std::string, const TypeEntry*, TagHash, std::equal_to<>> byTag;
    std::unordered_map<std::type_index, const TypeEntry*> byType;
    std::vector<Pending> pending;
    bool resolving = false;
};

// Function-local so that it exists before any static registration runs.
Registry& Reg() {
    static NoDestructor<Registry> r;
    return *r;
}

void Insert(Registry& r, std::string tag, std::type_index type, const TypeOps& ops) {
    // Tags are written without a check of their own, so one that no form can carry is refused here.
    if (tag.find('\0') != std::string::npos || !detail::IsUtf8(tag)) {
        Debug::LogError("The type tag of " + detail::Demangle(type.name()) +
                        " is not UTF-8 text without NUL characters; the type is not registered.");
        return;
    }
    auto byTag = r.byTag.find(tag);
    auto byType = r.byType.find(type);
    if (byTag != r.byTag.end() && byTag->second->type == type) return;  // the same registration again
    if (byTag != r.byTag.end()) {
        Debug::LogError("Type tag '" + tag + "' is already registered for " +
                        detail::Demangle(byTag->second->type.name()) + "; " + detail::Demangle(type.name()) +
                        " is not registered under it.");
        return;
    }
    if (byType != r.byType.end()) {
        Debug::LogError(detail::Demangle(type.name()) + " is already registered as '" + byType->second->tag +
                        "'; the tag '" + tag + "' is ignored.");
        return;
    }
    const TypeEntry& e = r.entries.emplace_back(TypeEntry{std::move(tag), type, &ops});
    r.byTag.emplace(e.tag, &e);
    r.byType.emplace(type, &e);
}

void Resolve(Registry& r) {
    if (r.pending.empty() || r.resolving) return;
    r.resolving = true;
    std::vector<Registry::Pending> pending = std::move(r.pending);
    r.pending.clear();
    for (const auto& p : pending) {
        try {
            Insert(r, p.tag(), p.type, *p.ops);
        } catch (const std::exception& e) {
            Debug::LogError("Cannot register " + detail::Demangle(p.type.name()) + ": " + e.what());
        }
    }
    r.resolving = false;
}

}  // namespace

void RegisterType(std::string tag, std::type_index type, const TypeOps& ops) {
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    Insert(r, std::move(tag), type, ops);
}

void RegisterTypeLazy(std::type_index type, std::string (*tag)(), const TypeOps& ops) {
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    r.pending.push_back({type, tag, &ops});
}

const TypeEntry* FindType(const std::type_info& type) {
    // Writers ask for the same few classes over and over, on several threads: a per-thread memory of the
    // entries found (they never move) keeps them off the registry lock.
    struct Slot {
        const std::type_info* type;
        const TypeEntry* entry;
    };
    thread_local std::array<Slot, 64> slots{};
    Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % slots.size()];
    if (slot.type == &type) return slot.entry;
    const TypeEntry* entry = FindType(std::type_index(type));
    if (entry) slot = {&type, entry};
    return entry;
}

const TypeEntry* FindType(std::string_view tag) {
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    Resolve(r);
    auto it = r.byTag.find(tag);
    return it == r.byTag.end() ? nullptr : it->second;
}

const TypeEntry* FindType(std::type_index type) {
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    Resolve(r);
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

std::string ListTag(std::string_view elementTag) {
    return "System.Collections.Generic.List`1[[" + std::string(elementTag) + "]], mscorlib";
}

std::string DictionaryTag(std::string_view keyTag, std::string_view valueTag) {
    return "System.Collections.Generic.Dictionary`2[[" + std::string(keyTag) + "],[" + std::string(valueTag) +
           "]], mscorlib";
}

}  // namespace engine::serial
