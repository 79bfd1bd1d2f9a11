#include "town/rooms/PlayerRoomSlot.h"

#include <vector>

#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "scene/InputSink.h"
#include "scene/SceneLayer.h"
#include "scene/effects/SelectionOutlineRenderer.h"
#include "town/rooms/ItemShopView.h"
#include "town/rooms/PlayerRoomController.h"
#include "town/rooms/UnlockSlotView.h"

QM_COMPONENT(PlayerRoomSlot, "PlayerRoomSlot");

namespace {
std::vector<engine::GameObject*> Children(engine::GameObject* root) {
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < root->transform()->childCount(); ++i)
        out.push_back(root->transform()->GetChild(i)->gameObject());
    return out;
}

std::string LastName(const std::string& path) {
    const auto dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(dot + 1);
}
}  // namespace

void PlayerRoomSlot::OnCreate() {
    SceneBehaviourEx::OnCreate();
    if (auto* sink = gameObject()->GetComponent<InputSink>())
        tap_ = sink->OnUp.Add([this](engine::GameObject*) { OnClick(); });
}

void PlayerRoomSlot::Start() {
    SceneBehaviourEx::Start();
    auto* rooms = PlayerRoomController::Instance();
    activeChanged_ = rooms->OnSlotSetActiveItem.Add([this](const std::shared_ptr<PlayerRoomSlotModel>& slot) {
        if (slot && slot.get() == model().get()) UpdateActiveItem();
    });
    UpdateActiveItem();
}

void PlayerRoomSlot::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    if (auto* sink = gameObject()->GetComponent<InputSink>()) sink->OnUp.Remove(tap_);
    if (!InstancesManager::ApplicationIsExiting && PlayerRoomController::IsExists())
        PlayerRoomController::Instance()->OnSlotSetActiveItem.Remove(activeChanged_);
}

std::shared_ptr<PlayerRoomSlotModel> PlayerRoomSlot::model() {
    if (!model_ && CurrentGameState::IsExist())
        model_ = CurrentGameState::Instance()->GetModel<PlayerRoomSlotModel>(slotPath);
    if (!model_ && !reported_) {
        reported_ = true;
        engine::Debug::LogError("PlayerRoomSlot: no slot node \"" + slotPath + "\"; the slot shows nothing");
    }
    return model_;
}

engine::GameObject* PlayerRoomSlot::ItemObject(const std::string& itemPath) const {
    if (itemPath.empty()) return nullptr;
    auto* root = items.Get(this);
    if (!root) root = gameObject();
    const std::string name = LastName(itemPath);
    for (auto* child : Children(root))
        if (child->name() == name) return child;
    return nullptr;
}

void PlayerRoomSlot::ShowItem(const std::string& itemPath, bool showSelectionOutline) {
    auto* root = items.Get(this);
    if (!root) root = gameObject();
    auto* shown = ItemObject(itemPath);
    const auto slot = model();
    for (auto* obj : Children(root)) {
        bool decoration = false;
        if (slot)
            for (const auto& path : slot->Items) decoration = decoration || LastName(path) == obj->name();
        if (decoration) obj->SetActive(obj == shown);
    }
    if (!itemPath.empty() && !shown)
        engine::Debug::LogWarning("PlayerRoomSlot " + slotPath + ": no object for " + itemPath);
    if (showSelectionOutline && shown)
        if (auto* outline = SelectionOutlineRenderer::Inst) {
            outline->SetFocusObject(engine::Ref<engine::GameObject>(shown));
            outline->Show();
        }
}

void PlayerRoomSlot::UpdateActiveItem() {
    const auto slot = model();
    ShowItem(slot ? slot->ActiveItemPath() : std::string(), false);
}

engine::Vector3 PlayerRoomSlot::ScreenPosition() {
    auto* anchor = windowLocator.Get(this);
    if (!anchor) anchor = gameObject();
    const auto world = anchor->transform()->position();
    auto* layer = GetSceneLayer();
    auto* camera = layer ? layer->GetMainCamera() : nullptr;
    return camera ? camera->WorldToScreenPoint(world) : world;
}

ViewController* PlayerRoomSlot::OnClick() {
    // One window per slot at a time; a closed window that is kept hidden does not count.
    if (auto* open = window_.Get(); open && open->State() != ViewController::WindowState::Hidden &&
                                    open->State() != ViewController::WindowState::None)
        return nullptr;
    const auto slot = model();
    const auto data = slot ? slot->Data() : nullptr;
    if (!data || slot->ItemsCount() <= 0) return nullptr;
    auto* windows = InstancesManager::WindowsManager();
    if (!windows) return nullptr;
    std::shared_ptr<IWindowStarter> starter;
    if (!data->IsUnlocked)
        starter = std::make_shared<PlayerRoom::UnlockSlotStarter>(this);
    else
        starter = std::make_shared<PlayerRoom::ItemShopStarter>(this, ScreenPosition());
    const std::string kind = starter->GetGroup() + "/" + starter->GetName();
    auto ref = windows->CreateWindow(nullptr, std::move(starter));
    auto* view = ref ? ref->View() : nullptr;
    if (!view) {
        engine::Debug::LogError(kind + " could not be opened");
        return nullptr;
    }
    window_ = view;
    view->Show();
    return view;
}

void PlayerRoomSlot::Describe(engine::Schema<PlayerRoomSlot>& s) {
    s.Field("slotPath", &PlayerRoomSlot::slotPath)
        .Field("items", &PlayerRoomSlot::items)
        .Field("windowLocator", &PlayerRoomSlot::windowLocator);
}
