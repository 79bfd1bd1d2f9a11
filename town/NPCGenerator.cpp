#include "town/NPCGenerator.h"

#include "gui/town/TownInterfaceHooks.h"
#include "platform/base/Log.h"

void NPCGenerator::Init() {
    if (inits_++ > 0) ++reloads_;
    CreateTownsfolk();
}

void NPCGenerator::CreateTownsfolk() {
    townsfolk_.clear();
    for (const auto& name : settings.townsfolk) {
        if (name.empty()) {
            engine::Debug::LogError("A townsfolk entry without a name is left out");
            continue;
        }
        townsfolk_.emplace_back(engine::GameObject::Create(name));
    }
}

std::vector<engine::GameObject*> NPCGenerator::Townsfolk() const {
    std::vector<engine::GameObject*> out;
    for (const auto& t : townsfolk_)
        if (auto* go = t.Get()) out.push_back(go);
    return out;
}

namespace {
[[maybe_unused]] const bool installed = [] {
    TownInterfaceHooks::initNPCGenerator = [] { NPCGenerator::Instance()->Init(); };
    return true;
}();
}  // namespace
