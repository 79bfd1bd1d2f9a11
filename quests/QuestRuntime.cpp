/*
 * Drives the quest graph at run time: it loads the definitions, restores the saved storyline,
 * keeps the controller's lists of running and completed quests, hands out rewards and reports
 * analytics. InitStoryline must run before InitQuests, because the first builds the records and
 * the second completes the root record, which sets the graph going. From then on the records raise
 * static events, which Bind connects to the handlers here; these update the lists, histories and
 * rewards and pass the news on through the controller. Definitions are let go after start-up, so
 * code that needs one asks the record, which can fetch it back through the source installed by the
 * constructor.
 */
#include "QuestRuntime.h"

#include <algorithm>
#include <cstdint>

#include "AddItemTask.h"
#include "AddMonsterTask.h"
#include "BlockByTimeCondition.h"
#include "CompleteHOCondition.h"
#include "FindItemCondition.h"
#include "KillMonsterCondition.h"
#include "QuestsTimeEndController.h"
#include "core/save/PlayersManager.h"
#include "core/state/CurrentGameState.h"
#include "core/state/QuillmereCGS.h"
#include "core/timers/Timer.h"
#include "ho/LocationData.h"
#include "ho/LocationModel.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Application.h"
#include "platform/tween/TweenEngine.h"
#include "player/AdditionalAnalyticsData.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "player/PlayerHooks.h"
#include "player/drops/DropController.h"
#include "player/drops/DropHooks.h"
#include "player/windows/BoughtWindowStarter.h"
#include "player/windows/BoughtWindowViewController.h"

// ---- sections: construction, binding, start-up, the records' events, rewards, analytics, locations,
// histories, chains

namespace {
using State = QuestModel::QuestState;
using Origin = ResourceAnalytics::ItemType;

// Null when no game state exists, so callers test the result before using it.
std::shared_ptr<CurrentGameState> GameState() {
    return CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
}

// Prefers the model already resolved in the entry and looks it up by name only when there is none.
// Null when the name is empty or no game state exists.
std::shared_ptr<ItemModel> ItemOf(const InventoryModel::Item& entry) {
    if (entry.Model) return entry.Model;
    const auto state = GameState();
    return state && !entry.ItemName.empty() ? state->GetModel<ItemModel>(entry.ItemName) : nullptr;
}

// A single buy condition is enough. Null entries fail the cast and count as no match.
bool HasBuyCondition(const std::shared_ptr<QuestModel>& model) {
    if (!model) return false;
    return std::any_of(model->CompleteConditions.begin(), model->CompleteConditions.end(),
                       [](const auto& c) { return std::dynamic_pointer_cast<BuyItemCondition>(c) != nullptr; });
}

// The text is also the tail of an event name in SendAnalyticsAboutQuest: New gives "QuestStarted",
// Dismissed gives "QuestDismissed". States without a case of their own, such as InProgress, read
// "Unknown".
const char* StateText(State s) {
    switch (s) {
        case State::New:
            return "Started";
        case State::Completed:
            return "Completed";
        case State::Dismissed:
            return "Dismissed";
        default:
            return "Unknown";
    }
}

// Compares by item name, so entries whose models are not resolved still match. Unless ignored, the
// counts must be equal: 5 of an item does not match a search for 3.
bool Matches(const InventoryModel::Item& a, const InventoryModel::Item& b, bool ignoreCount) {
    return a.ItemName == b.ItemName && (ignoreCount || a.Count == b.Count);
}
}  // namespace

// ---- construction

QuestRuntime::QuestRuntime(GameController& controller)
    : gc(controller), storage([] {
          // Each step may be missing, and then the storage is built on a null node instead of
          // failing here.
          const auto state = GameState();
          const auto root = state ? state->StaticDataRoot() : nullptr;
          return root ? root->GetNode(QuillmereCGS::StorylineNodeName) : nullptr;
      }()) {
    if (const auto state = GameState())
        questsChains = state->GetAllModelsInGroup<QuestsChainModel>(QuestsChainModel::RootNodePath);
    // A simulation's driver reads its own quest data.
    if (!GameController::IsSimulation() && !storage.Load(QuestsStorage::AssetPath) && HasSavedStoryline()) {
        // A broken install under a played storyline: it would go on from nothing and be saved over the player's.
        PlayersManager::RefuseSaves(storage.LoadError());
        // The refusal of saves above holds even when there is no application to report the failure
        // to.
        if (auto* app = engine::Application::Current()) app->Fail(storage.LoadError());
    }
    // The function is static and may be called after this runtime is gone, so it captures nothing
    // and looks the current runtime up at each call. Without one the record gets no definition.
    QuestModel::QuestData::DefinitionSource = [](const std::string& name) -> std::shared_ptr<QuestModel> {
        auto* runtime = Current();
        return runtime ? runtime->Storage().GetQuest(name, true) : nullptr;
    };
}

// Reads the saved data directly, because the constructor asks before InitStoryline has set the
// storyline. Either list being filled counts as a played storyline.
bool QuestRuntime::HasSavedStoryline() {
    const auto state = GameState();
    const auto generic = state ? state->GenericDataStorage() : nullptr;
    const auto saved = generic ? generic->GetData<StorylineData>(StorylineData::DataTypeName) : nullptr;
    return saved && !(saved->StorylineProgress.empty() && saved->KeptProgress.empty());
}

// The controller's disposal unbinds; a controller left at exit may outlive the records' static events.
QuestRuntime::~QuestRuntime() = default;

// Null without a controller, and also when the controller's quest runtime is of another type.
QuestRuntime* QuestRuntime::Current() {
    return GameController::IsExists() ? dynamic_cast<QuestRuntime*>(GameController::Instance()->Quests()) : nullptr;
}

// ---- binding

void QuestRuntime::Bind() {
    // A second call would attach each handler twice and overwrite the connections Unbind needs to
    // remove the first set.
    if (bound) return;
    bound = true;
    // The record events are static while the handlers hold this runtime, so the connections are
    // kept for Unbind, which has to run before the runtime is destroyed.
    activated_ = QuestModel::QuestData::OnQuestActivated.Add([this](Record r, bool met) { OnQuestActivated(r, met); });
    registered_ =
        QuestModel::QuestData::OnQuestFirstTimeRegistered.Add([this](Record r) { OnQuestFirstTimeRegistered(r); });
    dismissed_ = QuestModel::QuestData::OnQuestDismissed.Add(
        [this](bool completed, Record r, std::shared_ptr<QuestModel> model) {
            OnActiveQuestDismissed(completed, r, model);
        });
    gc.OnQuestCompleted.Add([this](std::shared_ptr<IQuestRecord> q) {
        if (const auto r = std::dynamic_pointer_cast<QuestModel::QuestData>(q))
            SendAnalyticsAboutQuest(r, State::Completed);
    });
}

void QuestRuntime::Unbind() {
    if (!bound) return;
    bound = false;
    QuestModel::QuestData::OnQuestActivated.Remove(activated_);
    QuestModel::QuestData::OnQuestFirstTimeRegistered.Remove(registered_);
    QuestModel::QuestData::OnQuestDismissed.Remove(dismissed_);
}

// ---- start-up

void QuestRuntime::InitStoryline() {
    if (const auto state = GameState(); state && state->GenericDataStorage()) {
        const auto generic = state->GenericDataStorage();
        const engine::serial::Any current = generic->GetData(StorylineData::DataTypeName);
        // Checked before GetSafeData, since afterwards the wrongly typed entry would already be
        // replaced and nothing would be left to report.
        if (current && !current.Is<StorylineData>())
            engine::Debug::LogError("Generic data StorylineData is not a storyline; a new one replaces it");
        storyline = generic->GetSafeData<StorylineData>(StorylineData::DataTypeName,
                                                        [] { return std::make_shared<StorylineData>(); });
    }
    // Forces the full preparation when the quest data may have changed. With 200 quests remembered
    // and 203 loaded, the flag drops and everything below is rebuilt; a change that keeps the
    // count is noticed only through the update hook.
    if (PlayerHooks::firstStartAfterUpdate() || storage.Count() != storyline->PrevQuestsCount)
        storyline->LocationsPrepared = false;
    // The short path relies on histories and location contents from an earlier full preparation,
    // so it only restores the records and processes the item history.
    if (storyline->LocationsPrepared) {
        storyline->InitProgress();
        ProcessQuestItemsHistory();
    } else {
        storyline->InitProgress(storage, false);
        InitQuestItemsHistory();
        InitQuestMonstersHistory();
        CreateCollectionsSortOrder();
        // Remembered so that the next start with the same data compares equal and can take the
        // short path.
        storyline->PrevQuestsCount = storage.Count();
        // Every quest of the storyline, finished or not, lists its location items.
        StorylineData whole;
        // Built in a local storyline, so that this complete listing does not fill the player's own
        // one.
        whole.InitProgress(storage, true);
        PrepareLocations(whole.StorylineProgress);
    }
    gc.rootQuest = storyline->GetRoot();
    FillQuestsProgress();
    // Definitions are released last, because the histories, the sort order and the location lists
    // above all read them through the records.
    storyline->ClearModels();
    storage.ClearAllReferences();
}

void QuestRuntime::InitQuests() {
    QuestsTimeEndController::Instance()->Init();
    if (const auto root = storyline->GetRoot()) {
        // Weights must be in place before the root completes: completing it makes its children
        // available, and a child leaves Unknown only once its weight is 0 or less.
        root->InitWeights();
        // The root is never played. Dismissed makes it count as finished, whatever state it was
        // restored with, so its children can follow.
        root->State = State::Dismissed;
        root->Complete();
    } else {
        engine::Debug::LogError("The storyline has no quest named Root; no quest starts");
    }
    // Comes after the root's completion, because AddItemsToLocations walks the running quests and
    // completing the root can add to them. Setting the flag afterwards allows the short path in
    // InitStoryline at the next start.
    if (!storyline->LocationsPrepared) {
        AddItemsToLocations(false);
        storyline->LocationsPrepared = true;
    }
}

// Sorts the restored records into the controller's two lists without raising any event.
void QuestRuntime::FillQuestsProgress() {
    for (const auto& r : storyline->StorylineProgress) {
        if (!r) continue;
        auto& list = r->IsInProgress() ? gc.questsInProgress : gc.questsCompleted;
        // Completed records wait in their list for dismissal. Unknown and Dismissed ones belong to
        // neither list and are passed over.
        if (!r->IsInProgress() && r->State != State::Completed) continue;
        if (std::find(list.begin(), list.end(), r) == list.end()) list.push_back(r);
    }
}

std::shared_ptr<IQuestRecord> QuestRuntime::GetQuest(const std::string& questName) const {
    return storyline->GetQuestData(questName);
}

// When several chains contain the quest, the first in group order wins.
std::shared_ptr<DataNode> QuestRuntime::GetChainWithQuest(const std::string& questName) const {
    for (const auto& chain : questsChains)
        if (chain && chain->Contains(questName)) return chain;
    return nullptr;
}

// Goes through SourceModel and not BoundModel, so a released definition can be fetched back. The
// result can still be null, and callers check it.
std::shared_ptr<QuestModel> QuestRuntime::ModelOf(const Record& r) { return r ? r->SourceModel() : nullptr; }

// ---- the records' events

void QuestRuntime::OnQuestActivated(const Record& obs, bool completed) {
    if (!obs) return;
    auto& list = gc.questsInProgress;
    // The event comes at every registration, but the rest must happen once per run of the quest.
    // Records listed by FillQuestsProgress stop here too, so a restart sends no second start event
    // for them.
    if (std::find(list.begin(), list.end(), obs) != list.end()) return;
    // Listed before the event below is raised, so its listeners already find the quest among the
    // running ones.
    list.push_back(obs);
    const auto model = ModelOf(obs);
    AddQuestItemsToHistory(model);
    AddQuestMonstersToHistory(model);
    SendAnalyticsAboutQuest(obs, State::New);
    ResourceAnalytics::NewProgressionEvent(ResourceAnalytics::GAProgressionStatus::Start, "Quests", obs->Name);
    gc.SendActiveQuestsToPlayFab();
    gc.OnNewQuestInProgress.Raise(obs);
    // An already met quest completes through the hub's normal path.
    if (completed && obs->IsVisible())
        engine::TweenEngine::delayedCall(
            [] {
                // The controller may be gone by the time the delayed call runs, so it is looked up
                // then instead of being captured.
                if (GameController::IsExists()) GameController::Instance()->Notify(nullptr, GameEventType::None);
            },
            1);
}

void QuestRuntime::OnQuestFirstTimeRegistered(const Record& quest) {
    if (!quest) return;
    // try_emplace leaves an existing start time alone, so LeadTime counts from the first
    // registration even if the quest registers again before completing.
    AdditionalAnalyticsData::Get()->CurrentQuestStarts.try_emplace(quest->Name, Timer::CurSystemTime());
}

void QuestRuntime::OnActiveQuestDismissed(bool completed, const Record& data,
                                          const std::shared_ptr<QuestModel>& model) {
    if (!data) return;
    // Taken off the lists before any listener hears of the dismissal. This also unbinds the
    // definition, which is why the code below works with the model passed in.
    RemoveQuest(data);
    if (!model && !gc.OnQuestDismissed.Empty()) {
        gc.OnQuestDismissed.Raise(data);
        return;
    }
    // Rewards, the Complete progression event and the dismissal analytics belong to a completed
    // quest only; one that ran out gets none of them.
    if (completed) {
        if (model) GiveRewardFromQuest(data, model);
        SendAnalyticsAboutQuest(data, State::Dismissed);
        ResourceAnalytics::NewProgressionEvent(ResourceAnalytics::GAProgressionStatus::Complete, "Quests", data->Name);
        gc.SendActiveQuestsToPlayFab();
    }
    gc.OnQuestDismissed.Raise(data);
    if (!completed) gc.OnQuestDismissedUncompleted.Raise(data);
    // Sent for both outcomes, with the definition as the source. It comes last, when the record
    // has left the lists and any reward has been given.
    gc.Notify(engine::serial::Any(model), GameEventType::QuestCompleted);
}

// Erases from both lists without asking the state, so it works for running and completed quests
// alike and does nothing for a record in neither.
void QuestRuntime::RemoveQuest(const Record& obs) {
    std::erase(gc.questsInProgress, std::static_pointer_cast<IQuestRecord>(obs));
    std::erase(gc.questsCompleted, std::static_pointer_cast<IQuestRecord>(obs));
    if (obs) obs->SetSourceModel(nullptr);
}

// ---- rewards

void QuestRuntime::GiveRewardFromQuest(const Record& data, const std::shared_ptr<QuestModel>& model) {
    if (!data || !model) return;
    const auto pos = DropHooks::DropSourcePosition();
    // The origin comes from the definition in hand: the record has already let its own go.
    const Origin origin = HasBuyCondition(model) ? Origin::SpecialOfferQuest : Origin::Quest;
    const auto modifiers = PlayerController::Instance()->Modifiers();
    // Without modifiers the factors are 1 and the rewards stay as defined.
    const float xpFactor = modifiers ? modifiers->QuestXPReward : 1.f;
    const float coinsFactor = modifiers ? modifiers->QuestCoinsReward : 1.f;
    auto* drops = DropController::Instance();
    // The scaled amount is cut to a whole number: 25 with a factor of 1.5 is 37.5 and gives 37,
    // while 1 with a factor of 0.5 gives 0 and so no drop below. Coupons are not scaled.
    const int xp = static_cast<int>(static_cast<float>(model->ExperienceReward) * xpFactor);
    const int coins = static_cast<int>(static_cast<float>(model->CoinsReward) * coinsFactor);
    if (xp >= 1) drops->AddAndShowDrop(PlayerController::XPResource, xp, pos, origin, data->Name);
    if (coins >= 1) drops->AddAndShowDrop(PlayerController::CoinsResource, coins, pos, origin, data->Name);
    if (model->CouponsReward >= 1)
        drops->AddAndShowDrop(PlayerController::CouponsResource, model->CouponsReward, pos, origin, data->Name);
    for (const auto& entry : model->ItemsReward)
        if (entry) GameController::MakeDropFromItem(ItemOf(*entry), entry->Count, false, origin, data->Name);
}

ViewController* QuestRuntime::GiveRewardFromQuestChain(const Record& data) {
    if (!data || !data->QuestsChain) return nullptr;
    // Marked as received before the checks, so a chain without a usable item reward is settled
    // too, only without a window.
    data->QuestChainRewardReceived = true;
    const auto& reward = data->QuestsChain->ItemReward;
    if (!reward || !ItemOf(*reward)) return nullptr;
    const Origin origin = HasBuyCondition(data->BoundModel()) ? Origin::SpecialOfferQuest : Origin::Quest;
    InventoryModel::Item item(ItemOf(*reward), reward->Count);
    return BoughtWindowStarter::ShowList(nullptr, {item}, origin, false, false);
}

// Searches running quests only, in list order, and returns the first match. For each quest the
// chain's reward is tried before the quest's own items.
QuestRuntime::Record QuestRuntime::FindQuestWithItem(const InventoryModel::Item& item, bool ignoreCount) const {
    for (const auto& q : gc.questsInProgress) {
        const auto r = std::dynamic_pointer_cast<QuestModel::QuestData>(q);
        if (!r) continue;
        if (r->QuestsChain && r->QuestsChain->ItemReward && Matches(*r->QuestsChain->ItemReward, item, ignoreCount))
            return r;
        if (const auto model = r->SourceModel())
            for (const auto& entry : model->ItemsReward)
                if (entry && Matches(*entry, item, ignoreCount)) return r;
    }
    return nullptr;
}

// False means that the storyline has no such quest. True says only that the reset was carried out
// on the record.
bool QuestRuntime::ResetQuestState(const std::string& questName, bool includeChildrens) {
    const auto r = storyline->GetQuestData(questName);
    if (!r) return false;
    r->ResetState(includeChildrens);
    return true;
}

// ---- analytics

void QuestRuntime::SendAnalyticsAboutQuest(const Record& data, State qs) {
    if (!data) return;
    std::vector<engine::services::AnalyticsParameter> params{{"QuestName", data->Name}};
    // Uses the bound definition without fetching one back. With none bound, as after RemoveQuest,
    // the event goes out without conditions and items.
    if (const auto& model = data->BoundModel()) {
        std::string conditions, items;
        for (const auto& c : model->CompleteConditions)
            if (c) conditions += c->ClassName() + ", ";
        for (const auto& e : model->ItemsReward)
            if (e) items += e->ItemName + " ";
        if (!conditions.empty()) params.push_back({"Conditions", conditions});
        if (!items.empty()) params.push_back({"Rewarded Items", items});
    }
    const auto info = PlayerController::Instance()->PlayerInfo();
    params.push_back({"Level", static_cast<double>(info->Level())});
    params.push_back({"Energy", static_cast<double>(info->Energy())});
    params.push_back({"Coins", static_cast<double>(info->Coins())});
    params.push_back({"Crystals", static_cast<double>(info->Crystals())});
    params.push_back({"State", std::string(StateText(qs))});
    if (qs == State::Completed) {
        const auto analytics = AdditionalAnalyticsData::Get();
        // A completed quest with no recorded start is still reported, only without LeadTime.
        if (const auto* start = analytics->CurrentQuestStarts.Find(data->Name)) {
            // Hours the quest took: now minus its start.
            const double hours = static_cast<double>(Timer::CurSystemTime() - *start) / 3600000.0;
            // A start 5,400,000 ms ago gives 1.5 hours.
            params.push_back({"LeadTime", hours});
            // Dropped only after the start has been read. With the entry gone, a later replay can
            // record a fresh start in OnQuestFirstTimeRegistered.
            analytics->CurrentQuestStarts.erase(data->Name);
        }
    }
    ResourceAnalytics::NewCustomEvent("Quests", params);
    // The parameters are moved into this call, so any further event that needs them must be sent
    // before it.
    ResourceAnalytics::NewCustomEvent(std::string("Quest") + StateText(qs), std::move(params));
}

// ---- locations

void QuestRuntime::PrepareLocations(const std::vector<Record>& records) {
    const auto state = GameState();
    if (!state) return;
    const auto locations = state->GetAllModelsInGroup<LocationModel>(LocationModel::GroupPath);
    for (const auto& location : locations)
        if (const auto data = location ? location->LocationData() : nullptr) {
            // All locations are emptied before any quest is added, because several quests may put
            // items into the same location and clearing along the way would lose the earlier ones.
            data->ContainingItems.clear();
            data->PossibleSlots.clear();
        }
    for (const auto& r : records) AddItemsFromQuest(ModelOf(r), true);
    // Slots are filled in a pass of their own, once every quest has added its items.
    for (const auto& location : locations)
        if (const auto data = location ? location->LocationData() : nullptr) data->FillUpPossibleSlots(true);
}

void QuestRuntime::AddItemsToLocations(bool prepare) {
    // Walks a copy, so a change to the running quests during the loop cannot break the iteration.
    const auto list = gc.questsInProgress;
    // A record of another type becomes null in the cast, and both ModelOf and AddItemsFromQuest
    // accept null.
    for (const auto& q : list) AddItemsFromQuest(ModelOf(std::dynamic_pointer_cast<QuestModel::QuestData>(q)), prepare);
}

void QuestRuntime::AddItemsFromQuest(const std::shared_ptr<QuestModel>& quest, bool prepare) {
    const auto state = GameState();
    if (!quest || !state) return;
    for (const auto& task : quest->StartTasks) {
        const auto add = std::dynamic_pointer_cast<AddItemTask>(task);
        // Only tasks that add an item to a named location matter here. A destination that names no
        // known location is passed over as well.
        if (!add || add->Destination.empty()) continue;
        if (const auto location = state->GetModel<LocationModel>(add->Destination)) add->AddItem(location, prepare);
    }
}

// ---- histories

void QuestRuntime::AddQuestItemsToHistory(const std::shared_ptr<QuestModel>& quest) {
    if (!quest) return;
    const auto state = GameState();
    for (const auto& c : quest->CompleteConditions) {
        // Only find conditions add items here; a kill condition is merely checked for an existing
        // NPC, and its monster is recorded by AddQuestMonstersToHistory.
        if (const auto find = std::dynamic_pointer_cast<FindItemCondition>(c)) {
            if (find->ItemToFind) gc.AddItemToHistory(*find->ItemToFind);
        } else if (const auto kill = std::dynamic_pointer_cast<KillMonsterCondition>(c)) {
            // The town's monsters (and the items needed to attack them) are not built yet.
            if (!state || !state->GetModel(kill->NPCPath))
                engine::Debug::LogWarning("NPC from condition does not exists:" + quest->Name() + ", " + kill->NPCPath);
        }
    }
    // Items the quest hands out or places itself belong to the history as well as those it asks
    // for.
    for (const auto& task : quest->StartTasks)
        if (const auto add = std::dynamic_pointer_cast<AddItemTask>(task); add && add->InvItem)
            gc.AddItemToHistory(*add->InvItem);
}

void QuestRuntime::InitQuestItemsHistory() {
    gc.ClearQuestItemsHistory();
    // Finished quests count too. Unknown ones are left out, as they have not become available;
    // OnQuestActivated adds their items when they start.
    for (const auto& r : storyline->StorylineProgress)
        if (r && r->State != State::Unknown) AddQuestItemsToHistory(ModelOf(r));
}

void QuestRuntime::ProcessQuestItemsHistory() { gc.ProcessQuestItemsHistory(PlayerHooks::collectionsItemsNeeded()); }

void QuestRuntime::AddQuestMonstersToHistory(const std::shared_ptr<QuestModel>& quest) {
    if (!quest) return;
    // Monsters come from two places, those to be killed and those the start tasks add. Both are
    // recorded by NPC path, so the NPC need not exist yet.
    for (const auto& c : quest->CompleteConditions)
        if (const auto kill = std::dynamic_pointer_cast<KillMonsterCondition>(c)) gc.AddMonsterToHistory(kill->NPCPath);
    for (const auto& task : quest->StartTasks)
        if (const auto add = std::dynamic_pointer_cast<AddMonsterTask>(task)) gc.AddMonsterToHistory(add->NPCPath);
}

void QuestRuntime::InitQuestMonstersHistory() {
    gc.ClearQuestMonstersHistory();
    // Same selection as for the items: every record that has left Unknown.
    for (const auto& r : storyline->StorylineProgress)
        if (r && r->State != State::Unknown) AddQuestMonstersToHistory(ModelOf(r));
}

// Collections are passed on in storyline order, quest by quest. Unlike the histories this takes
// records in any state, so collections of quests still to come have their place too.
void QuestRuntime::CreateCollectionsSortOrder() {
    gc.ClearCollectionsSortOrder();
    for (const auto& r : storyline->StorylineProgress) {
        const auto model = ModelOf(r);
        if (!model) continue;
        for (const auto& c : model->CompleteConditions) {
            const auto find = std::dynamic_pointer_cast<FindItemCondition>(c);
            const auto item = find && find->ItemToFind ? find->ItemToFind->Model : nullptr;
            // Only items of a collection that has a reward take part.
            if (!item || item->Type != ItemModel::ItemType::Collection || !item->CollectionReward) continue;
            // The collection is the item's parent node, so two items of one collection pass on the
            // same name.
            if (const auto parent = item->Parent()) gc.AddCollectionToSortOrder(parent->Name());
        }
    }
}

// ---- chains

std::vector<std::shared_ptr<QuestsChainModel>> QuestRuntime::GetQuestChainsInOrder() {
    std::vector<std::shared_ptr<QuestsChainModel>> collected;
    for (const auto& r : storyline->StorylineProgress) {
        if (!r || !r->QuestsChain || !r->QuestsChain->IsInDiary) continue;
        // Several quests share a chain, so each chain is taken once, at the place of its earliest
        // quest in the storyline.
        if (std::find(collected.begin(), collected.end(), r->QuestsChain) == collected.end())
            collected.push_back(r->QuestsChain);
    }
    const auto& progress = storyline->StorylineProgress;
    const auto position = [&](const std::string& name) {
        for (std::size_t i = 0; i < progress.size(); ++i)
            if (progress[i] && progress[i]->Name == name) return static_cast<int>(i);
        // Names the storyline does not know get -1 and therefore sort before all others.
        return -1;
    };
    for (const auto& chain : questsChains) {
        if (!chain) continue;
        std::vector<std::string> names = chain->QuestsNames;
        // With A at position 2, C at 5 and X unknown, the list C, X, A becomes X, A, C. The sort
        // is stable, so several unknown names keep the order the chain gives them.
        std::stable_sort(names.begin(), names.end(),
                         [&](const std::string& a, const std::string& b) { return position(a) < position(b); });
        // Moves running quests to the end and keeps the order within both groups: if A is in
        // progress, X, A, C becomes X, C, A. It must follow the sort, which would undo it.
        std::stable_partition(names.begin(), names.end(), [&](const std::string& n) {
            const auto r = storyline->GetQuestData(n);
            return !(r && r->IsInProgress());
        });
        // Written into the shared chain model, for every chain and not just the ones returned.
        chain->SortedQuestsNames = std::move(names);
    }
    // Fully finished chains go first, and storyline order holds within both groups. The comparison
    // is exact, so a progress of 0.99 still counts as unfinished.
    std::stable_partition(collected.begin(), collected.end(),
                          [](const auto& chain) { return chain->GetProgress() == 1.f; });
    return collected;
}

// ---- offers behind time gates

std::vector<std::shared_ptr<ITimeGate>> QuestRuntime::OfferTimeGates() const {
    std::vector<std::shared_ptr<ITimeGate>> gates;
    for (const auto& r : storyline->StorylineProgress) {
        // Only hidden running quests can serve as gates here; visible ones are quests in their own
        // right.
        if (!r || !r->IsInProgress() || r->IsVisible()) continue;
        const auto model = ModelOf(r);
        if (!model) continue;
        std::shared_ptr<BlockByTimeCondition> gate;
        // Each failed cast resets the gate to null, so after the loop it holds the first time
        // condition or nothing.
        for (const auto& c : model->CompleteConditions)
            if ((gate = std::dynamic_pointer_cast<BlockByTimeCondition>(c))) break;
        if (!gate) continue;
        // The gate counts only if at least one child quest asks for a purchase with real money.
        // Children are held weakly, and one that has expired or yields no definition counts as no
        // sale.
        const bool sellsForMoney = std::any_of(r->Childs.begin(), r->Childs.end(), [](const auto& weak) {
            const auto child = weak.lock();
            const auto childModel = child ? child->SourceModel() : nullptr;
            if (!childModel) return false;
            return std::any_of(childModel->CompleteConditions.begin(), childModel->CompleteConditions.end(),
                               [](const auto& c) {
                                   const auto buy = std::dynamic_pointer_cast<BuyItemCondition>(c);
                                   return buy && buy->ItemToFind &&
                                          buy->ItemToFind->GetRealPriceResource() == ItemModel::PriceType::Money;
                               });
        });
        if (sellsForMoney) gates.push_back(gate);
    }
    return gates;
}

// The game controller builds its quest runtime through the player layer's hook.
namespace {
// The constant exists only so that its initialiser runs at program start and installs the hooks;
// nothing reads its value.
[[maybe_unused]] const bool questRuntimeInstalled = [] {
    PlayerHooks::offerTimeGates = [] {
        // Looked up at each call, since the hook stays installed while controllers come and go.
        // Without a quest runtime the list is empty.
        auto* runtime =
            GameController::IsExists() ? dynamic_cast<QuestRuntime*>(GameController::Instance()->Quests()) : nullptr;
        return runtime ? runtime->OfferTimeGates() : std::vector<std::shared_ptr<ITimeGate>>();
    };
    PlayerHooks::makeQuestRuntime = [](GameController& gc) -> std::shared_ptr<IQuestRuntime> {
        return std::make_shared<QuestRuntime>(gc);
    };
    return true;
}();
}  // namespace
