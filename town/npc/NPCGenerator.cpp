/*
 * Keeps the town's monsters in step with their saved states and makes the townsfolk anew at each
 * town start. A new monster passes through CreateNewState, which records it, then gets its figure
 * and life timer and is announced through OnAddMonster; LoadMonster rebuilds the figure for a
 * state already recorded. The state list from npcData() is the shared ground: counts and lookups
 * read it, so a monster exists there even while no map is loaded. Summons run on timers linked to
 * the monster kind and end in CreateSummonedMonster.
 */
#include "town/npc/NPCGenerator.h"

#include "core/state/CurrentGameState.h"
#include "core/timers/BaseGameController.h"
#include "core/timers/Timer.h"
#include "gui/common/MessageBox.h"
#include "gui/town/TownInterfaceHooks.h"
#include "platform/base/Log.h"
#include "platform/engine/resources/Resources.h"
#include "quests/QuestTaskHooks.h"
#include "town/map/MapController.h"
#include "town/npc/IsometricController.h"
#include "town/npc/Monster.h"
#include "town/npc/NPC.h"
#include "town/npc/NPCModel.h"

NPCGenerator::NPCGenerator() {
    const auto game = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    if (game) settings = game->GetModel<NPCGeneratorSettingsModel>(NPCGeneratorSettingsModel::Path);
    // Missing settings are replaced by a default object, so the code after this can use settings
    // without a null check, with or without a game state.
    if (!settings) {
        engine::Debug::LogWarning("No " + NPCGeneratorSettingsModel::Path +
                                  " in the static data; the town has no townsfolk");
        settings = std::make_shared<NPCGeneratorSettingsModel>();
    }
    MaxMonstersCount = settings->MaxMonstersCount;
    NPC::RandomRespawnDelay = settings->RandomRespawnDelay;
    if (!game) return;
    const auto storage = game->GenericDataStorage();
    // Has to be asked before npcData(), which hands the storage a maker for a missing record;
    // afterwards a fresh start would look like a loaded one.
    if (storage && !storage->GetData(NPCDataName)) firstStart_ = true;
    const auto data = npcData();
    // Runs backwards so that erasing an entry shifts only those already checked. With three states
    // i takes 2, 1, 0; the test comes before the decrement shows in the body, so an empty list
    // never enters the loop and the unsigned index is not used after wrapping.
    for (auto i = data->NPCList.size(); i-- > 0;) {
        const auto& s = data->NPCList[i];
        if (s && s->Model()) continue;
        engine::Debug::LogWarning("Saved monster " + (s ? s->NPCName + " (" + s->NPCPath + ")" : std::string("?")) +
                                  " names no monster kind; it is dropped");
        data->NPCList.erase(data->NPCList.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Comes after the purge, so reward entries are bound only for states whose kind was found.
    data->Init();
    allMonsters = game->GetAllModelsInGroup<NPCModel>(NPCModel::EnemiesGroupPath);
}

void NPCGenerator::InternalDispose() {
    OnAddMonster.Clear();
    OnKillMonster.Clear();
    townsfolk_.clear();
    DropInstance();
}

void NPCGenerator::Init() {
    // Every start, the first too: a monster made while the map was not loaded (a quest's) has only its state.
    LoadState();
    // Must follow LoadState. A summon that ended meanwhile adds a new state and, on the map, its
    // figure at once; loading the states afterwards would make a second figure for the same state.
    CheckSummon();
    firstStart_ = false;
    CreateTownsfolk();
}

void NPCGenerator::CreateTownsfolk() {
    townsfolk_.clear();
    for (const auto& look : settings->GetCitizens())
        if (auto* citizen = CreateNewCitizen(look)) townsfolk_.emplace_back(citizen->gameObject());
}

// A failure at any step leaves a null that falls through to the one check on citizen. A missing
// map group is no failure: the walker is then made without a parent.
Citizen* NPCGenerator::CreateNewCitizen(const std::string& look) {
    const auto tpl = engine::Resources::LoadTemplate(CitizenTemplate);
    auto* controller = IsometricController::Instance();
    auto* group = controller ? controller->Group() : nullptr;
    auto* obj = tpl ? engine::Resources::Instantiate(*tpl, group ? group->transform() : nullptr) : nullptr;
    auto* citizen = obj ? obj->GetComponent<Citizen>() : nullptr;
    if (!citizen) {
        engine::Debug::LogError("Template " + CitizenTemplate + " makes no townsfolk walker; " + look + " is left out");
        // The template may yield an object that has no Citizen on it; it is destroyed so that no
        // stray object stays in the scene.
        if (obj) engine::GameObject::Destroy(obj);
        return nullptr;
    }
    obj->SetName(look);
    // The model is built from the look's name alone, not fetched from the game data, and the state
    // is null because townsfolk have no saved record.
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
    // One record shared by all calls made without a storage, so monsters added in that time can
    // still be counted and found. It is not merged into the storage's record when one appears.
    static auto unsaved = std::make_shared<NPCData>();
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto storage = state ? state->GenericDataStorage() : nullptr;
    if (!storage) return unsaved;
    const engine::serial::Any current = storage->GetData(NPCDataName);
    if (current && !current.Is<NPCData>())
        engine::Debug::LogError("Generic data " + NPCDataName + " is not a monster record; a new one replaces it");
    return storage->GetSafeData<NPCData>(NPCDataName, [] { return std::make_shared<NPCData>(); });
}

bool NPCGenerator::IsOnMap() { return IsometricController::Instance() != nullptr; }

// ---- creation

NPCGenerator::StatePtr NPCGenerator::CreateNewState(const ModelPtr& model, const std::string& name) {
    // A null model is let through quietly; the overload taking a path relies on this after logging
    // the unknown kind.
    if (!model) return nullptr;
    auto state = std::make_shared<NPCData::NPCState>();
    state->NPCPath = model->GetFullPath();
    // The name decides the numbering in AddState, which goes one past the highest ID of that name:
    // with IDs 1 and 3 in the list the new state gets 4, and the gap at 2 stays.
    state->NPCName = name.empty() ? model->Name() : name;
    return npcData()->AddState(std::move(state));
}

NPCGenerator::StatePtr NPCGenerator::CreateNewState(const std::string& modelPath, const std::string& name) {
    const auto model =
        CurrentGameState::IsExist() ? CurrentGameState::Instance()->GetModel<NPCModel>(modelPath) : nullptr;
    if (!model) engine::Debug::LogError("No monster kind " + modelPath + "; no monster is made");
    return CreateNewState(model, name);
}

// The state is already in the list and numbered when prepare runs, but nothing has been shown or
// announced yet. What prepare writes is therefore in place for the figure and for the OnAddMonster
// listeners.
NPCGenerator::StatePtr NPCGenerator::CreateNewMonster(const ModelPtr& model, const std::string& name,
                                                      const std::function<void(NPCData::NPCState&)>& prepare) {
    auto state = CreateNewState(model, name);
    if (!state) return nullptr;
    if (prepare) {
        prepare(*state);
        // Binds the reward entries that prepare may just have added to their item nodes.
        state->Init();
    }
    Monster* monster = IsOnMap() ? MakeMonsterObject(model, state) : nullptr;
    // Also without the map: the monster's time runs from its making, not from the next map start.
    StartLifeTimer(model, state, monster);
    OnAddMonster.Raise(model, state);
    return state;
}

NPCGenerator::StatePtr NPCGenerator::CreateNewMonster(const std::string& modelPath, const std::string& name) {
    const auto model =
        CurrentGameState::IsExist() ? CurrentGameState::Instance()->GetModel<NPCModel>(modelPath) : nullptr;
    if (!model) {
        engine::Debug::LogError("No monster kind " + modelPath + "; no monster is made");
        return nullptr;
    }
    return CreateNewMonster(model, name);
}

// A LifeTime of zero or less means no time limit: the state keeps no link, and LoadMonster then
// skips its timer check.
void NPCGenerator::StartLifeTimer(const ModelPtr& model, const StatePtr& state, Monster* monster) {
    if (model->LifeTime <= 0) return;
    auto timer = std::make_shared<Timer>(Monster::GetLifeTimerName(*state), model->LifeTime);
    auto link = timer->Start();
    if (!link) {
        engine::Debug::LogError("Life timer " + timer->Name() + " could not start; the monster lives on");
        return;
    }
    // The link goes to two places because LoadMonster needs both: it takes the timer's name from
    // the state and asks the kind for the running timer. The figure's InitLifeTimer is called only
    // after both are set.
    state->LifeTimerLink = link;
    model->AddLinkedTimer(link);
    if (monster) monster->InitLifeTimer();
}

// A failure costs only the figure. The state stays in the list, still counts as alive, and the
// callers go on to raise OnAddMonster.
Monster* NPCGenerator::MakeMonsterObject(const ModelPtr& model, const StatePtr& state) {
    const auto tpl = engine::Resources::LoadTemplate(MonsterTemplate);
    auto* controller = IsometricController::Instance();
    auto* group = controller ? controller->Group() : nullptr;
    auto* obj = tpl ? engine::Resources::Instantiate(*tpl, group ? group->transform() : nullptr) : nullptr;
    auto* monster = obj ? obj->GetComponent<Monster>() : nullptr;
    if (!monster) {
        engine::Debug::LogError("Template " + MonsterTemplate + " makes no monster; " + state->NPCName +
                                " is not shown on the map");
        if (obj) engine::GameObject::Destroy(obj);
        return nullptr;
    }
    monster->Init(model, state);
    return monster;
}

void NPCGenerator::LoadState() {
    const auto data = npcData();
    // Copies the pointers, not the states: an append to NPCList cannot upset the loop, while
    // changes LoadMonster makes to a state still reach the saved one.
    const auto states = data->NPCList;  // a monster's making may touch the list
    for (const auto& s : states)
        if (s) LoadMonster(s);
    // Waits until the loop is over because LoadMonster itself marks monsters whose time has run
    // out.
    data->CleanUp();
}

Monster* NPCGenerator::LoadMonster(const StatePtr& state) {
    // Only ShouldBeRemoved is turned away; a state that is Dead or UnderAttack still gets its
    // figure. A null result does not always mean failure, since it is also what a load without a
    // map returns.
    if (!state || state->MonsterState == MonsterState::ShouldBeRemoved) return nullptr;
    const auto model = state->Model();
    if (!model) {
        engine::Debug::LogWarning("Monster " + state->NPCName + " names no monster kind " + state->NPCPath +
                                  "; it is not shown");
        return nullptr;
    }
    bool lifeRuns = false;
    if (state->LifeTimerLink) {
        bool finished = false;
        const auto timer = model->GetLinkedTimer(state->LifeTimerLink->TimerName(), finished);
        if (!timer) {
            // Ended while nothing watched it (or gone from the registry): its time is over.
            state->MonsterState = MonsterState::ShouldBeRemoved;
            state->LifeTimerLink = nullptr;
            return nullptr;
        }
        lifeRuns = true;
    }
    Monster* monster = IsOnMap() ? MakeMonsterObject(model, state) : nullptr;
    if (monster && lifeRuns) monster->InitLifeTimer();
    // Raised even when no figure was made, but not for the states turned away above.
    OnAddMonster.Raise(model, state);
    return monster;
}

// ---- summoning

std::shared_ptr<Timer> NPCGenerator::SummonMonster(const ModelPtr& monster) {
    if (!monster) return nullptr;
    // The limit is the number that may live at once: with a maximum of 5, a summon starts at four
    // alive and is refused with the message at five.
    if (GetAliveMonstersCount() >= MaxMonstersCount) {
        ShowMaxMonstersMessage();
        return nullptr;
    }
    const std::string path = monster->GetFullPath();
    auto timer = std::make_shared<Timer>(monster->SummonTimerName(), monster->SummonTime);
    // Added before Start, which may finish the timer at once. The handler holds the path rather
    // than the node or this generator, and looks both up when the time comes; if the generator is
    // gone by then, nothing happens.
    timer->OnTimerFinished.Add([path](Timer*) {
        if (NPCGenerator::IsExists()) NPCGenerator::Instance()->OnSummonEnd(path);
    });
    engine::Debug::Log("Start summoning timer for: " + path);
    auto link = timer->Start();
    if (!link) {
        // Refused (a summon of that kind already runs) or ended at once (its finish already made the monster).
        return timer->IsFinished() ? timer : nullptr;
    }
    // CheckSummon finds the running summon through this link when a new generator takes over.
    monster->AddLinkedTimer(link);
    return timer;
}

void NPCGenerator::OnSummonEnd(const std::string& path) {
    engine::Debug::Log("Finished summoning timer for: " + path);
    const auto model = CurrentGameState::IsExist() ? CurrentGameState::Instance()->GetModel<NPCModel>(path) : nullptr;
    if (!model) {
        engine::Debug::LogError("The summoned monster kind " + path + " is gone; no monster is made");
        return;
    }
    CreateSummonedMonster(model);
}

void NPCGenerator::CheckSummon() {
    // Init runs at every town start, but this may pass only once per generator. A second pass
    // would add another handler to a timer still running, and one summon would then make two
    // monsters.
    if (summonsChecked_) return;
    summonsChecked_ = true;
    for (const auto& node : allMonsters) {
        if (!node) continue;
        bool finished = false;
        const auto timer = node->GetLinkedTimer(node->SummonTimerName(), finished);
        const std::string path = node->GetFullPath();
        // A summon that ended unwatched is paid out now, one still running gets its handler back,
        // and a kind with neither is left alone.
        if (finished) {
            engine::Debug::Log("Finished summoning timer for: " + path);
            CreateSummonedMonster(node);
        } else if (timer) {
            timer->OnTimerFinished.Add([path](Timer*) {
                if (NPCGenerator::IsExists()) NPCGenerator::Instance()->OnSummonEnd(path);
            });
        }
    }
}

void NPCGenerator::CreateSummonedMonster(const ModelPtr& monster) {
    // The empty name makes the monster take its node's name. ShowNPC is given path, name and ID
    // together, because the path alone would not tell it from others of its kind.
    const auto state = CreateNewMonster(monster, "");
    if (state && MapController::IsExists())
        MapController::Instance()->ShowNPC(state->NPCPath, state->NPCName, state->ID);
}

void NPCGenerator::ShowMaxMonstersMessage() {
    if (!MessageBox::ShowMessageBox(nullptr, "ID_Text_Message_MaxMonsters"))
        engine::Debug::LogError("The message ID_Text_Message_MaxMonsters could not be shown");
}

// ---- lookups

int NPCGenerator::GetAliveMonstersCount() const {
    int n = 0;
    for (const auto& s : npcData()->NPCList)
        if (s && s->IsAlive()) ++n;
    return n;
}

NPCGenerator::StatePtr NPCGenerator::GetData(const std::string& npcPath, const std::string& npcName) const {
    // The first match in list order wins whether it is alive or not, unlike GetAliveData. An empty
    // npcName matches any name.
    for (const auto& s : npcData()->NPCList)
        if (s && s->NPCPath == npcPath && (npcName.empty() || s->NPCName == npcName)) return s;
    return nullptr;
}

std::vector<NPCGenerator::StatePtr> NPCGenerator::GetAliveData(const std::string& path) const {
    // The result is a separate list, so a caller may add or remove monsters while walking it.
    std::vector<StatePtr> out;
    for (const auto& s : npcData()->NPCList)
        if (s && s->IsAlive() && s->NPCPath == path) out.push_back(s);
    return out;
}

NPCGenerator::StatePtr NPCGenerator::GetAliveData(const std::string& path, const std::string& name, int id) const {
    // An empty name and an id of -1 each match anything, so both together give the first living
    // monster of the kind. IDs are counted per name: an id without a name can fit several
    // monsters, and the earliest in the list is returned.
    for (const auto& s : GetAliveData(path))
        if ((name.empty() || s->NPCName == name) && (id == -1 || s->ID == id)) return s;
    return nullptr;
}

// ---- kills

void NPCGenerator::KillMonster(const NPCModel& model) {
    // Counted before the event, so listeners already read the new total. Only the kill record
    // changes here; the monster's own state is not touched.
    npcData()->KillNPC(model.GetFullPath());
    const auto node =
        CurrentGameState::IsExist() ? CurrentGameState::Instance()->GetModel<NPCModel>(model.GetFullPath()) : nullptr;
    // The event carries the shared node, looked up by path because the caller gives only a
    // reference. Listeners get null when there is no game state or no such node.
    OnKillMonster.Raise(node);
}

std::shared_ptr<NPCData::KillStat> NPCGenerator::GetMonsterKillCount(const NPCModel& model) {
    return npcData()->GetMonsterKillCount(model.GetFullPath());
}

int NPCGenerator::GetAllMonsterKillsCount() const { return npcData()->GetAllMonsterKillsCount(); }

namespace {
// The initializer runs during static initialization just to fill the hooks; the constant itself is
// never read. The generator is first asked for when a hook is called, not here.
[[maybe_unused]] const bool npcGeneratorInstalled = [] {
    TownInterfaceHooks::initNPCGenerator = [] { NPCGenerator::Instance()->Init(); };
    QuestTaskHooks::createMonster = [](const std::string& npcPath, const std::string& name,
                                       const QuestTaskHooks::AddMonsterItems& addItems) {
        // Looked up before the generator is touched, so an unknown kind simply answers false. The
        // answer is true once the kind is found, whether or not a figure could be made.
        const auto model =
            CurrentGameState::IsExist() ? CurrentGameState::Instance()->GetModel<NPCModel>(npcPath) : nullptr;
        if (!model) return false;
        // The rewards go into the state before anything reads them.
        NPCGenerator::Instance()->CreateNewMonster(model, name, [&](NPCData::NPCState& state) {
            // Capturing addItems by reference holds because CreateNewMonster calls this before it
            // returns and does not keep it.
            if (addItems) addItems(state.ItemsReward, state.AdditionalItemsReward);
        });
        return true;
    };
    return true;
}();
}  // namespace

QM_SERIALIZABLE(NPCGeneratorSettingsModel::MonsterLevel, "NPCGeneratorSettingsModel+MonsterLevel, Quillmere");
QM_SERIALIZABLE(NPCGeneratorSettingsModel, "NPCGeneratorSettingsModel, Quillmere");

void NPCGeneratorSettingsModel::MonsterLevel::Describe(engine::Schema<MonsterLevel>& s) {
    s.Field("KillsCount", &MonsterLevel::KillsCount)
        .Field("EnergyCoeff", &MonsterLevel::EnergyCoeff)
        .Field("WeaponsCoeff", &MonsterLevel::WeaponsCoeff)
        .Field("ExpCoeff", &MonsterLevel::ExpCoeff)
        .Field("CoinsCoeff", &MonsterLevel::CoinsCoeff);
}

// The settings are themselves a data node, hence the base fields first. The generator's
// constructor copies MaxMonstersCount and RandomRespawnDelay, so changing them in the node later
// does not reach those copies.
void NPCGeneratorSettingsModel::Describe(engine::Schema<NPCGeneratorSettingsModel>& s) {
    s.Base<DataNode>()
        .Field("RandomMonstersCount", &NPCGeneratorSettingsModel::RandomMonstersCount)
        .Field("MaxMonstersCount", &NPCGeneratorSettingsModel::MaxMonstersCount)
        .Field("RandomRespawnDelay", &NPCGeneratorSettingsModel::RandomRespawnDelay)
        .Field("Man01Count", &NPCGeneratorSettingsModel::Man01Count)
        .Field("Man02Count", &NPCGeneratorSettingsModel::Man02Count)
        .Field("Woman01Count", &NPCGeneratorSettingsModel::Woman01Count)
        .Field("Woman02Count", &NPCGeneratorSettingsModel::Woman02Count)
        .Field("MonstersLevels", &NPCGeneratorSettingsModel::MonstersLevels);
}
