/*
 * Shows what an attack on one map monster costs and pays, then charges the player and starts the
 * battle. Monster::openWindow creates the window with an NPCWindowStarter, which hands over the
 * node and the monster that Init and Refresh rely on. Refresh also stores neededEnergy, the figure
 * that the attack button later checks and Attack takes. A click checks items first and energy
 * second, and on destruction the window reports back to its monster.
 */
#include "town/npc/NPCWindowView.h"

#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/base/Math.h"
#include "platform/base/Strings.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/text/UILabel.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "player/PlayerInfoModifiers.h"
#include "town/map/MapController.h"
#include "town/npc/Monster.h"
#include "town/npc/NPCModel.h"

QM_COMPONENT(NPCWindowView, "NPCWindowView");

namespace {
// An absent inventory or entry counts as 0 held, so the item then shows up as missing.
int Held(const std::string& item) {
    const auto& inventory = PlayerController::Instance()->Inventory();
    const auto entry = inventory ? inventory->GetInventoryItem(item) : nullptr;
    return entry ? entry->Count : 0;
}

void SetText(engine::ui::UILabel* label, const std::string& text) {
    if (label) label->SetText(text);
}

// "(+{0}%)" for a reward factor, "({0}%)" for a price factor; empty at 1.
std::string BonusText(float factor, const char* pattern) {
    // A reward factor of 1.25 gives "(+25%)". A price factor of 0.8 gives "(-20%)": its pattern
    // has no plus, since the number brings its own minus.
    if (factor == 1.f) return {};
    return engine::str::FormatIndexed(pattern, {std::to_string(engine::mathf::RoundToInt((factor - 1.f) * 100.f))});
}

// Null until the player controller exists; Refresh then uses a factor of 1 throughout.
const PlayerInfoModifiers* Modifiers() {
    return PlayerController::IsExists() ? PlayerController::Instance()->Modifiers().get() : nullptr;
}
}  // namespace

NPCWindowStarter::NPCWindowStarter(std::shared_ptr<NPCModel> npc, Monster* onMap)
    : NPC(std::move(npc)), NPConMap(onMap) {}

// The models are assigned through the concrete type, so a window of another class gets nothing and
// the mismatch is logged.
void NPCWindowStarter::SetupModels(ViewController* window) {
    if (auto* w = dynamic_cast<NPCWindowView*>(window)) {
        w->NPC = NPC;
        w->NPCOnMap = NPConMap;
    } else {
        engine::Debug::LogError("Map/NPCWindow: the window is of another kind");
    }
}

void NPCWindowView::Init() {
    QMViewController::Init();
    instance = this;
    // The handlers hold this reference instead of a plain pointer, so a click that arrives after
    // the window is gone does nothing.
    engine::Ref<NPCWindowView> self(this);
    if (auto* go = closeButton.Get(this))
        engine::ui::UIEventListener::Get(go)->onClick.Add([self](engine::GameObject*) {
            if (auto* w = self.Get()) w->Close();
        });
    if (auto* go = attackButton.Get(this))
        engine::ui::UIEventListener::Get(go)->onClick.Add([self](engine::GameObject*) {
            if (auto* w = self.Get()) w->OnAttackManualButtonClick();
        });
    Refresh();
}

void NPCWindowView::Refresh() {
    if (!NPC) {
        engine::Debug::LogError("Map/NPCWindow: no monster node; the window shows nothing");
        return;
    }
    const auto* m = Modifiers();
    const float xp = m ? m->MonsterXPReward : 1.f, coins = m ? m->MonsterCoinsReward : 1.f;
    const float price = m ? m->EnergyPrice : 1.f;
    // Just the number is wanted here. The returned row may be null, in which case level stays 1.
    int level = 1;
    NPC->GetCurLevel(level);
    SetText(Caption.Get(this),
            LocalizationManager::GetLocalizedString(NPC->HelloTextID) + " " +
                engine::str::FormatIndexed(LocalizationManager::GetLocalizedString("ID_Text_Map_LockLevel"),
                                           {std::to_string(level)}));
    // The level scaling is already rounded inside ExperienceReward, and the modifier is rounded on
    // top: 13 at a row's 1.2 becomes 16, and a modifier of 1.5 makes it 24, where a single
    // rounding would give 23.
    SetText(XPAmount.Get(this), "x" + std::to_string(engine::mathf::RoundToInt(xp * NPC->ExperienceReward())));
    SetText(CoinsAmount.Get(this), "x" + std::to_string(engine::mathf::RoundToInt(coins * NPC->CoinsReward())));
    SetText(xpBonus.Get(this), BonusText(xp, "(+{0}%)"));
    SetText(coinsBonus.Get(this), BonusText(coins, "(+{0}%)"));
    // Kept in the member so that the amount shown is the amount checked and taken. The floor of 0
    // keeps a negative result from adding energy when it is subtracted.
    neededEnergy = std::max(0, engine::mathf::RoundToInt(price * NPC->NeededEnergy()));
    SetText(energyBonus.Get(this), BonusText(price, "({0}%)"));
    SetText(EnergyAmount.Get(this), "- " + std::to_string(neededEnergy));
    std::string lines;
    for (const auto& item : NPC->ItemsNeeded()) {
        if (!item) continue;
        if (!lines.empty()) lines += "\n";
        // Reads as held/needed, so "1/2" means one more is required; the needed count is already
        // scaled by level.
        lines += LocalizationManager::GetLocalizedString("ID_Text_" + item->ItemName, false) + " " +
                 std::to_string(Held(item->ItemName)) + "/" + std::to_string(item->Count);
    }
    SetText(Weapons.Get(this), lines);
}

// An empty result means that nothing is lacking. Without a node it returns a text instead, which
// makes the attack button refuse.
std::string NPCWindowView::MissingItem() {
    if (!NPC) return "(no monster)";
    for (const auto& item : NPC->ItemsNeeded())
        if (item && Held(item->ItemName) < item->Count) return item->ItemName;
    return {};
}

// Items come before energy, so a player short of both is stopped at the item and the low-energy
// window does not open. True comes back only when the battle start reports success.
bool NPCWindowView::OnAttackManualButtonClick() {
    if (const auto missing = MissingItem(); !missing.empty()) {
        engine::Debug::Log("Map/NPCWindow: " + missing + " is missing; no battle");
        return false;
    }
    const auto& info = PlayerController::Instance()->PlayerInfo();
    const int energy = info ? info->Energy() : 0;
    if (energy < neededEnergy) {
        engine::Debug::Log("Map/NPCWindow: energy " + std::to_string(energy) + " of " + std::to_string(neededEnergy) +
                           "; no battle");
        // The hook gets the shortfall, not the price: with 7 energy of 12 it receives 5.
        if (openLowEnergy)
            openLowEnergy(this, neededEnergy - energy);
        else
            engine::Debug::LogWarning("Map/NPCWindow: no low-energy window in this build");
        return false;
    }
    // Hidden before anything is charged, so a second click cannot pay for the same attack again.
    if (auto* go = attackButton.Get(this)) go->SetActive(false);
    return Attack();
}

// Does not check items or energy itself; that is the click handler's part. It does look at the
// monster again, since it may have left while the window was open, and does so before anything is
// spent.
bool NPCWindowView::Attack() {
    auto* monster = NPCOnMap.Get();
    if (!NPC || !monster || !monster->state) {
        engine::Debug::LogError("Map/NPCWindow: the monster has left the map; no battle");
        return false;
    }
    const auto& inventory = PlayerController::Instance()->Inventory();
    for (const auto& item : NPC->ItemsNeeded())
        if (item && inventory)
            inventory->RemoveInventoryItem(item->ItemName, item->Count, ResourceAnalytics::ItemSpentType::Npc);
    if (const auto& info = PlayerController::Instance()->PlayerInfo()) info->SetEnergy(info->Energy() - neededEnergy);
    engine::Debug::Log("Map/NPCWindow: attack on " + monster->gameObject()->name() + " for " +
                       std::to_string(neededEnergy) + " energy");
    // Taken before Close, so the battle gets its state without going back to the monster on the
    // map.
    const auto state = monster->state;
    Close();
    auto* map = MapController::Instance();
    map->attackEnergySpent = neededEnergy;
    // Emptied first, so the record holds this attack's items without those of an earlier one.
    map->attackItemsSpent.clear();
    for (const auto& item : NPC->ItemsNeeded())
        if (item) map->attackItemsSpent.emplace_back(item->ItemName, item->Count);
    return map->StartMonsterBattle(state);
}

void NPCWindowView::OnDestroyed() {
    // Cleared only if it still points here: a window opened later may already have put itself in
    // its place.
    if (instance == this) instance = nullptr;
    if (auto* monster = NPCOnMap.Get()) monster->OnWindowClosed();
    QMViewController::OnDestroyed();
}

namespace {
// Installed during static initialization, so Monster can open the window through its hook without
// knowing this class. The hook returns the shown view, or null after logging when no window could
// be made.
[[maybe_unused]] const bool npcWindowViewInstalled = [] {
    Monster::openWindow = [](Monster& monster) -> void* {
        auto* windows = InstancesManager::WindowsManager();
        auto ref =
            windows ? windows->CreateWindow(std::make_shared<NPCWindowStarter>(monster.model, &monster)) : nullptr;
        auto* view = ref ? ref->View() : nullptr;
        if (!view) {
            engine::Debug::LogError("Map/NPCWindow could not be opened for " + monster.gameObject()->name());
            return nullptr;
        }
        view->Show();
        return view;
    };
    return true;
}();
}  // namespace

// These are the layout's references. NPC, NPCOnMap and neededEnergy have no keys, as they are
// filled at run time for each opening.
void NPCWindowView::Describe(engine::Schema<NPCWindowView>& s) {
    s.Base<QMViewController>()
        .Field("Caption", &NPCWindowView::Caption)
        .Field("XPAmount", &NPCWindowView::XPAmount)
        .Field("xpBonus", &NPCWindowView::xpBonus)
        .Field("CoinsAmount", &NPCWindowView::CoinsAmount)
        .Field("coinsBonus", &NPCWindowView::coinsBonus)
        .Field("EnergyAmount", &NPCWindowView::EnergyAmount)
        .Field("energyBonus", &NPCWindowView::energyBonus)
        .Field("Weapons", &NPCWindowView::Weapons)
        .Field("attackButton", &NPCWindowView::attackButton);
}
