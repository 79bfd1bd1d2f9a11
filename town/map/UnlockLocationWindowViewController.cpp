/*
 * Runs the preview pane that unlocks a location for key items or when its lock timer ends. Init
 * takes the model and the record from the host preview, fills the requirement panel and starts the
 * timer label. The button and the timer both end in Unlock, which the unlocked_ flag lets through
 * once and which schedules the host's own unlock. The preview reaches this class through hooks
 * installed during static initialisation, at the end of the code here.
 */
#include "town/map/UnlockLocationWindowViewController.h"

#include "core/state/CurrentGameState.h"
#include "ho/LocationData.h"
#include "ho/LocationModel.h"
#include "ho_ui/windows/HOPreviewWindowController.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/GameController.h"
#include "player/PlayerHooks.h"
#include "quests/FindItemCondition.h"
#include "quests/KillMonsterCondition.h"
#include "quests/QuestModel.h"
#include "town/map/RequirementItemsPanel.h"
#include "town/npc/NPCModel.h"

QM_COMPONENT(UnlockLocationWindowViewController, "UnlockLocationWindowViewController");

void UnlockLocationWindowViewController::Init(HOPreviewWindowController* host) {
    hostView = host;
    Model = host ? host->LocationModel : nullptr;
    Data = host ? host->LocationData : nullptr;
    if (auto* panel = requirementsPanel.Get(this)) {
        NPCRequirementItemsPanelProxy proxy;
        // The panel gets its own copy of the list, so its cells keep their items when the button
        // handler later clears the record's list.
        if (Data) proxy.Items = Data->ItemsNeeded;
        proxy.ItemsSearchMethod = NPCRequirementItemsPanelProxy::SearchMethod::Locations;
        proxy.SourceController = host;
        panel->Init(proxy);
    } else {
        engine::Debug::LogError("UnlockLocation: the pane has no requirement panel");
    }
    engine::ui::OnClick(buyButton.Get(this), this, &UnlockLocationWindowViewController::OnBuyAllClick);
    // The keys stay listed when the time is up: clearing them is the location menu's part.
    lockTimer.Watch(Model, timerLabel.Get(this), [this] { Unlock(); });
}

// A pane without a panel has nothing to ask for and counts as complete.
bool UnlockLocationWindowViewController::IsAllItemsFound() const {
    auto* panel = requirementsPanel.Get(this);
    return !panel || panel->IsAllItemsFound();
}

// The bought item is not looked at: every cell is redrawn, because several cells can share one
// item.
void UnlockLocationWindowViewController::BuyItem(const std::shared_ptr<InventoryModel::Item>&) {
    if (!gameObject()->activeInHierarchy()) return;
    if (auto* panel = requirementsPanel.Get(this)) panel->UpdatePanels();
}

void UnlockLocationWindowViewController::OnBuyAllClick() {
    if (unlocked_) return;  // a second press before the button's collider went off
    auto* panel = requirementsPanel.Get(this);
    // One short cell is enough to stop here: it pulses, and neither the record nor the inventory
    // has been touched yet.
    if (auto* missing = panel ? panel->FirstMissing() : nullptr) {
        missing->AnimateRequirementItem();
        return;
    }
    // The keys leave the record first: a save written while the cells take the items already holds it open.
    if (Data) Data->ItemsNeeded.clear();
    if (panel)
        for (const auto& cell : panel->ItemPanels)
            if (auto* c = cell.Get()) c->UseItem(ResourceAnalytics::ItemSpentType::Unlock);
    // Counted here and not in Unlock, so an unlock by the timer does not raise the counter.
    if (PlayerHooks::addAchievementCounter) PlayerHooks::addAchievementCounter("LocationUnlocked", 1);
    engine::Debug::Log("UnlockLocation: " + (Model ? Model->Name() : std::string("?")) + " unlocked with its keys");
    Unlock();
    if (auto* button = buyButton.Get(this))
        if (auto* collider = button->GetComponent<engine::Collider>()) collider->SetEnabled(false);
}

void UnlockLocationWindowViewController::Unlock() {
    // The timer can run out after the keys were handed in, or the button can be pressed after the
    // timer ended; whichever comes first plays the unlock and the other does nothing.
    if (unlocked_) return;
    unlocked_ = true;
    if (GameController::IsExists())
        GameController::Instance()->Notify(engine::serial::Any(Model), GameEventType::LocationUnlocked);
    if (auto* particles = tokenParticles.Get(this)) particles->SetActive(true);
    auto* anim = animators.Get(this);
    if (anim) anim->SetActive(true);
    engine::Ref<engine::GameObject> held = anim;
    // This runs at 3 s, half a second after the host's unlock at 2.5 s, so the animation is still
    // on when the cross-fade begins. The reference is tested because the object may be gone by
    // then.
    engine::TweenEngine::delayedCall(gameObject(), AnimatorsSeconds, [held] {
        if (auto* a = held.Get()) a->SetActive(false);
    });
    engine::Ref<HOPreviewWindowController> preview = hostView;
    engine::TweenEngine::delayedCall(gameObject(), UnlockDelaySeconds, [preview] {
        if (auto* p = preview.Get()) p->Unlock();
    });
    AnimateFirstCell();
}

void UnlockLocationWindowViewController::AnimateFirstCell() {
    auto* panel = requirementsPanel.Get(this);
    // The panel can be empty, and a listed cell may already be destroyed; both give null here.
    auto* cell = panel && !panel->ItemPanels.empty() ? panel->ItemPanels.front().Get() : nullptr;
    if (!cell) return;  // no cell of the needed-item kind: no item animation
    auto* sprite = cell->ItemSprite.Get(cell);
    if (auto* lock = lockPicture.Get(this); sprite && lock) {
        auto* obj = sprite->gameObject();
        engine::TweenEngine::move(obj, lock->transform()->position(), ItemFlightSeconds);
        // Waits for the flight to end: the picture travels for 0.5 s, then fades for another 0.5 s
        // and is gone about 1 s after the unlock.
        engine::TweenEngine::delayedCall(obj, ItemFlightSeconds, [s = engine::Ref<engine::ui::UISprite>(sprite)] {
            if (auto* p = s.Get()) engine::TweenEngine::alphaWidget(p, 0, 0.5f);
        });
    }
    // UpdateGUI leaves just one of the two substrates active, so the object is switched on and
    // given its starting alpha before the tween; otherwise the hidden one could not be seen fading
    // in.
    auto fade = [](engine::GameObject* obj, float from, float to) {
        auto* widget = obj ? obj->GetComponent<engine::ui::UIWidget>() : nullptr;
        if (!widget) return;
        obj->SetActive(true);
        widget->SetAlpha(from);
        engine::TweenEngine::alphaWidget(widget, to, SubstrateFadeSeconds);
    };
    fade(cell->EnableSubstrate.Get(cell), 1, 0);
    fade(cell->DisableSubstrate.Get(cell), 0, 1);
    // Only one of the two labels is showing, but both are faded so that the cell's state need not
    // be asked.
    for (auto* label : {cell->FullCount.Get(cell), cell->NotFullCount.Get(cell)})
        if (label) engine::TweenEngine::alphaWidget(label, 0, SubstrateFadeSeconds);
}

void UnlockLocationWindowViewController::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    // Drops the two delayed calls made in Unlock, so a destroyed pane no longer unlocks its host.
    engine::TweenEngine::cancel(gameObject());
    lockTimer.Unhook();
}

namespace {
// The flag exists for its initialiser, which fills the hooks as a side effect; nothing reads it.
[[maybe_unused]] const bool unlockLocationWindowViewControllerInstalled = [] {
    PreviewHooks::initUnlockPane = [](HOPreviewWindowController* preview, engine::GameObject* pane) {
        if (auto* unlock = pane ? pane->GetComponent<UnlockLocationWindowViewController>() : nullptr)
            unlock->Init(preview);
        else
            engine::Debug::LogWarning("HO/PreviewWindow: no unlock pane for " +
                                      (preview->LocationModel ? preview->LocationModel->Name() : std::string()));
    };
    PreviewHooks::unlockPaneBought = [](engine::GameObject* pane, const std::shared_ptr<InventoryModel::Item>& item) {
        if (auto* unlock = pane ? pane->GetComponent<UnlockLocationWindowViewController>() : nullptr)
            unlock->BuyItem(item);
    };
    // Per quest in progress: the weapons its monsters need, then the items it asks to find.
    PreviewHooks::questWantedItems = [] {
        // Holds one list for each quest whose model is found, even an empty one. Quests without a
        // model are skipped, so positions here need not match those in questsInProgress.
        std::vector<std::vector<std::string>> out;
        if (!GameController::IsExists()) return out;
        const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
        for (const auto& record : GameController::Instance()->questsInProgress) {
            auto quest = std::dynamic_pointer_cast<QuestModel::QuestData>(record);
            const auto model = quest ? quest->SourceModel() : nullptr;
            if (!model) continue;
            std::vector<std::string> wanted;
            // Without a game state no monster can be looked up, and only the items to find are
            // listed.
            for (const auto& c : model->CompleteConditions)
                if (auto kill = std::dynamic_pointer_cast<KillMonsterCondition>(c))
                    if (const auto npc = state ? state->GetModel<NPCModel>(kill->NPCPath) : nullptr)
                        for (const auto& item : npc->itemsNeeded)
                            if (item) wanted.push_back(item->ItemName);
            // A second pass keeps the weapons in front whatever the order of the conditions: "find
            // a lamp" followed by "kill a monster that needs a net" gives net, lamp.
            for (const auto& c : model->CompleteConditions)
                if (auto find = std::dynamic_pointer_cast<FindItemCondition>(c); find && find->ItemToFind)
                    wanted.push_back(find->ItemToFind->ItemName);
            out.push_back(std::move(wanted));
        }
        return out;
    };
    return true;
}();
}  // namespace

void UnlockLocationWindowViewController::Describe(engine::Schema<UnlockLocationWindowViewController>& s) {
    s.Field("lockPicture", &UnlockLocationWindowViewController::lockPicture)
        .Field("requirementsPanel", &UnlockLocationWindowViewController::requirementsPanel)
        .Field("timerLabel", &UnlockLocationWindowViewController::timerLabel)
        .Field("buyButton", &UnlockLocationWindowViewController::buyButton)
        .Field("animators", &UnlockLocationWindowViewController::animators)
        .Field("tokenParticles", &UnlockLocationWindowViewController::tokenParticles);
}
