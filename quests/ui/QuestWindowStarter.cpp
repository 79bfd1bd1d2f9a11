#include "quests/ui/QuestWindowStarter.h"

#include "content/localization/LocalizationManager.h"
#include "gui/windows/ViewController.h"
#include "platform/ui/text/UILabel.h"

void QuestWindowStarter::SetupModels(ViewController* window) {
    if (!window || !Data) return;
    const auto model = Data->SourceModel();
    // The text that fits the quest's state: its ending once met, else its task.
    const std::string id = !model ? std::string() : Data->IsCompleted() ? model->EndTextID : model->StartTextID;
    auto* title = window->transform()->Find("Body/Title");
    auto* label = title ? title->gameObject()->GetComponent<engine::ui::UILabel>() : nullptr;
    if (label && !id.empty()) label->SetText(LocalizationManager::GetLocalizedString(id));
}

std::shared_ptr<QuestModel::QuestData> QuestWindowStarter::RecordOf(const ViewController* window) {
    const auto starter = window ? std::dynamic_pointer_cast<QuestWindowStarter>(window->TypeInfo) : nullptr;
    return starter ? starter->Data : nullptr;
}
