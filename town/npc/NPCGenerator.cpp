#include "town/npc/NPCGenerator.h"

#include "core/state/CurrentGameState.h"
#include "gui/town/TownInterfaceHooks.h"
#include "platform/base/Log.h"
#include "platform/engine/resources/Resources.h"
#include "town/npc/IsometricController.h"
#include "town/npc/NPC.h"
#include "town/npc/NPCModel.h"

NPCGenerator::NPCGenerator() {
    if (CurrentGameState::IsExist())
        settings = CurrentGameState::Instance()->GetModel<NPCGeneratorSettingsModel>(NPCGeneratorSettingsModel::Path);
    if (!settings) {
        engine::Debug::LogWarning("No " + NPCGeneratorSettingsModel::Path +
                                  " in the static data; the town has no townsfolk");
        settings = std::make_shared<NPCGeneratorSettingsModel>();
    }
    MaxMonstersCount = settings->MaxMonstersCount;
    NPC::RandomRespawnDelay = settings->RandomRespawnDelay;
}

void NPCGenerator::Init() {
    if (inits_++ > 0) ++reloads_;
    CreateTownsfolk();
}

void NPCGenerator::CreateTownsfolk() {
    townsfolk_.clear();
    for (const auto& look : settings->GetCitizens())
        if (auto* citizen = CreateNewCitizen(look)) townsfolk_.emplace_back(citizen->gameObject());
}

Citizen* NPCGenerator::CreateNewCitizen(const std::string& look) {
    const auto tpl = engine::Resources::LoadTemplate(CitizenTemplate);
    auto* controller = IsometricController::Instance();
    auto* group = controller ? controller->Group() : nullptr;
    auto* obj = tpl ? engine::Resources::Instantiate(*tpl, group ? group->transform() : nullptr) : nullptr;
    auto* citizen = obj ? obj->GetComponent<Citizen>() : nullptr;
    if (!citizen) {
        engine::Debug::LogError("Template " + CitizenTemplate + " makes no townsfolk walker; " + look + " is left out");
        if (obj) engine::GameObject::Destroy(obj);
        return nullptr;
    }
    obj->SetName(look);
    citizen->Init(std::make_shared<NPCModel>(look), nullptr);
    if (!obj->activeSelf()) return nullptr;  // it had nowhere to stand
    engine::Debug::Log("Townsfolk walker made: " + look);
    return citizen;
}

std::vector<engine::GameObject*> NPCGenerator::Townsfolk() const {
    std::vector<engine::GameObject*> out;
    for (const auto& t : townsfolk_)
        if (auto* go = t.Get()) out.push_back(go);
    return out;
}

std::shared_ptr<NPCData> NPCGenerator::npcData() const {
    static auto unsaved = std::make_shared<NPCData>();
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto storage = state ? state->GenericDataStorage() : nullptr;
    if (!storage) return unsaved;
    const engine::serial::Any current = storage->GetData(NPCDataName);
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
