/*
 * Backs the registry with two tables: component types by name, used to build components from data,
 * and names by runtime class, used to label components made in C++. ComponentRegistration fills
 * both. A lookup that misses yields null or an empty string.
 */
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/base/NoDestructor.h"

#include <map>
#include <typeindex>

namespace engine {
namespace {
// A function-local static exists from its first use, so static registrations can run in any order.
std::map<std::string, ComponentType, std::less<>>& Types() {
    static NoDestructor<std::map<std::string, ComponentType, std::less<>>> types;
    return *types;
}
std::map<std::type_index, std::string>& Names() {
    static NoDestructor<std::map<std::type_index, std::string>> names;
    return *names;
}
}  // namespace

const std::string& ComponentRegistry::NameOf(const std::type_info& type) {
    static const std::string empty;
    auto& n = Names();
    auto it = n.find(std::type_index(type));
    return it == n.end() ? empty : it->second;
}

void ComponentRegistry::RegisterName(const std::type_info& type, const std::string& name) {
    Names()[std::type_index(type)] = name;
}

void ComponentRegistry::Register(ComponentType type) {
    auto name = type.name;
    // A second registration under the same name replaces the first.
    Types()[name] = std::move(type);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto& t = Types();
    auto it = t.find(name);
    return it == t.end() ? nullptr : &it->second;
}

namespace detail {
namespace {
thread_local const Component* writing = nullptr;
}

const Component* WritingComponent() { return writing; }
// Keeps the outer writer, so ending a nested scope brings it back.
WritingScope::WritingScope(const Component* c) : previous_(writing) { writing = c; }
WritingScope::~WritingScope() { writing = previous_; }

}  // namespace detail

}  // namespace engine
