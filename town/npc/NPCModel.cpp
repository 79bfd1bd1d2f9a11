/*
 * Works out what a monster kind costs and pays at the player's present kill count, and ties saved
 * monster states back to their nodes. The scaled figures go through GetCurLevel, which takes the
 * kill total from NPCGenerator and the rows from the settings node, so a counted kill can change
 * the next answer. Reward lists join the node's own entries with those of one state and share the
 * item objects. ItemsNeeded copies its items when it has to change counts, and the Clone methods
 * copy theirs.
 */
#include "town/npc/NPCModel.h"

#include <algorithm>

#include "core/state/CurrentGameState.h"
#include "core/text/Randomizer.h"
#include "platform/base/Log.h"
#include "player/PlayerInfoModel.h"
#include "quests/ui/QuestWindowHooks.h"
#include "town/npc/NPCGenerator.h"

namespace {
// The initializer runs before main's work and merely stores the hook. The game state is looked up
// when the hook is called, so a missing state or an unknown path gives nullopt.
[[maybe_unused]] const bool npcModelInstalled = [] {
    QuestWindowHooks::npcAt = [](const std::string& path) -> std::optional<QuestNPC> {
        const auto npc = CurrentGameState::IsExist() ? CurrentGameState::Instance()->GetModel<NPCModel>(path) : nullptr;
        if (!npc) return std::nullopt;
        return QuestNPC{npc->Name(), npc->AssetNameGUI(), npc->HelloTextID};
    };
    return true;
}();

using ItemPtr = NPCModel::ItemPtr;

void Append(std::vector<ItemPtr>& out, const std::vector<ItemPtr>& more) {
    out.insert(out.end(), more.begin(), more.end());
}

// A node found through the fallback is not stored in the link, so the path lookup repeats on each
// call for as long as the link itself gives none.
template <class T>
std::shared_ptr<T> Linked(const std::shared_ptr<SimpleModelLink<T>>& link) {
    if (auto m = link ? link->Model() : nullptr) return m;
    // Unlinked (a node made outside the tree, or before the late linking): ask the game state.
    if (!link || !CurrentGameState::IsExist()) return nullptr;
    return CurrentGameState::Instance()->GetModel<T>(link->Path());
}
}  // namespace

// Both links start from a path alone, so a node can be built while no game state exists.
NPCModel::NPCModel()
    : npcSettings(std::make_shared<SimpleModelLink<NPCGeneratorSettingsModel>>(NPCGeneratorSettingsModel::Path)),
      playerInfo(std::make_shared<SimpleModelLink<PlayerInfoModel>>(PlayerInfoModel::Path)) {}

NPCModel::NPCModel(std::string name) : NPCModel() { SetName(std::move(name)); }

// Items are links themselves and go into the same list as the settings and player links. Null
// entries in the item lists are left out.
ModelLinks NPCModel::GetLinks() {
    ModelLinks links;
    for (const auto* list : {&itemsNeeded, &ItemsReward, &AdditionalItemsReward})
        for (const auto& item : *list)
            if (item) links.push_back(item);
    links.push_back(npcSettings);
    links.push_back(playerInfo);
    return links;
}

std::shared_ptr<NPCGeneratorSettingsModel> NPCModel::Settings() { return Linked(npcSettings); }
std::shared_ptr<PlayerInfoModel> NPCModel::Player() { return Linked(playerInfo); }

// The returned pointer points into the settings node's vector: use it at once and don't keep it.
// Without settings, or with fewer kills than the first row asks, the result is null and levelNum
// stays 1, which callers treat as unscaled base values.
const NPCModel::MonsterLevel* NPCModel::GetCurLevel(int& levelNum) {
    levelNum = 1;
    const auto settings = Settings();
    if (!settings) return nullptr;
    const int kills = NPCGenerator::Instance()->GetMonsterKillCount(*this)->Total;
    const MonsterLevel* row = nullptr;
    for (std::size_t i = 0; i < settings->MonstersLevels.size(); ++i) {
        const auto& level = settings->MonstersLevels[i];
        // With rows starting at 0, 10 and 50 kills and a total of 12, the first two rows pass and
        // the third breaks the loop: the row is the second and levelNum is 2. A total equal to
        // KillsCount already reaches the row.
        if (level.KillsCount > kills) break;
        row = &level;
        levelNum = static_cast<int>(i) + 1;
    }
    return row;
}

const NPCModel::MonsterLevel* NPCModel::GetCurLevel() {
    int level = 1;
    return GetCurLevel(level);
}

int NPCModel::GetLevel() {
    int level = 1;
    GetCurLevel(level);
    return level;
}

// A portion of 0.1 with a maximum of 120 and a row coefficient of 1.5 costs 18. The cost follows
// the maximum energy, not what the player has left, and is 0 when no player node is found.
int NPCModel::NeededEnergy() {
    const auto* row = GetCurLevel();
    const auto player = Player();
    const float maxEnergy = player ? static_cast<float>(player->GetCurrentMaxEnergy()) : 0.f;
    return engine::mathf::RoundToInt(neededEnergyPortion * maxEnergy * (row ? row->EnergyCoeff : 1.f));
}

// Rounded here to whole coins: a base of 15 at 1.2 pays 18. The player's own reward modifiers are
// not part of this figure; the window multiplies them on top.
int NPCModel::CoinsReward() {
    const auto* row = GetCurLevel();
    return row ? engine::mathf::RoundToInt(row->CoinsCoeff * static_cast<float>(coinsReward)) : coinsReward;
}

int NPCModel::ExperienceReward() {
    const auto* row = GetCurLevel();
    return row ? engine::mathf::RoundToInt(row->ExpCoeff * static_cast<float>(experienceReward)) : experienceReward;
}

// At coefficient 1, or without a row, the node's own list comes back with its shared items and
// possible null entries, so callers check each item and must not change it.
std::vector<ItemPtr> NPCModel::ItemsNeeded() {
    const auto* row = GetCurLevel();
    if (!row || row->WeaponsCoeff == 1) return itemsNeeded;
    std::vector<ItemPtr> out;
    for (const auto& item : itemsNeeded) {
        if (!item) continue;
        auto copy = item->CloneItem();
        // The multiplication needs the copy. On the node's own item it would pile up with each
        // call: a count of 2 at coefficient 3 would become 6, then 18.
        copy->Count *= row->WeaponsCoeff;
        out.push_back(std::move(copy));
    }
    return out;
}

std::vector<ItemPtr> NPCModel::AllRewards() const {
    std::vector<ItemPtr> out = ItemsReward;
    Append(out, AdditionalItemsReward);
    return out;
}

// The vector is new but its items are still those of the node and the state, so changing an item
// here would change its source.
std::vector<ItemPtr> NPCModel::GetGuarantiedRewards(const NPCData::NPCState* state) const {
    std::vector<ItemPtr> out = ItemsReward;
    if (state) Append(out, state->ItemsReward);
    return out;
}

std::vector<ItemPtr> NPCModel::GetAdditionalRewards(const NPCData::NPCState* state) const {
    std::vector<ItemPtr> out = AdditionalItemsReward;
    if (state) Append(out, state->AdditionalItemsReward);
    return out;
}

std::vector<ItemPtr> NPCModel::GetAllRewards(const NPCData::NPCState* state) const {
    auto out = GetGuarantiedRewards(state);
    Append(out, GetAdditionalRewards(state));
    return out;
}

// At most one item comes out, and the lists themselves are untouched because a copy is shuffled.
// The shuffle matters since the first success ends the search: in a fixed order the early entries
// would win more often. Percentage is a fraction, so 0.25 means one in four, and 0 can never beat
// a draw. Two entries at 0.5 give some reward in about 75% of calls.
ItemPtr NPCModel::GetAdditionalRandomReward(const NPCData::NPCState* state) const {
    auto chances = GetAdditionalRewards(state);
    Randomizer::RandomizeList(chances);
    for (const auto& item : chances)
        if (item && item->Percentage > Randomizer::GetRandValue(0.f, 1.f)) return item;
    return nullptr;
}

// Nothing is recorded as used: a second call draws again and may give another item, so a caller
// that both shows and pays the rewards has to keep the first result.
std::vector<ItemPtr> NPCModel::GetAllRewardsAndUse(const NPCData::NPCState* state) const {
    const auto drawn = GetAdditionalRandomReward(state);
    auto out = GetGuarantiedRewards(state);
    if (drawn) out.push_back(drawn);
    return out;
}

std::shared_ptr<NPCData::NPCState> NPCModel::GetData(const std::string& name, int id) const {
    return NPCGenerator::Instance()->GetAliveData(GetFullPath(), name, id);
}

// ---- NPCData's parts that need the nodes

std::shared_ptr<NPCModel> NPCData::NPCState::Model() const {
    // The cache is a weak reference, so a state never keeps its node alive. Once the node is gone,
    // the next call looks it up again by NPCPath.
    if (auto cached = model_.lock()) return cached;
    if (NPCPath.empty() || !CurrentGameState::IsExist()) return nullptr;
    auto node = CurrentGameState::Instance()->GetModel<NPCModel>(NPCPath);
    model_ = node;
    return node;
}

// Resolves each reward's ItemModel from its ItemName and drops the entries that have none. With no
// game state nothing can be resolved and both lists end up empty without a warning, so the state
// has to exist first.
void NPCData::NPCState::Init() {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    for (auto* list : {&ItemsReward, &AdditionalItemsReward})
        for (const auto& item : *list) {
            if (!item) continue;
            item->Model = state ? state->GetModel<ItemModel>(item->ItemName) : nullptr;
            if (!item->Model && state)
                engine::Debug::LogWarning("Monster " + NPCName + " rewards " + item->ItemName +
                                          ", which names no item; that entry is ignored");
        }
    // Erased after the loop, because removing entries inside it would invalidate the iteration.
    std::erase_if(ItemsReward, [](const auto& i) { return !i || !i->Model; });
    std::erase_if(AdditionalItemsReward, [](const auto& i) { return !i || !i->Model; });
}

// Copies the reward items one by one, so changes to the clone's items leave this state alone.
// LifeTimerLink and DropList stay unset here, and the cached node is looked up anew when asked
// for.
std::shared_ptr<NPCData::NPCState> NPCData::NPCState::Clone() const {
    auto c = std::make_shared<NPCState>();
    c->NPCPath = NPCPath;
    c->NPCName = NPCName;
    c->ID = ID;
    c->position = position;
    c->IsRespawned = IsRespawned;
    c->MonsterState = MonsterState;
    for (const auto& i : ItemsReward)
        if (i) c->ItemsReward.push_back(i->CloneItem());
    for (const auto& i : AdditionalItemsReward)
        if (i) c->AdditionalItemsReward.push_back(i->CloneItem());
    return c;
}

// Adds the two parts that the state's own Clone leaves out. The timer link and the kill counters
// become new objects, so the copy can be changed apart from the original; null states and counters
// are dropped.
std::shared_ptr<NPCData> NPCData::Clone() const {
    auto c = std::make_shared<NPCData>();
    for (const auto& s : NPCList)
        if (s) {
            auto copy = s->Clone();
            copy->LifeTimerLink = s->LifeTimerLink ? std::make_shared<TimerLinkData>(*s->LifeTimerLink) : nullptr;
            copy->DropList = s->DropList;
            c->NPCList.push_back(std::move(copy));
        }
    for (const auto& [path, stat] : KillsCounts)
        if (stat) c->KillsCounts[path] = std::make_shared<KillStat>(*stat);
    return c;
}

QM_SERIALIZABLE(NPCModel, "NPCModel, Quillmere");

// The lower-case coinsReward, experienceReward, neededEnergyPortion and itemsNeeded are the base
// values. The level-scaled ones are computed by the methods and never stored.
void NPCModel::Describe(engine::Schema<NPCModel>& s) {
    s.Base<DataNode>()
        .Field("Type", &NPCModel::Type)
        .Field("Battle", &NPCModel::Battle)
        .Field("NeededLevel", &NPCModel::NeededLevel)
        .Field("neededEnergyPortion", &NPCModel::neededEnergyPortion)
        .Field("LifeTime", &NPCModel::LifeTime)
        .Field("coinsReward", &NPCModel::coinsReward)
        .Field("experienceReward", &NPCModel::experienceReward)
        .Field("HelloTextID", &NPCModel::HelloTextID)
        .Field("ItemsReward", &NPCModel::ItemsReward)
        .Field("AdditionalItemsReward", &NPCModel::AdditionalItemsReward)
        .Field("itemsNeeded", &NPCModel::itemsNeeded)
        .Field("Skins", &NPCModel::Skins)
        .Field("SummonTime", &NPCModel::SummonTime)
        .Field("SummonSpeedUpPrice", &NPCModel::SummonSpeedUpPrice)
        .Field("SpeedUpPriceType", &NPCModel::SpeedUpPriceType)
        .Field("MiniGameInfo", &NPCModel::MiniGameInfo);
}

QM_SERIALIZABLE(NPCData::DropData, "NPCData+DropData, Quillmere");
QM_SERIALIZABLE(NPCData::NPCState, "NPCData+NPCState, Quillmere");
QM_SERIALIZABLE(NPCData, "NPCData, Quillmere");

void NPCData::DropData::Describe(engine::Schema<DropData>& s) {
    s.Field("Type", &DropData::Type).Field("Count", &DropData::Count);
}

// The node is stored as NPCPath alone; the cached reference has no key and is rebuilt by Model().
void NPCData::NPCState::Describe(engine::Schema<NPCState>& s) {
    s.Field("NPCPath", &NPCState::NPCPath)
        .Field("NPCName", &NPCState::NPCName)
        .Field("ID", &NPCState::ID)
        .Field("IsRespawned", &NPCState::IsRespawned)
        .Field("MonsterState", &NPCState::MonsterState)
        .Field("LifeTimerLink", &NPCState::LifeTimerLink)
        .Field("DropList", &NPCState::DropList)
        .Field("ItemsReward", &NPCState::ItemsReward)
        .Field("AdditionalItemsReward", &NPCState::AdditionalItemsReward)
        .Field("position", &NPCState::position);
}

// The kill counters are kept beside the list, not inside the states, so a kind's level does not
// depend on which monsters are still listed.
void NPCData::Describe(engine::Schema<NPCData>& s) {
    s.Field("NPCList", &NPCData::NPCList).Field("KillsCounts", &NPCData::KillsCounts);
}
