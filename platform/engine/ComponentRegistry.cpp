#include "ComponentRegistry.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, ComponentType, std::less<>>& Types() {
    static std::map<std::string, ComponentType, std::less<>> types;
    return types;
}
}  // namespace

void ComponentRegistry::Register(ComponentType type) {
    auto name = type.name;
    Types()[name] = std::move(type);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto& t = Types();
    auto it = t.find(name);
    return it == t.end() ? nullptr : &it->second;
}

}  // namespace engine
