/*
 * Creates the town's townsfolk from the settings at each town start, which arrives through a hook,
 * and looks up living monsters in the saved state.
 */
#include "town/NPCGenerator.h"

#include "core/state/CurrentGameState.h"
#include "gui/town/TownInterfaceHooks.h"
#include "platform/base/Log.h"

// Counts a reload from the second call on: after three calls reloads_ is 2.
void NPCGenerator::Init() {
    if (inits_++ > 0) ++reloads_;
    CreateTownsfolk();
}

void NPCGenerator::CreateTownsfolk() {
    // Starting from an empty list keeps Townsfolk to the latest start.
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

std::shared_ptr<NPCData> NPCGenerator::npcData() const {
    // Static, so calls made without a storage share one record.
    static auto unsaved = std::make_shared<NPCData>();
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto storage = state ? state->GenericDataStorage() : nullptr;
    if (!storage) return unsaved;
    const engine::serial::Any current = storage->GetData(NPCDataName);
    // Logged before GetSafeData runs, since the wrong entry is replaced there.
    if (current && !current.Is<NPCData>())
        engine::Debug::LogError("Generic data " + NPCDataName + " is not a monster record; a new one replaces it");
    return storage->GetSafeData<NPCData>(NPCDataName, [] { return std::make_shared<NPCData>(); });
}

std::vector<std::shared_ptr<NPCData::NPCState>> NPCGenerator::GetAliveData(const std::string& path) const {
    std::vector<std::shared_ptr<NPCData::NPCState>> out;
    for (const auto& s : npcData()->NPCList)
        if (s && s->IsAlive() && s->NPCPath == path) out.push_back(s);
    return out;
}

// An empty name and an id of -1 match anything; the first living match in list order wins.
std::shared_ptr<NPCData::NPCState> NPCGenerator::GetAliveData(const std::string& path, const std::string& name,
                                                              int id) const {
    for (const auto& s : GetAliveData(path))
        if ((name.empty() || s->NPCName == name) && (id == -1 || s->ID == id)) return s;
    return nullptr;
}

namespace {
[[maybe_unused]] const bool installed = [] {
    TownInterfaceHooks::initNPCGenerator = [] { NPCGenerator::Instance()->Init(); };
    return true;
}();
}  // namespace
