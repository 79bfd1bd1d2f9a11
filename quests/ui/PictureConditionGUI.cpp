/*
 * Fills the quest pads built around a picture: one shows an image, the other also opens a web
 * link. A tap on the link checks the address, hands it to the system and, after a delay, reports
 * it to the game as a WebLinkOpened event. The pad does not mark the condition itself; it sends
 * the link text as the event's value.
 */
#include "quests/ui/PictureConditionGUI.h"

#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/services/SystemServices.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/GameController.h"

void OpenWebLinkConditionGUI::SetupGUI(std::shared_ptr<BasicQuestCondition> c,
                                       std::shared_ptr<QuestModel::QuestData> record, QuestViewController* window) {
    ConditionGUI::SetupGUI(std::move(c), std::move(record), window);
    linkCondition = std::dynamic_pointer_cast<OpenWebLinkCondition>(condition);
    // A condition of another kind leaves the picture and button as the template set them.
    if (!linkCondition) return;
    if (auto* picture = miracleIcon.Get(this)) {
        if (linkCondition->HasImage()) {
            picture->SetAtlasName(linkCondition->SpriteCollectionName);
            picture->SetSpriteName(linkCondition->SpriteName);
            picture->MakePixelPerfect();
        } else {
            // Transparent, yet the button over it still takes the tap.
            picture->SetSpriteName(PlaceholderSprite);
            picture->MakePixelPerfect();
            picture->SetAlpha(0);
        }
    }
    if (auto* button = openLink.Get(this)) {
        auto& click = engine::ui::UIEventListener::Get(button)->onClick;
        // Removed before it may be added again, so repeated setups leave one handler and a tap
        // opens the link once. When the condition is met, none is left.
        click.Remove(this, &OpenWebLinkConditionGUI::OpenLink);
        const bool met = linkCondition->Completed || (data && data->IsCompleted());
        button->SetActive(!met);
        if (!met) click.Add(this, &OpenWebLinkConditionGUI::OpenLink);
    }
}

void OpenWebLinkConditionGUI::OpenLink(engine::GameObject*) {
    if (!linkCondition) return;
    // A copy, which the delayed report can carry on its own without the condition or the pad.
    const std::string link = linkCondition->Link;
    if (!OpenWebLinkCondition::IsOpenableLink(link)) {
        engine::Debug::LogError("Web link: \"" + link + "\" is no http or https address; it is not opened");
        return;
    }
    engine::Debug::Log("Web link: opening " + link);
    engine::services::SystemServices::OpenURL(link);
    // The report outlives the pad: the window may close in between.
    engine::TweenEngine::delayedCall([link] { ReportOpened(link); }, 5);
}

// Sends the report at once, without opening the link or checking its address.
void OpenWebLinkConditionGUI::Complete() {
    if (linkCondition) ReportOpened(linkCondition->Link);
}

void OpenWebLinkConditionGUI::ReportOpened(const std::string& link) {
    // Without a GameController the report is dropped; it is not kept for later.
    if (GameController::IsExists())
        GameController::Instance()->Notify(engine::serial::Any::Box(link), GameEventType::WebLinkOpened);
}

void ShowImageConditionGUI::SetupGUI(std::shared_ptr<BasicQuestCondition> c,
                                     std::shared_ptr<QuestModel::QuestData> record, QuestViewController* window) {
    ConditionGUI::SetupGUI(std::move(c), std::move(record), window);
    showImageCondition = std::dynamic_pointer_cast<ShowImageCondition>(condition);
    auto* picture = sprite.Get(this);
    // Both the condition and the sprite are required, as the image's atlas and name come from the
    // condition.
    if (!showImageCondition || !picture) return;
    picture->SetAtlasName(showImageCondition->SpriteCollectionName);
    picture->SetSpriteName(showImageCondition->SpriteName);
    picture->MakePixelPerfect();
}

QM_COMPONENT(OpenWebLinkConditionGUI, "OpenWebLinkConditionGUI");
QM_COMPONENT(ShowImageConditionGUI, "ShowImageConditionGUI");

void OpenWebLinkConditionGUI::Describe(engine::Schema<OpenWebLinkConditionGUI>& s) {
    s.Base<ConditionGUI>()
        .Field("miracleIcon", &OpenWebLinkConditionGUI::miracleIcon)
        .Field("openLink", &OpenWebLinkConditionGUI::openLink);
}

void ShowImageConditionGUI::Describe(engine::Schema<ShowImageConditionGUI>& s) {
    s.Base<ConditionGUI>().Field("sprite", &ShowImageConditionGUI::sprite);
}
