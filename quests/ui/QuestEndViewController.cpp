/*
 * Fills the time-out window from its starter and has the time-end controller dismiss the quest on
 * closing. SetupModels has to run before Init, which reads the Name it copies.
 */
#include "quests/ui/QuestEndViewController.h"

#include "content/localization/LocalizationManager.h"
#include "platform/base/Strings.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/text/UILabel.h"
#include "quests/QuestsTimeEndController.h"
#include "quests/ui/QuestEndWindowStarter.h"

void QuestEndWindowStarter::SetupModels(ViewController* window) {
    // A window of another type, or null, fails the cast and is left untouched.
    if (auto* view = dynamic_cast<QuestEndViewController*>(window)) {
        view->Name = name;
        view->QuestData = questData;
    }
}

void QuestEndViewController::Describe(engine::Schema<QuestEndViewController>& s) {
    s.Base<QMViewController>().Field("messageLabel", &QuestEndViewController::messageLabel);
}

void QuestEndViewController::Init() {
    QMViewController::Init();
    if (auto* label = messageLabel.Get(this)) {
        // An empty Name is not looked up; the message then appears with an empty title.
        const auto title = Name.empty() ? std::string() : LocalizationManager::GetLocalizedString(Name);
        label->SetText(engine::str::FormatIndexed(LocalizationManager::GetLocalizedString(MessageId), {title}));
    }
}

void QuestEndViewController::Close() {
    QMViewController::Close();
    if (QuestsTimeEndController::IsExists()) QuestsTimeEndController::Instance()->DismissQuest(QuestData);
}

QM_COMPONENT(QuestEndViewController, "QuestEndViewController");
