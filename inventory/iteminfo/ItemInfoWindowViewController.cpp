/*
 * Builds and runs the window that shows one item with the actions its opener allows. Open creates
 * it through a starter, whose SetupModels hands over the item and the source. Init casts Source to
 * one interface after another, and a successful cast can bring up the matching button; presses go
 * back to the source through the same interfaces. Craft and ask depend on hooks and game state
 * instead, and cancelling is offered only without a source. Callbacks hold references that may
 * turn null, so they check that the window still exists.
 */
#include "inventory/iteminfo/ItemInfoWindowViewController.h"

#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/text/Extensions.h"
#include "core/text/QMHelper.h"
#include "core/text/TextFormer.h"
#include "gui/common/MessageBox.h"
#include "gui/common/MessageBoxViewController.h"
#include "gui/helpers/ControlTemplateLinker.h"
#include "gui/town/TownInterfaceHooks.h"
#include "gui/widgets/Tweeners.h"
#include "gui/windows/WindowsManager.h"
#include "ho/launch/HOController.h"
#include "ho_ui/windows/PreviewHooks.h"
#include "inventory/CollectionPad.h"
#include "inventory/CraftController.h"
#include "inventory/widgets/ItemsList.h"
#include "inventory/window/ButtonUse.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "player/AmuletItemModel.h"
#include "player/PlayerController.h"
#include "player/PlayerHooks.h"
#include "player/PlayerInfoModel.h"
#include "player/amulets/AmuletQuestion.h"
#include "quests/ui/FindItemConditionGUI.h"
#include "town/map/MapController.h"
#include "town/npc/IsometricController.h"
#include "town/npc/NPCModel.h"

QM_COMPONENT(ItemInfoWindowViewController, "ItemInfoWindowViewController");

namespace {
// Returns null when there is no window manager, no item or no view. The starter gets a copy of the
// item pointer, because the error message below still reads the item's name.
ViewController* Open(std::shared_ptr<InventoryModel::Item> item, IItemInfo* source, std::shared_ptr<void> sourceModel,
                     bool overrideUse, ViewController* parent) {
    auto* wm = InstancesManager::WindowsManager();
    if (!wm || !item) return nullptr;
    auto ref = wm->CreateWindow(
        parent, std::make_shared<ItemInfoWindowStarter>(item, source, std::move(sourceModel), overrideUse));
    auto* window = ref ? ref->View() : nullptr;
    if (!window) {
        engine::Debug::LogError("GUI/Inventory/ItemInfoWindow could not be opened for " + item->ItemName);
        return nullptr;
    }
    window->Show();
    return window;
}

// A use offered as a callback, kept by the window it was made for.
class CallbackUse : public IItemInfoUse {
public:
    // Wrapping the function as a source lets Init's cast to IItemInfoUse succeed, which is what
    // offers the use button. An empty function or a null item makes the use do nothing.
    explicit CallbackUse(std::function<void(std::shared_ptr<ItemModel>)> use) : use_(std::move(use)) {}
    void UseItem(const std::shared_ptr<InventoryModel::Item>& item) override {
        if (use_ && item) use_(item->Model);
    }

private:
    std::function<void(std::shared_ptr<ItemModel>)> use_;
};

[[maybe_unused]] const bool itemInfoWindowViewControllerInstalled = [] {
    ItemInfoHooks::open = [](std::shared_ptr<InventoryModel::Item> item, IItemInfo* source, bool overrideUse,
                             ViewController* parent) {
        return Open(std::move(item), source, nullptr, overrideUse, parent);
    };
    PlayerHooks::showItemInfoWithUse = [](std::shared_ptr<InventoryModel::Item> item,
                                          std::function<void(std::shared_ptr<ItemModel>)> use) {
        auto source = std::make_shared<CallbackUse>(std::move(use));
        // The raw pointer is taken first because the call below moves source away, and arguments
        // have no fixed order of evaluation. The moved pointer travels as the source model, so the
        // callback lives as long as the window holds it.
        auto* raw = source.get();
        return Open(std::move(item), raw, std::move(source), false, nullptr);
    };
    return true;
}();

// Looks at the second dot-separated part, in any letter case. "Items.Collection.Rose" passes,
// while "Collection" alone has a single part and fails.
bool IsCollectionPath(const std::string& path) {
    const auto parts = engine::str::Split(path, '.');
    return parts.size() > 1 && engine::str::ToLower(parts[1]) == "collection";
}

std::string Localized(const std::string& id) { return MessageBoxViewController::LocalizedText(id); }
}  // namespace

// ---- starter

ItemInfoWindowStarter::ItemInfoWindowStarter(const std::shared_ptr<ItemModel>& item, IItemInfo* sourceController,
                                             std::shared_ptr<void> sourceModel)
    : source_(sourceController), model_(std::move(sourceModel)) {
    // With a null item, item_ stays empty and Init later logs an error instead of filling the
    // window.
    if (!item) return;
    InventoryModel::Item one(item->GetFullPath(), 1);
    one.Model = item;
    // The player's shop entry for the item is preferred. Without a player or such an entry, a
    // plain single piece takes its place, and the model is filled in last so that Init's check of
    // Item->Model passes in both cases.
    if (PlayerController::IsExists()) item_ = PlayerController::Instance()->GetShopModelItem(one);
    if (!item_) item_ = std::make_shared<InventoryModel::Item>(one);
    if (!item_->Model) item_->Model = item;
}

void ItemInfoWindowStarter::SetupModels(ViewController* window) {
    // A window of another type is left untouched. These fields must be set before Init, which
    // chooses the buttons from them.
    auto* w = dynamic_cast<ItemInfoWindowViewController*>(window);
    if (!w) return;
    w->Item = item_;
    w->Source = source_;
    w->SourceModel = model_;
    w->SetUsable = overrideUse_;
}

// ---- window

void ItemInfoWindowViewController::Describe(engine::Schema<ItemInfoWindowViewController>& s) {
    using W = ItemInfoWindowViewController;
    s.Base<QMViewController>()
        .Field("Border", &W::Border)
        .Field("HeaderName", &W::HeaderName)
        .Field("PreviewObject", &W::PreviewObject)
        .Field("PreviewDescription", &W::PreviewDescription)
        .Field("ToCollectionButton", &W::ToCollectionButton)
        .Field("FindButton", &W::FindButton)
        .Field("BuyButton", &W::BuyButton)
        .Field("BuyTimer", &W::BuyTimer)
        .Field("BuyTimerLabel", &W::BuyTimerLabel)
        .Field("ToEquipButton", &W::ToEquipButton)
        .Field("ToEquipLabel", &W::ToEquipLabel)
        .Field("UseButton", &W::UseButton)
        .Field("CraftButton", &W::CraftButton)
        .Field("CancelButton", &W::CancelButton)
        .Field("inventoryCount", &W::inventoryCount)
        .Field("timerLabel", &W::timerLabel)
        .Field("separator", &W::separator)
        .Field("FormTable", &W::FormTable)
        .Field("ButtonsTable", &W::ButtonsTable)
        .Field("AskItem", &W::AskItem)
        .Field("CollectionGrid", &W::CollectionGrid)
        .Field("CollectionTemplate", &W::CollectionTemplate)
        .Field("ItemsPanel", &W::ItemsPanel)
        .Field("itemsPanelLinker", &W::itemsPanelLinker);
}

void ItemInfoWindowViewController::Init() {
    ignoreTimeScale = true;
    QMViewController::Init();
    // The rest of Init and the methods it calls use Item->Model without testing it again, so
    // nothing below may run before this check.
    if (!Item || !Item->Model) {
        engine::Debug::LogError("The item information window has no item to show");
        return;
    }
    const auto& model = Item->Model;
    UpdateInventoryCount(GetInventoryCount());
    UpdateName();
    // Both time displays start hidden. UpdateBuySection brings back the buy timer while a limit
    // runs, and ShowAmuletTime brings back the label for an amulet.
    if (auto* l = timerLabel.Get(this)) l->gameObject()->SetActive(false);
    if (auto* t = BuyTimer.Get(this)) t->SetActive(false);

    // Casting a null Source gives null, so a window without a source offers no buying; the same
    // holds for the other casts below.
    buyOffered_ = dynamic_cast<IItemInfoBuy*>(Source) && model->CanBeBought();
    if (buyOffered_) {
        if (ItemInfoWindowHooks::openResourcesPad) ResourcesPad = ItemInfoWindowHooks::openResourcesPad(this);
        UpdateBuySection();
    } else if (auto* b = BuyButton.Get(this)) {
        b->SetActive(false);
    }

    auto* use = UseButton.Get(this);
    useOffered_ = dynamic_cast<IItemInfoUse*>(Source) && (model->Usable || SetUsable);
    if (use && useOffered_) {
        // An item that is not usable by itself gets here only with SetUsable on, so it passes
        // true; a usable item passes SetUsable as it stands.
        use->Init(Item, model->Usable ? SetUsable : true);
        use->OnUsed.Add([self = engine::Ref<Self>(this)](engine::GameObject*) {
            if (auto* w = self.Get()) w->ToUsePress();
        });
    }
    if (use) SetParentActive(use->gameObject(), useOffered_);

    auto* findSource = dynamic_cast<IItemInfoFind*>(Source);
    ShowAction(FindButton, findSource && FindIsHere(model, SourceModel), &Self::ToFindPress);

    auto* equip = dynamic_cast<IItemInfoEquip*>(Source);
    // This has to follow the buy section, since an owned item takes back the buy button that
    // section may have shown, together with its slot.
    if (equip && equip->IsOwned(Item)) {
        if (auto* b = BuyButton.Get(this)) {
            b->SetActive(false);
            SetParentActive(b, false);
        }
        const bool equipped = equip->IsEquip(Item);
        // An item that is not equipped gets the equip text and an equipped one the unequip text.
        // An equipped default item gets no button at all, so the window offers no way to take the
        // default off.
        const bool shown = !(equipped && equip->IsDefault(Item));
        if (auto* l = ToEquipLabel.Get(this); l && shown) l->SetText(Localized(equipped ? UnequipTextId : EquipTextId));
        ShowAction(ToEquipButton, shown, &Self::ToEquipPress);
    } else {
        ShowAction(ToEquipButton, false, nullptr);
    }

    if (dynamic_cast<IItemInfoToCollection*>(Source)) {
        // While HOController has an activator, the collection button stays hidden even for a
        // collection item. An amulet shows its time in this branch instead.
        const bool hoRunning = HOController::IsExists() && HOController::Instance()->HOActivator();
        if (IsCollectionPath(model->GetFullPath()) && !hoRunning && ItemInfoWindowHooks::showCollection) {
            ShowAction(ToCollectionButton, true, &Self::ToCollectionPress);
        } else {
            ShowAction(ToCollectionButton, false, nullptr);
            if (model->Type == ItemModel::ItemType::Amulets) ShowAmuletTime();
        }
    } else {
        ShowAction(ToCollectionButton, false, nullptr);
    }

    ShowAction(CraftButton, CanCraft(), &Self::OnCraftPress);

    cancelOffered_ = CanCancel();
    ShowAction(CancelButton, cancelOffered_, &Self::OnCancelPress);
    // CanCancel has already checked the player and the modifiers, so they are used here directly.
    // The craft button may have been shown just above and is hidden again, as is the count.
    if (cancelOffered_) {
        amuletEnd_ = PlayerController::Instance()->Modifiers()->OnAmuletTimerFinished.Add(
            [self = engine::Ref<Self>(this)](PlayerInfoModifiers::Modifier* m) {
                if (auto* w = self.Get()) w->OnAmuletTimerFinished(m);
            });
        ShowAction(CraftButton, false, nullptr);
        if (auto* l = inventoryCount.Get(this)) l->gameObject()->SetActive(false);
    }

    // The separator shows only when something in the button table does. An active slot whose two
    // buttons are both off does not count, while an active entry without children counts as a
    // button itself.
    if (auto* sep = separator.Get(this)) {
        bool any = false;
        if (auto* table = ButtonsTable.Get(this))
            for (int i = 0; i < table->transform()->childCount(); ++i) {
                // A slot counts while it or one of its buttons shows (the buy slot stays when Buy hides).
                auto* slot = table->transform()->GetChild(i);
                bool shows = slot->gameObject()->activeSelf() && slot->childCount() == 0;
                for (int j = 0; j < slot->childCount() && slot->gameObject()->activeSelf(); ++j)
                    shows = shows || slot->GetChild(j)->gameObject()->activeSelf();
                any = any || shows;
            }
        sep->SetActive(any);
    }

    // The collection entry is added only once the window has been shown; ShowCollectionInfo then
    // removes this listener, so it is added once.
    if (model->Type == ItemModel::ItemType::Collection)
        shown_ = OnWindowWasShown.Add([self = engine::Ref<Self>(this)](ViewController*) {
            if (auto* w = self.Get()) w->ShowCollectionInfo();
        });
    ShowPackContents();
    TuneAskButton();

    // The layout runs now with the sizes at hand and again when the window's actual size is known.
    OnActualSizeInit.Add([self = engine::Ref<Self>(this)](ViewController*) {
        if (auto* w = self.Get()) w->RepositionButtons();
    });
    RepositionButtons();
}

void ItemInfoWindowViewController::UpdateName() {
    const auto& model = Item->Model;
    if (auto* l = HeaderName.Get(this)) l->SetText(Localized("ID_Text_" + model->GetFullPath()));
    if (auto* s = PreviewObject.Get(this)) {
        s->SetAtlasName(model->SpriteCollectionName);
        s->SetSpriteName(model->SpriteName);
        s->MakePixelPerfect();
    }
    if (auto* l = PreviewDescription.Get(this)) l->SetText(Localized(model->DescriptionID));
}

// Resources are read from the player's resource values, other items from their inventory entry. A
// missing player, inventory or entry gives 0.
int ItemInfoWindowViewController::GetInventoryCount() const {
    if (!Item || !PlayerController::IsExists()) return 0;
    auto* player = PlayerController::Instance();
    const auto path = Item->Model ? Item->Model->GetFullPath() : Item->ItemName;
    if (PlayerController::IsItemResource(path)) return player->GetResourceValueByItem(path);
    const auto& inventory = player->Inventory();
    const auto entry = inventory ? inventory->GetInventoryItem(path) : nullptr;
    return entry ? entry->Count : 0;
}

void ItemInfoWindowViewController::UpdateInventoryCount() { UpdateInventoryCount(GetInventoryCount()); }

void ItemInfoWindowViewController::UpdateInventoryCount(int count) {
    auto* label = inventoryCount.Get(this);
    if (!label) return;
    // The localized prefix is looked up on the first call and kept, so later updates only append
    // the new number.
    if (!countPrefixRead_) {
        inventoryCountOrgString_ = Localized(CountPrefixTextId);
        countPrefixRead_ = true;
    }
    label->SetText(inventoryCountOrgString_ + " " + std::to_string(count));
    auto* go = label->gameObject();
    // A pulse that is still running is stopped and the scale put back to 1. Otherwise a second
    // purchase in quick succession would start its pulse from a half-grown label.
    engine::TweenEngine::cancel(go);
    go->transform()->SetLocalScale({1, 1, 1});
    engine::TweenEngine::scale(go, {CountPulseScale, CountPulseScale, 1}, CountPulseSeconds)
        .setEase(engine::EaseType::easeOutBack)
        .setIgnoreTimeScale(true)
        .setOnComplete([ref = engine::Ref<engine::GameObject>(go)] {
            if (auto* g = ref.Get())
                engine::TweenEngine::scale(g, {1, 1, 1}, CountPulseSeconds)
                    .setEase(engine::EaseType::easeOutBack)
                    .setIgnoreTimeScale(true);
        });
}

// Chooses between the countdown and the buy button. Init calls it first and the end of the limit
// timer calls it again, so it starts by dropping the previous subscriptions to keep them from
// piling up.
void ItemInfoWindowViewController::UpdateBuySection() {
    DetachBuyLimit();
    auto* button = BuyButton.Get(this);
    auto* pad = BuyTimer.Get(this);
    auto timer = Item->Model->GetLinkedTimer(Item->Model->BuyLimitTimerName());
    // A timer with 1500 ms left hides the button and shows the countdown; a missing timer or one
    // at 0 leads to the button.
    if (timer && timer->RemainingTimeMs() > 0) {
        buyLimit_ = std::move(timer);
        if (button) button->SetActive(false);
        if (pad) pad->SetActive(true);
        const engine::Ref<Self> self(this);
        auto write = [self](Timer* t) {
            if (auto* w = self.Get(); w && t)
                if (auto* l = w->BuyTimerLabel.Get(w)) l->SetText(t->GetRemainingTimeString(true, true));
        };
        // Written once by hand so that the label is filled before the first tick arrives.
        write(buyLimit_.get());
        limitTick_ = buyLimit_->OnTick.Add(write);
        // Only this section comes back: running Init again would open a second pad and bind every
        // listener twice.
        limitEnd_ = buyLimit_->OnTimerFinished.Add([self](Timer*) {
            if (auto* w = self.Get()) w->UpdateBuySection();
        });
        return;
    }
    if (pad) pad->SetActive(false);
    if (!button) return;
    button->SetActive(true);
    // The button is bound a single time, however often the section comes back; a second listener
    // would make one press buy twice.
    if (buyBound_) return;
    buyBound_ = true;
    const engine::Ref<Self> self(this);
    auto press = [self] {
        if (auto* w = self.Get()) w->ToBuyPress();
    };
    // The hook may bind the press itself and says so by returning true. Without a hook, or when it
    // returns false, a plain click listener does the work.
    if (!ItemInfoWindowHooks::initBuyButton || !ItemInfoWindowHooks::initBuyButton(button, Item, press))
        engine::ui::UIEventListener::Get(button)->onClick.Add([press](engine::GameObject*) { press(); });
}

void ItemInfoWindowViewController::DetachBuyLimit() {
    // buyLimit_ is set only while its two subscriptions are in place, so a null pointer means
    // there is nothing to remove. The tokens must be removed from this timer before the pointer to
    // it is released.
    if (!buyLimit_) return;
    buyLimit_->OnTick.Remove(limitTick_);
    buyLimit_->OnTimerFinished.Remove(limitEnd_);
    buyLimit_.reset();
}

// Switches the slot around the button rather than the button, whose own state stays as it was. For
// a button placed directly in the table the parent is the table itself, and switching that off
// would take the other buttons along.
void ItemInfoWindowViewController::SetParentActive(engine::GameObject* button, bool active) {
    if (!button) return;
    auto* parent = button->transform()->parent();
    auto* table = ButtonsTable.Get(this);
    // A button straight in the table has no slot of its own.
    if (parent && (!table || parent != table->transform()))
        parent->gameObject()->SetActive(active);
    else
        button->SetActive(active);
}

void ItemInfoWindowViewController::ShowAction(engine::ui::ObjectRef<engine::GameObject>& ref, bool shown,
                                              void (Self::*press)()) {
    auto* button = ref.Get(this);
    if (!button) return;
    SetParentActive(button, shown);
    // Hiding, or passing no press, changes visibility only. A call with both adds a listener, so
    // repeating it for the same button would run the action twice per click.
    if (!shown || !press) return;
    // The slot can be active while the button inside it is off, so the button is switched on as
    // well.
    button->SetActive(true);
    engine::ui::UIEventListener::Get(button)->onClick.Add([self = engine::Ref<Self>(this), press](engine::GameObject*) {
        if (auto* w = self.Get()) (w->*press)();
    });
}

// Crafting needs an isometric controller, the showCraft hook and CraftController's consent. A
// window opened by AmuletQuestion refuses it whatever the item is.
bool ItemInfoWindowViewController::CanCraft() const {
    if (!IsometricController::Instance()) return false;
    if (dynamic_cast<AmuletQuestion*>(Source)) return false;
    return ItemInfoWindowHooks::showCraft && CraftController::CanCraftItem(Item->Model->GetFullPath());
}

bool ItemInfoWindowViewController::CanCancel() const {
    // Cancelling is for windows opened without a source, and those have no buy, use, find, equip
    // or collection button because each of these needs one. The item must also be a visible amulet
    // that the player's modifiers contain.
    if (Source || !PlayerController::IsExists()) return false;
    const auto* amulet = dynamic_cast<const AmuletItemModel*>(Item->Model.get());
    const auto& modifiers = PlayerController::Instance()->Modifiers();
    return amulet && amulet->Visible() && modifiers && modifiers->Contains(amulet);
}

void ItemInfoWindowViewController::ShowAmuletTime() {
    auto* label = timerLabel.Get(this);
    auto amulet = std::dynamic_pointer_cast<AmuletItemModel>(Item->Model);
    if (!label || !amulet || !PlayerController::IsExists()) return;
    label->gameObject()->SetActive(true);
    const auto& modifiers = PlayerController::Instance()->Modifiers();
    // A running amulet shows its remaining time and follows the ticks, and OnDestroyed ends that
    // subscription. For an amulet that is not running, the label gets the full life time and stays
    // still.
    if (modifiers && modifiers->Contains(amulet.get())) {
        amuletTick_ =
            modifiers->OnAmuletTimerTick.Add([self = engine::Ref<Self>(this)](PlayerInfoModifiers::Modifier* m) {
                if (auto* w = self.Get()) w->Modifiers_OnAmuletTimerTick(m);
            });
        const auto modifier = modifiers->GetModifier(amulet.get());
        if (modifier && modifier->LifeTimer) label->SetText(QMHelper::GetRemainigTimeStringDays(*modifier->LifeTimer));
        return;
    }
    // LifeTime is scaled by 1000 to milliseconds, so 90 becomes 90000.
    const auto ms = static_cast<std::int64_t>(amulet->LifeTime * 1000.f);
    label->SetText(QMHelper::GetRemainigTimeStringDays(ms, Timer::GetTimeString(ms, true, true)));
}

void ItemInfoWindowViewController::Modifiers_OnAmuletTimerTick(PlayerInfoModifiers::Modifier* modifier) {
    // The event passes the modifier that ticked, so one for a different model is skipped; its time
    // would otherwise overwrite this amulet's label.
    if (!modifier || modifier->Model != Item->Model || !modifier->LifeTimer) return;
    if (auto* l = timerLabel.Get(this)) l->SetText(QMHelper::GetRemainigTimeStringDays(*modifier->LifeTimer));
}

void ItemInfoWindowViewController::OnAmuletTimerFinished(PlayerInfoModifiers::Modifier* modifier) {
    if (PlayerController::IsExists())
        PlayerController::Instance()->Modifiers()->OnAmuletTimerFinished.Remove(amuletEnd_);
    amuletEnd_ = {};
    if (modifier && Item && modifier->AmuletName == Item->Model->GetFullPath()) Close();
}

void ItemInfoWindowViewController::ShowCollectionInfo() {
    // The listener goes first, so showing the window again does not add a second entry.
    OnWindowWasShown.Remove(shown_);
    shown_ = {};
    const auto name = TownInterfaceHooks::findCollectionContainingItem
                          ? TownInterfaceHooks::findCollectionContainingItem(Item->Model->GetFullPath())
                          : std::string();
    auto* proto = CollectionTemplate.Get(this);
    auto* grid = CollectionGrid.Get(this);
    // Without a collection name, a template or a grid the window simply has no collection entry.
    if (name.empty() || !proto || !grid) return;
    auto* copy = engine::GameObject::Instantiate(proto, grid->transform());
    copy->SetActive(true);
    copy->transform()->SetLocalScale({1, 1, 1});
    copy->transform()->SetLocalPosition({});
    copy->SetName(name);
    if (auto* pad = copy->GetComponent<CollectionPad>()) pad->Init(name);
}

void ItemInfoWindowViewController::ShowPackContents() {
    auto* panel = ItemsPanel.Get(this);
    if (!panel) return;
    const auto type = Item->Model->Type;
    if (type != ItemModel::ItemType::ItemPack && type != ItemModel::ItemType::ScratchCard) {
        panel->SetActive(false);
        return;
    }
    panel->SetActive(true);
    auto* linker = itemsPanelLinker.Get(this);
    // A control that is already loaded is reused; otherwise Link has to load it now. The list may
    // sit on the control itself or on one of its children.
    if (!linker || (!linker->LoadedControl() && !linker->Link())) {
        engine::Debug::LogError("The item information window has no items-list control for " + Item->ItemName);
        return;
    }
    auto* list = linker->LoadedControl()->gameObject()->GetComponent<ItemsList>();
    if (!list) list = linker->LoadedControl()->gameObject()->GetComponentInChildren<ItemsList>();
    if (!list) {
        engine::Debug::LogError("The items-list control of the item information window has no ItemsList");
        return;
    }
    // A pack goes in as a single entry, because the list is told below to decompose packs and
    // expands it itself. A scratch card's contents come from the cardItems hook, and without that
    // hook the list stays empty.
    std::vector<ItemsList::ItemPtr> rewards;
    if (type == ItemModel::ItemType::ItemPack)
        rewards.push_back(Item);
    else if (ItemInfoWindowHooks::cardItems)
        rewards = ItemInfoWindowHooks::cardItems(Item->Model);
    // The first flag makes the list wait for this window's size event unless the window is already
    // visible.
    list->Init(Item->Model, this, rewards, true, true, true);
}

void ItemInfoWindowViewController::TuneAskButton() {
    auto* ask = AskItem.Get(this);
    if (!ask) return;
    // Asking is offered for an item that allows it and that the player has none of. cancelOffered_
    // must be settled before this call, and the checks below also require the map level and a
    // player level of at least AskMinLevel.
    bool shown = !cancelOffered_ && ItemInfoWindowHooks::askFriends && Item->Model->AskItem && GetInventoryCount() == 0;
    if (shown) {
        auto* levels = InstancesManager::Container() ? InstancesManager::LevelsManager() : nullptr;
        const auto level = levels ? levels->CurLevel() : nullptr;
        shown = level && level->GetName() == MapSceneName;
    }
    if (shown) {
        const auto& info = PlayerController::IsExists() ? PlayerController::Instance()->PlayerInfo() : nullptr;
        shown = info && info->Level() >= AskMinLevel;
    }
    ask->SetActive(shown);
    if (shown)
        engine::ui::UIEventListener::Get(ask)->onClick.Add([self = engine::Ref<Self>(this)](engine::GameObject*) {
            if (auto* w = self.Get()) w->AskItemFunction();
        });
}

void ItemInfoWindowViewController::RepositionButtons() {
    for (auto* ref : {&ButtonsTable, &FormTable})
        if (auto* table = ref->Get(this)) {
            table->Reposition();
            TextFormer::MakeRound(table);
        }
}

// ---- actions

void ItemInfoWindowViewController::ToBuyPress() {
    if (!Item || !PlayerController::IsExists()) return;
    // The answer can arrive after the window is gone, so the callback checks the window through
    // this reference and keeps its own pointer to the item.
    const engine::Ref<Self> self(this);
    auto item = Item;
    PlayerController::Instance()->BuyItem(
        *item,
        [self, item](bool ok) {
            auto* w = self.Get();
            if (!ok || !w) return;
            // The source hears of the purchase before the count and the use button are refreshed,
            // so both reflect whatever it does with the item.
            w->PlayBoughtFeedback(item->Count);
            if (auto* buy = dynamic_cast<IItemInfoBuy*>(w->Source)) buy->BuyItem(item);
            w->UpdateInventoryCount();
            if (auto* use = w->UseButton.Get(w)) use->UpdateButton();
        },
        this, item->GetRealItemsCount());
}

void ItemInfoWindowViewController::PlayBoughtFeedback(int count) {
    auto* icon = PreviewObject.Get(this);
    if (!icon) return;
    auto* parent = icon->transform()->parent();
    auto* copy = engine::GameObject::Instantiate(icon->gameObject(), parent);
    if (auto* sprite = copy->GetComponent<engine::ui::UISprite>()) {
        // The raised depth draws the copy above the window's own widgets while it grows to twice
        // the icon's size and fades. Both tweens last equally long, and the end of the fade
        // destroys the copy.
        sprite->SetDepth(sprite->depth() + 1000);
        const engine::Vector2 size{static_cast<float>(icon->width()), static_cast<float>(icon->height())};
        Tweeners::TweenUISpriteSize(sprite, size, size * 2.f, IconGrowSeconds).setIgnoreTimeScale(true);
        Tweeners::TweenUIWidgetAlpha(sprite, 1, 0, IconGrowSeconds)
            .setIgnoreTimeScale(true)
            .setOnComplete([ref = engine::Ref<engine::GameObject>(copy)] {
                if (auto* g = ref.Get()) engine::GameObject::Destroy(g);
            });
    }
    auto* header = HeaderName.Get(this);
    if (!header) return;
    auto* plusObject = engine::GameObject::Instantiate(header->gameObject(), parent);
    auto* plus = plusObject->GetComponent<engine::ui::UILabel>();
    plus->SetText("+" + std::to_string(count));
    plus->SetFontSize(static_cast<int>(static_cast<float>(header->fontSize()) * PlusFontFactor));
    plus->SetDepth(plus->depth() + 1000);
    const auto at = icon->transform()->localPosition();
    // Places the text one label height above the icon's upper half. An icon at y 10 with height
    // 100 and a label of height 30 give 10 + 50 + 30 = 90, from where it rises by PlusRiseUnits.
    const float y = at.y + static_cast<float>(icon->height()) / 2.f + static_cast<float>(plus->height());
    plusObject->transform()->SetLocalPosition({at.x, y, at.z});
    engine::TweenEngine::moveLocal(plusObject, {at.x, y + PlusRiseUnits, at.z}, PlusRiseSeconds)
        .setIgnoreTimeScale(true);
    Tweeners::TweenUIWidgetAlpha(plus, 0, 1, 0.2f).setIgnoreTimeScale(true);
    // The text fades in during the first 0.2 s, stays, and fades out from 0.5 s to 0.7 s, after
    // which its object is destroyed.
    Tweeners::TweenUIWidgetAlpha(plus, 1, 0, 0.2f)
        .setDelay(0.5f)
        .setIgnoreTimeScale(true)
        .setOnComplete([ref = engine::Ref<engine::GameObject>(plusObject)] {
            if (auto* g = ref.Get()) engine::GameObject::Destroy(g);
        });
}

void ItemInfoWindowViewController::ToUsePress() {
    // The source is called before Close, because a source made for this window is kept alive by
    // the window's SourceModel.
    if (auto* use = dynamic_cast<IItemInfoUse*>(Source)) use->UseItem(Item);
    Close();
}

void ItemInfoWindowViewController::ToFindPress() {
    // Item and source are taken before the windows close, so the steps after CloseAllChain do not
    // read them from the window.
    auto item = Item;
    auto* source = dynamic_cast<IItemInfoFind*>(Source);
    CloseAllChain();
    FindItemConditionGUI::FindItem(item, this, false);
    if (source) source->FindItem(item);
}

bool ItemInfoWindowViewController::FindIsHere(const std::shared_ptr<ItemModel>& item,
                                              const std::shared_ptr<void>& sourceModel) {
    if (!item) return false;
    const std::string path = item->GetFullPath();
    // A quest that asks for the item is enough by itself. A location or character counts only when
    // it is not the one this window was opened from, since sending the player back there would be
    // pointless.
    if (FindItemConditionGUI::FindQuestWithItem(path)) return true;
    if (const auto location = MapController::FindLocationContainingItem(path); location && location != sourceModel)
        return true;
    MapController::StatePtr state;
    // The call needs somewhere to put the state, but only the character it returns decides the
    // answer.
    const auto npc = MapController::FindAnyNPCContainingItem(path, state);
    return npc && npc != sourceModel;
}

void ItemInfoWindowViewController::ToEquipPress() {
    // ChangeEquip serves both directions, so the same press equips or unequips depending on the
    // item's present state.
    if (auto* equip = dynamic_cast<IItemInfoEquip*>(Source)) equip->ChangeEquip(Item);
    Close();
}

void ItemInfoWindowViewController::ToCollectionPress() {
    auto item = Item;
    auto* source = dynamic_cast<IItemInfoToCollection*>(Source);
    CloseAllChain();
    // Clearing the click listeners keeps another press during the closing from opening the
    // collection a second time.
    if (auto* b = ToCollectionButton.Get(this)) engine::ui::UIEventListener::Get(b)->onClick.Clear();
    if (ItemInfoWindowHooks::showCollection) ItemInfoWindowHooks::showCollection(item->Model);
    if (source) source->FindItemInCollection(item);
}

void ItemInfoWindowViewController::OnCraftPress() {
    auto item = Item;
    CloseAllChain();
    // As with the collection button, a repeated press must not open crafting twice.
    if (auto* b = CraftButton.Get(this)) engine::ui::UIEventListener::Get(b)->onClick.Clear();
    if (ItemInfoWindowHooks::showCraft) ItemInfoWindowHooks::showCraft(item->Model);
}

void ItemInfoWindowViewController::OnCancelPress() {
    const engine::Ref<Self> self(this);
    // "Yes" only closes and the red "No" cancels: the question's wording is built for that order.
    MessageBox::ShowMessageBox(
        this, CancelQuestionTextId,
        [](MessageBoxViewController::MessageBoxBag& bag) {
            if (auto* box = bag.MessageBox.Get()) box->Close();
        },
        "ID_Text_Yes",
        [self](MessageBoxViewController::MessageBoxBag& bag) {
            if (auto* w = self.Get()) {
                if (auto* b = w->CancelButton.Get(w)) engine::ui::UIEventListener::Get(b)->onClick.Clear();
                if (PlayerController::IsExists()) {
                    auto& modifiers = PlayerController::Instance()->Modifiers();
                    // The window stops listening before the amulet is cancelled, so its own finish
                    // handler cannot run in the middle of this one; Close is called below instead.
                    modifiers->OnAmuletTimerFinished.Remove(w->amuletEnd_);
                    w->amuletEnd_ = {};
                    modifiers->CancelAmulet(w->Item->Model->GetFullPath());
                }
            }
            if (auto* box = bag.MessageBox.Get()) box->Close();
            // The window is looked up again because closing the message box came in between.
            if (auto* w = self.Get()) w->Close();
        },
        "ID_Text_No", true);
}

void ItemInfoWindowViewController::AskItemFunction() {
    // The connection is checked at the press, not when the button is shown, so an offline player
    // still sees the button and gets the notice.
    if (!Extensions::CheckInternet()) {
        PreviewHooks::showNoInternet(this);
        return;
    }
    if (ItemInfoWindowHooks::askFriends) ItemInfoWindowHooks::askFriends(Item->Model, this);
}

// ---- showing and hiding

void ItemInfoWindowViewController::Show() {
    QMViewController::Show();
    if (auto* pad = ResourcesPad.Get()) pad->Show();
}

void ItemInfoWindowViewController::CloseSingle() {
    // The resources pad is a separate window opened by Init, so it has to be shown and closed
    // along with this one.
    if (auto* pad = ResourcesPad.Get()) pad->Close();
    QMViewController::CloseSingle();
}

void ItemInfoWindowViewController::HideAnimation() {
    const engine::Ref<ViewController> self(this);
    auto* border = Border.Get(this);
    // Only the scale animation reports the end, so OnHidden runs once although two animations
    // play. Without a border the whole window object is scaled.
    AnimateScaleHide(border ? border : gameObject(), [self] {
        if (auto* w = self.Get()) w->OnHidden();
    });
    AnimateAlpha(1.f, 0.01f, nullptr);
}

void ItemInfoWindowViewController::OnDestroyed() {
    // The limit timer and the player's modifiers are held outside the window too, so its
    // subscriptions are removed here before the base class finishes the teardown.
    DetachBuyLimit();
    if (PlayerController::IsExists())
        if (const auto& modifiers = PlayerController::Instance()->Modifiers()) {
            modifiers->OnAmuletTimerTick.Remove(amuletTick_);
            modifiers->OnAmuletTimerFinished.Remove(amuletEnd_);
        }
    QMViewController::OnDestroyed();
}
