/*
 * Keeps the set of active amulets and folds them, together with the worn clothing, into one group
 * of factors and flags. UseAmulet adds an entry and Init restores entries after loading; from then
 * on an entry passes its life timer's events up to the set, and a finished timer removes the
 * entry. Each of these changes ends in CalcCoefficients, which starts again from the defaults and
 * then raises OnCoefficientsChanged. A change of dress leads there too.
 */
#include "PlayerInfoModifiers.h"

#include <algorithm>

#include "ClothingItemModel.h"
#include "PlayerInfoModel.h"
#include "core/timers/BaseGameController.h"
#include "core/state/CurrentGameState.h"
#include "platform/base/Log.h"

// ---- entries

PlayerInfoModifiers::Modifier::Modifier(const std::shared_ptr<AmuletItemModel>& amulet)
    : AmuletName(amulet ? amulet->GetFullPath() : std::string()), Model(amulet) {}

// The timer is shared and can outlive the entry, so its handlers are taken off here.
PlayerInfoModifiers::Modifier::~Modifier() { Unsubscribe(); }

// The handlers hold the entry weakly: a strong pointer would close a ring of entry, timer and
// handler that never frees itself. weak_from_this needs the entry to be owned by a shared_ptr
// already, otherwise the pointer is empty and the events go nowhere.
void PlayerInfoModifiers::Modifier::Subscribe() {
    if (!LifeTimer) return;
    // Drops earlier connections first, so that subscribing twice does not pass each tick on twice.
    Unsubscribe();
    std::weak_ptr<Modifier> weak = weak_from_this();
    tick_ = LifeTimer->OnTick.Add([weak](Timer*) {
        if (auto self = weak.lock()) self->OnTimerTick.Raise(self.get());
    });
    finished_ = LifeTimer->OnTimerFinished.Add([weak](Timer*) {
        // Held for the whole raise: a listener may drop the entry.
        if (auto self = weak.lock()) self->OnTimerFinished.Raise(self.get());
    });
}

void PlayerInfoModifiers::Modifier::Unsubscribe() {
    if (!LifeTimer) return;
    LifeTimer->OnTick.Remove(tick_);
    LifeTimer->OnTimerFinished.Remove(finished_);
    tick_ = finished_ = {};
}

// Looks both objects up again by AmuletName. If either is not found the entry stays without it,
// and ShouldBeRemoved then tells the set to drop it.
void PlayerInfoModifiers::Modifier::Init() {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    Model = state ? state->GetModel<AmuletItemModel>(AmuletName) : nullptr;
    if (!Model) return;
    LifeTimer = Model->GetLinkedTimer(AmuletName);
    if (!LifeTimer) return;
    Subscribe();
}

bool PlayerInfoModifiers::Modifier::StartTimer() {
    if (LifeTimer) return true;
    auto* registry = BaseGameController::Instance();
    if (const auto stray = registry->GetTimer(AmuletName)) {
        // A timer of this name with no entry would be refused and keep the amulet on for ever: end it first.
        engine::Debug::LogError("Amulet " + AmuletName + ": a timer of its name ran without an entry; stopped");
        stray->Stop(false);
    }
    auto timer = std::make_shared<Timer>(AmuletName, Model ? Model->LifeTime : 0.f);
    timer->SetTickInterval(1000);
    // LifeTimer is set only once Start has given a link, so a refused timer leaves the entry
    // without one. Events raised inside Start itself do not reach the entry, which subscribes
    // afterwards.
    const auto link = timer->Start();
    if (!link) return false;
    LifeTimer = timer;
    Subscribe();
    if (Model) Model->AddLinkedTimer(link);
    return true;
}

void PlayerInfoModifiers::Modifier::Stop() {
    // The local copy keeps the timer alive through the call even if a finish handler drops this
    // entry and its LifeTimer.
    if (const auto timer = LifeTimer) timer->Stop(true);
}

// ---- the set

const PlayerInfoModifiers& PlayerInfoModifiers::empty() {
    // Built on first use and never changed; it holds the default member values of the class, which
    // Reset copies back.
    static const PlayerInfoModifiers defaults;
    return defaults;
}

PlayerInfoModifiers::~PlayerInfoModifiers() {
    // The handler captures this set by raw pointer, so it must go before the set does if the
    // player info still lives.
    if (const auto info = playerInfo_.lock()) info->OnDressedChanged.Remove(dressed_);
}

// Copies the results only; entries, events and the player link stay as they are, which lets Reset
// run while amulets are active. A new factor or flag must be added here too, or Reset would leave
// it standing and each recalculation would build on the last one.
PlayerInfoModifiers& PlayerInfoModifiers::CopyFrom(const PlayerInfoModifiers& src) {
    HOCoinsReward = src.HOCoinsReward;
    HOXPReward = src.HOXPReward;
    EnergyPrice = src.EnergyPrice;
    EnergyRecoverTime = src.EnergyRecoverTime;
    QuestCoinsReward = src.QuestCoinsReward;
    QuestXPReward = src.QuestXPReward;
    MonsterCoinsReward = src.MonsterCoinsReward;
    MonsterXPReward = src.MonsterXPReward;
    MonsterMaxItemsAmount = src.MonsterMaxItemsAmount;
    ClothesExpInc = src.ClothesExpInc;
    ClothesMoneyInc = src.ClothesMoneyInc;
    ClothesEnergyDec = src.ClothesEnergyDec;
    AllHOIsInDifferenceMode = src.AllHOIsInDifferenceMode;
    AllHOIsInSilhuettesMode = src.AllHOIsInSilhuettesMode;
    AllHOWithoutAnomalies = src.AllHOWithoutAnomalies;
    AllHOWithoutTextAnomalies = src.AllHOWithoutTextAnomalies;
    OracleMode = src.OracleMode;
    HOInvisibleItemsHidingMode = src.HOInvisibleItemsHidingMode;
    GuarantiedHORewardFromQuestMode = src.GuarantiedHORewardFromQuestMode;
    MonsterKill = src.MonsterKill;
    EndlessTime = src.EndlessTime;
    ShopItemsPrices = src.ShopItemsPrices;
    return *this;
}

void PlayerInfoModifiers::Init(const std::shared_ptr<PlayerInfoModel>& playerInfo) {
    // Leaves the former player info first, so that only the current one triggers a recalculation.
    if (const auto previous = playerInfo_.lock()) previous->OnDressedChanged.Remove(dressed_);
    playerInfo_ = playerInfo;
    if (playerInfo) dressed_ = playerInfo->OnDressedChanged.Add([this] { CalcCoefficients(); });
    for (const auto& m : modifiers)
        if (m) m->Init();
    for (auto it = modifiers.begin(); it != modifiers.end();) {
        // Runs after every entry has looked up its model and timer. An entry whose amulet exists
        // but whose timer does not is dropped without a log line.
        if (!*it || (*it)->ShouldBeRemoved()) {
            if (*it && !(*it)->Model)
                engine::Debug::LogError("Active amulet " + (*it)->AmuletName + " names no amulet; dropped");
            it = modifiers.erase(it);
        } else {
            Watch(**it);
            ++it;
        }
    }
    CalcCoefficients();
}

void PlayerInfoModifiers::Watch(Modifier& m) {
    m.OnTimerTick.Add([this](Modifier* e) { OnTick(e); });
    m.OnTimerFinished.Add([this](Modifier* e) { OnFinished(e); });
}

bool PlayerInfoModifiers::UseAmulet(const std::shared_ptr<AmuletItemModel>& amulet) {
    if (!amulet || Contains(amulet.get())) return false;
    auto entry = std::make_shared<Modifier>(amulet);
    // Connected before the timer starts, so the set already listens when the entry begins to pass
    // events on. If the start fails, the entry is in no list and goes with this local pointer.
    Watch(*entry);
    if (!entry->StartTimer()) {
        engine::Debug::LogError("Amulet " + entry->AmuletName + ": its life timer could not start");
        return false;
    }
    modifiers.push_back(entry);
    // The entry is already in the list, so listeners find it with Contains, but the factors still
    // lack it until the next line; code that needs the new factors should wait for
    // OnCoefficientsChanged.
    OnAmuletAdded.Raise(entry.get());
    CalcCoefficients();
    return true;
}

bool PlayerInfoModifiers::Contains(const AmuletItemModel* amulet) const { return GetModifier(amulet) != nullptr; }

// Matches by full path, not by address, so another model object with the same path finds the same
// entry.
std::shared_ptr<PlayerInfoModifiers::Modifier> PlayerInfoModifiers::GetModifier(const AmuletItemModel* amulet) const {
    if (!amulet) return nullptr;
    const std::string path = amulet->GetFullPath();
    for (const auto& m : modifiers)
        if (m && m->AmuletName == path) return m;
    return nullptr;
}

void PlayerInfoModifiers::CancelAmulet(const std::string& amuletName) {
    for (const auto& m : modifiers) {
        if (m && m->AmuletName == amuletName) {
            // Stopping can lead to OnFinished, which erases the entry from the list being walked.
            // The copy keeps the entry alive, and the return avoids touching the loop's iterators
            // again.
            const auto keep = m;
            keep->Stop();
            return;
        }
    }
}

void PlayerInfoModifiers::OnFinished(Modifier* m) {
    std::shared_ptr<Modifier> keep;
    for (auto it = modifiers.begin(); it != modifiers.end(); ++it) {
        if (it->get() == m) {
            // Holds the entry until the listeners below have run. It is erased before the
            // recalculation, so they get the finished entry with its effect already gone from the
            // factors.
            keep = *it;
            modifiers.erase(it);
            break;
        }
    }
    CalcCoefficients();
    OnAmuletTimerFinished.Raise(m);
}

void PlayerInfoModifiers::CalcCoefficients() {
    Reset();
    // Walks a copy, so a change to the list while an amulet applies itself cannot upset the loop.
    const auto entries = modifiers;
    for (const auto& m : entries)
        if (m) m->Use(*this);
    if (const auto info = playerInfo_.lock()) {
        const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
        for (const auto& path : info->GetDressedList(info->Avatar())) {
            const auto c = state ? state->GetModel<ClothingItemModel>(path) : nullptr;
            if (!c) continue;
            // Clothing adds to what the amulets left. With no amulets and garments whose MoneyInc
            // totals 0.15, ClothesMoneyInc is 0.15 and each of the three coin factors is 1.15.
            ClothesMoneyInc += c->MoneyInc;
            ClothesExpInc += c->ExpInc;
            ClothesEnergyDec += c->EnergyDec;
            HOCoinsReward += c->MoneyInc;
            QuestCoinsReward += c->MoneyInc;
            MonsterCoinsReward += c->MoneyInc;
            HOXPReward += c->ExpInc;
            QuestXPReward += c->ExpInc;
            MonsterXPReward += c->ExpInc;
            EnergyPrice -= c->EnergyDec;
        }
    }
    // Clamped once, after all garments: a total EnergyDec of 1.2 takes 1 to -0.2, held at 0, while
    // ClothesEnergyDec keeps the full 1.2.
    EnergyPrice = std::max(EnergyPrice, 0.f);
    OnCoefficientsChanged.Raise();
}

// Also empties the set, without stopping the timers or recalculating, so the factors keep their
// last values.
void PlayerInfoModifiers::ClearEvents() {
    OnCoefficientsChanged.Clear();
    OnAmuletAdded.Clear();
    OnAmuletTimerTick.Clear();
    OnAmuletTimerFinished.Clear();
    for (const auto& m : modifiers)
        if (m) m->ClearEvents();
    modifiers.clear();
}

QM_SERIALIZABLE(PlayerInfoModifiers::Modifier, "PlayerInfoModifiers+Modifier, Quillmere");
QM_SERIALIZABLE(PlayerInfoModifiers, "PlayerInfoModifiers, Quillmere");

void PlayerInfoModifiers::Modifier::Describe(engine::Schema<Modifier>& s) {
    s.Field("AmuletName", &Modifier::AmuletName);
}

// The factors are not described; Init works them out again from the entries.
void PlayerInfoModifiers::Describe(engine::Schema<PlayerInfoModifiers>& s) {
    s.Base<IModelLinksProvider>().Field("modifiers", &PlayerInfoModifiers::modifiers);
}
