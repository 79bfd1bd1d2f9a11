#include "town/map/UnlockLocationWindowViewController.h"

#include "content/localization/LocalizationManager.h"
#include "core/state/CurrentGameState.h"
#include "ho/LocationData.h"
#include "ho/LocationModel.h"
#include "ho_ui/windows/HOPreviewWindowController.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/text/UILabel.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "quests/FindItemCondition.h"
#include "quests/KillMonsterCondition.h"
#include "quests/QuestModel.h"
#include "town/npc/NPCModel.h"

QM_COMPONENT(UnlockLocationWindowViewController, "UnlockLocationWindowViewController");

namespace {
int Held(const std::string& item) {
    const auto& inventory = PlayerController::Instance()->Inventory();
    const auto entry = inventory ? inventory->GetInventoryItem(item) : nullptr;
    return entry ? entry->Count : 0;
}
}  // namespace

void UnlockLocationWindowViewController::Init(HOPreviewWindowController* preview) {
    parent = preview;
    location = preview ? preview->LocationModel : nullptr;
    data = preview ? preview->LocationData : nullptr;
    if (auto* button = handInButton.Get(this)) {
        engine::Ref<UnlockLocationWindowViewController> self(this);
        engine::ui::UIEventListener::Get(button)->onClick.Add([self](engine::GameObject*) {
            if (auto* pane = self.Get()) pane->HandIn();
        });
    }
    Refresh();
}

bool UnlockLocationWindowViewController::AllOwned() const {
    if (!data) return false;
    for (const auto& item : data->ItemsNeeded)
        if (item && Held(item->ItemName) < item->Count) return false;
    return true;
}

void UnlockLocationWindowViewController::Refresh() {
    std::string text;
    for (const auto& item : data ? data->ItemsNeeded : std::vector<std::shared_ptr<InventoryModel::Item>>{}) {
        if (!item) continue;
        if (!text.empty()) text += "\n";
        text += LocalizationManager::GetLocalizedString("ID_Text_" + item->ItemName, false) + " " +
                std::to_string(Held(item->ItemName)) + "/" + std::to_string(item->Count);
    }
    if (auto* label = itemsLabel.Get(this)) label->SetText(text);
    if (auto* button = handInButton.Get(this)) button->SetActive(AllOwned());
}

bool UnlockLocationWindowViewController::HandIn() {
    if (!AllOwned()) return false;
    const auto& inventory = PlayerController::Instance()->Inventory();
    for (const auto& item : data->ItemsNeeded)
        if (item) inventory->RemoveInventoryItem(item->ItemName, item->Count, ResourceAnalytics::ItemSpentType::Unlock);
    data->ItemsNeeded.clear();
    if (auto* button = handInButton.Get(this)) button->SetActive(false);
    GameController::Instance()->Notify(engine::serial::Any(location), GameEventType::LocationUnlocked);
    engine::Ref<HOPreviewWindowController> preview = parent;
    engine::TweenEngine::delayedCall(gameObject(), UnlockDelaySeconds, [preview] {
        if (auto* p = preview.Get()) p->Unlock();
    });
    return true;
}

namespace {
[[maybe_unused]] const bool installed = [] {
    PreviewHooks::initUnlockPane = [](HOPreviewWindowController* preview, engine::GameObject* pane) {
        if (auto* unlock = pane ? pane->GetComponent<UnlockLocationWindowViewController>() : nullptr)
            unlock->Init(preview);
        else
            engine::Debug::LogWarning("HO/PreviewWindow: no unlock pane for " +
                                      (preview->LocationModel ? preview->LocationModel->Name() : std::string()));
    };
    // Per quest in progress: the weapons its monsters need, then the items it asks to find.
    PreviewHooks::questWantedItems = [] {
        std::vector<std::vector<std::string>> out;
        if (!GameController::IsExists()) return out;
        const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
        for (const auto& record : GameController::Instance()->questsInProgress) {
            auto quest = std::dynamic_pointer_cast<QuestModel::QuestData>(record);
            const auto model = quest ? quest->SourceModel() : nullptr;
            if (!model) continue;
            std::vector<std::string> wanted;
            for (const auto& c : model->CompleteConditions)
                if (auto kill = std::dynamic_pointer_cast<KillMonsterCondition>(c))
                    if (const auto npc = state ? state->GetModel<NPCModel>(kill->NPCPath) : nullptr)
                        for (const auto& item : npc->itemsNeeded)
                            if (item) wanted.push_back(item->ItemName);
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
