/*
 * Keeps two tables, component types by name and names by C++ type, and turns an entry's text into
 * a JSON tree. The tables are filled separately: Register does not add the name that NameOf looks
 * up.
 */
#include "ComponentRegistry.h"
#include "platform/base/NoDestructor.h"

#include <map>
#include <typeindex>

namespace engine {
namespace {
// Built on first use, so static initialisers elsewhere may register in any order. std::less<> lets
// Find search by string_view without building a string.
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
    Types()[name] = std::move(type);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto& t = Types();
    auto it = t.find(name);
    // Map nodes do not move, so the pointer survives later registrations; registering the same
    // name again overwrites the entry in place.
    return it == t.end() ? nullptr : &it->second;
}

namespace detail {
bool EntryTree(std::string_view text, nlohmann::json& out, std::string& error) {
    if (text.empty()) {
        out = nlohmann::json::object();
        return true;
    }
    try {
        // If parsing throws, `out` keeps its old value.
        out = serial::detail::TreeOfText(text);
        return true;
    } catch (const serial::SerialError& e) {
        error = e.what();
        return false;
    }
}
}  // namespace detail

}  // namespace engine
