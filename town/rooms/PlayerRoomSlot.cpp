/*
 * Runs one furnishing place of the room scene: it shows the chosen decoration, puts a button over
 * the place while it is not furnished, and opens the right window on a click. Init binds the scene
 * object to its model and subscribes to the controller and the room view, whose events later
 * refresh item and state. A click leads to the unlock window or, for a bought slot, to the item
 * shop; a purchase leads from the first to the second. The flag isSlotClicked is shared by all
 * slots and lets one click sequence run at a time.
 */
#include "town/rooms/PlayerRoomSlot.h"

#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "scene/SceneLayer.h"
#include "town/rooms/ItemShopView.h"
#include "town/rooms/PlayerRoomController.h"
#include "town/rooms/UnlockSlotView.h"
#include "town/rooms/hud/PlayerRoomView.h"
#include "town/rooms/scene/PlayerRoom.h"
#include "town/rooms/scene/PlayerRoomItem.h"
#include "town/rooms/scene/PlayerRoomSlotButton.h"

QM_COMPONENT(PlayerRoomSlot, "PlayerRoomSlot");

namespace {
// Both conditions count: a slot that was bought but has no decoration chosen is not furnished, so
// it keeps its button, and a click on it opens the shop.
bool RoomSlotFurnished(const std::shared_ptr<PlayerRoomSlotModel>& slot) {
    const auto data = slot ? slot->Data() : nullptr;
    return data && data->IsUnlocked && !data->ActiveItem.empty();
}

bool RoomWindowOpen(ViewController* w) {
    return w && w->State() != ViewController::WindowState::Hidden && w->State() != ViewController::WindowState::None;
}
}  // namespace

// "Rooms.Hall.Sofa" gives "Sofa"; a path without a dot is returned whole. Scene items are matched
// to their nodes by this last part.
std::string PlayerRoomSlot::GetNameFromPath(const std::string& path) {
    const auto dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(dot + 1);
}

void PlayerRoomSlot::OnCreate() {
    SceneBehaviourEx::OnCreate();
    // The argument true includes inactive objects, so items hidden in the scene are found as well.
    // On a duplicate name the dictionary keeps the first item, while items_ holds both.
    for (auto* item : gameObject()->GetComponentsInChildren<PlayerRoom::PlayerRoomItem>(true)) {
        items_.emplace_back(item);
        itemsDict_.emplace(item->Name(), item);
    }
}

void PlayerRoomSlot::Init(PlayerRoom::PlayerRoom* room, std::shared_ptr<PlayerRoomSlotModel> slot) {
    // Has to come before room_ is replaced, because the old view, where a handler may still be
    // attached, is reached through it.
    Unsubscribe();
    room_ = room;
    model_ = std::move(slot);
    controller_ = PlayerRoomController::Instance();
    InitItems();
    UpdateState();
    // UpdateState draws only on a change of state, so the view is drawn once here for a state that
    // stayed the same.
    UpdateView();
    UpdateActiveItem();
    // The controller raises this event for every slot, hence the comparison with the own model.
    activeChanged_ = controller_->OnSlotSetActiveItem.Add([this](const std::shared_ptr<PlayerRoomSlotModel>& s) {
        if (s && s == model_) UpdateActiveItem();
    });
    // This is how a nested slot appears: once its parent is furnished and the room's UI is shown
    // again, the state is worked out anew.
    if (auto* view = View()) roomUIShown_ = view->OnShowRoomUI.Add([this] { UpdateState(); });
}

void PlayerRoomSlot::InitItems() {
    for (const auto& path : model_ ? model_->Items : std::vector<std::string>{}) {
        const auto item = controller_->GetItem(path);
        if (!item) {
            engine::Debug::LogWarning(path + " does not exist");
            continue;
        }
        const auto found = itemsDict_.find(item->Name());
        auto* obj = found == itemsDict_.end() ? nullptr : found->second.Get();
        if (!obj) {
            engine::Debug::LogWarning("Item " + item->Name() + " is not found in scene");
            continue;
        }
        obj->Init(item, model_);
        // A click on the decoration acts like one on the slot button. The handler is kept with its
        // item so that Unsubscribe can remove it.
        itemClicks_.emplace_back(obj, obj->OnClick.Add([this] { OnSlotClick(); }));
    }
}

void PlayerRoomSlot::SetState(StateType value) {
    if (state_ == value) return;
    state_ = value;
    UpdateView();
}

void PlayerRoomSlot::UpdateState() {
    if (!model_) {
        engine::Debug::LogWarning(gameObject()->name() + " Slot Data Model isn't found");
        return;
    }
    if (RoomSlotFurnished(model_)) return SetState(StateType::Unlocked);
    // A nested slot waits hidden until its parent slot is bought and furnished.
    if (const auto parent = std::dynamic_pointer_cast<PlayerRoomSlotModel>(model_->Parent());
        parent && !RoomSlotFurnished(parent))
        return;
    SetState(StateType::Locked);
}

void PlayerRoomSlot::UpdateView() {
    switch (state_) {
        case StateType::Unlocked:
            UpdateUnlockedView();
            break;
        case StateType::Locked:
            UpdateLockedView();
            break;
        case StateType::Hidden:
            break;
    }
}

void PlayerRoomSlot::UpdateLockedView() {
    // An existing button is kept, so repeated updates do not stack a second one; a slot with no
    // items to offer gets none.
    if (slotButton_ || !model_ || model_->ItemsCount() <= 0) return;
    auto* view = View();
    if (!view) return;
    const auto at = Project(SlotButtonLocator.Get(this));
    auto* button = view->CreateSlotButton(model_, at.x, at.y, at.z);
    if (!button) return;
    slotButton_ = button;
    buttonClick_ = button->OnClick.Add([this] { OnSlotClick(); });
}

void PlayerRoomSlot::UpdateUnlockedView() {
    auto* button = slotButton_.Get();
    if (!button) return;
    // The click handler is removed before the view destroys the button, and the reference is reset
    // so that a later Locked state can create a new one.
    button->OnClick.Remove(buttonClick_);
    if (auto* view = View()) view->DestroySlotButton(button);
    slotButton_.Reset();
}

PlayerRoom::PlayerRoomItem* PlayerRoomSlot::ItemObject(const std::string& itemPath) const {
    if (itemPath.empty()) return nullptr;
    const auto found = itemsDict_.find(GetNameFromPath(itemPath));
    return found == itemsDict_.end() ? nullptr : found->second.Get();
}

// Goes through all items, so the previous decoration is hidden as the new one appears. An empty
// path hides every item.
void PlayerRoomSlot::ShowItem(const std::string& itemPath, bool showSelectionOutline) {
    const std::string name = itemPath.empty() ? std::string() : GetNameFromPath(itemPath);
    for (const auto& ref : items_)
        if (auto* item = ref.Get()) {
            if (!name.empty() && item->Name() == name)
                item->Show(showSelectionOutline);
            else
                item->Hide();
        }
}

void PlayerRoomSlot::UpdateActiveItem() { ShowItem(model_ ? model_->ActiveItemPath() : std::string(), false); }

// Without an anchor the slot's own position is used. Without a camera the world position is
// returned unprojected.
engine::Vector3 PlayerRoomSlot::Project(engine::GameObject* anchor) {
    if (!anchor) anchor = gameObject();
    const auto world = anchor->transform()->position();
    // Taken on first use: the content is placed under its scene layer only after it was made.
    if (!viewCamera_)
        if (auto* layer = GetSceneLayer()) viewCamera_ = layer->GetMainCamera();
    auto* camera = viewCamera_.Get();
    return camera ? camera->WorldToScreenPoint(world) : world;
}

engine::Vector3 PlayerRoomSlot::ScreenPosition() { return Project(WindowLocator.Get(this)); }

PlayerRoom::PlayerRoomView* PlayerRoomSlot::View() const {
    auto* room = room_.Get();
    return room ? room->View() : nullptr;
}

// The reference may still point to a window that has been hidden, so the window's state decides.
ViewController* PlayerRoomSlot::OpenWindow() const {
    auto* w = window_.Get();
    return RoomWindowOpen(w) ? w : nullptr;
}

void PlayerRoomSlot::OnSlotClick() {
    if (isSlotClicked || !model_ || model_->ItemsCount() <= 0) return;
    const auto data = model_->Data();
    // Checked before the flag is set; leaving after that point without a window would block the
    // clicks on all slots.
    if (!data) return;
    isSlotClicked = true;
    if (data->IsUnlocked)
        ShowItemShopWindow();
    else
        ShowUnlockWindow();
}

void PlayerRoomSlot::ShowUnlockWindow() {
    auto* windows = InstancesManager::WindowsManager();
    auto ref =
        windows ? windows->CreateWindow(nullptr, std::make_shared<PlayerRoom::UnlockSlotStarter>(this)) : nullptr;
    auto* window = ref ? ref->View() : nullptr;
    if (!window) {
        engine::Debug::LogError("PlayerRoom/UnlockSlotWindow could not be opened for " + gameObject()->name());
        // No window means no hide event to clear the flag, so it is cleared here.
        isSlotClicked = false;
        return;
    }
    window_ = window;
    engine::Ref<PlayerRoomSlot> self(this);
    // A purchase keeps the flag set: the shop follows when the window has closed, and no other slot may
    // open a window in between.
    window->OnHideWindow.Add([self](ViewController*) {
        auto* slot = self.Get();
        const auto data = slot && slot->model_ ? slot->model_->Data() : nullptr;
        // Not bought: the flag is released and the resources panel hidden. Bought: both stay as
        // they are for the shop. If the slot is gone, its OnDestroyed has already cleared the
        // flag.
        if (!slot || (data && data->IsUnlocked)) return;
        isSlotClicked = false;
        if (auto* view = slot->View()) view->HideResourcesPanel();
    });
    window->OnWindowClosed.Add([self](ViewController*) {
        auto* slot = self.Get();
        const auto data = slot && slot->model_ ? slot->model_->Data() : nullptr;
        if (data && data->IsUnlocked) slot->ShowItemShopWindow();
    });
    window->Show();
    if (auto* view = View()) view->ShowResourcesPanel();
}

void PlayerRoomSlot::ShowItemShopWindow() {
    // Already set after a click or a purchase; set again so that the shop holds the flag however
    // it is reached.
    isSlotClicked = true;
    auto* windows = InstancesManager::WindowsManager();
    auto ref =
        windows ? windows->CreateWindow(nullptr, std::make_shared<PlayerRoom::ItemShopStarter>(this, ScreenPosition()))
                : nullptr;
    auto* window = ref ? ref->View() : nullptr;
    if (!window) {
        engine::Debug::LogError("PlayerRoom/ItemShopWindow could not be opened for " + gameObject()->name());
        isSlotClicked = false;
        // After a purchase the panel is still shown from the unlock window, and no shop will
        // follow to hide it.
        if (auto* view = View()) view->HideResourcesPanel();
        return;
    }
    window_ = window;
    engine::Ref<PlayerRoomSlot> self(this);
    window->OnHideWindow.Add([self](ViewController*) {
        // Cleared before the slot is looked up, so that closing the shop frees the clicks even
        // when its slot no longer exists.
        isSlotClicked = false;
        auto* slot = self.Get();
        auto* view = slot ? slot->View() : nullptr;
        if (!view) return;
        view->HideResourcesPanel();
        // Brings back the UI hidden when the shop opened.
        view->ShowRoomUI();
    });
    window->Show();
    if (auto* view = View()) {
        view->ShowResourcesPanel();
        view->HideRoomUI();
    }
}

void PlayerRoomSlot::Unsubscribe() {
    // The controller is held from Init on and may be gone during shutdown, so its existence is
    // checked before the handler is removed.
    if (controller_ && !InstancesManager::ApplicationIsExiting && PlayerRoomController::IsExists())
        controller_->OnSlotSetActiveItem.Remove(activeChanged_);
    if (auto* view = View()) view->OnShowRoomUI.Remove(roomUIShown_);
    for (auto& [item, click] : itemClicks_)
        if (auto* i = item.Get()) i->OnClick.Remove(click);
    itemClicks_.clear();
    if (auto* button = slotButton_.Get()) button->OnClick.Remove(buttonClick_);
}

void PlayerRoomSlot::OnDestroyed() {
    Unsubscribe();
    // A slot destroyed while its window is open would otherwise leave the shared flag set and the
    // other slots deaf to clicks.
    isSlotClicked = false;
    SceneBehaviourEx::OnDestroyed();
}

// Just the two anchors come from scene data; the items are collected in OnCreate and the model
// arrives through Init.
void PlayerRoomSlot::Describe(engine::Schema<PlayerRoomSlot>& s) {
    s.Field("SlotButtonLocator", &PlayerRoomSlot::SlotButtonLocator)
        .Field("WindowLocator", &PlayerRoomSlot::WindowLocator);
}
