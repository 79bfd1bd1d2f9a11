#pragma once
// The pads of the picture conditions. OpenWebLinkConditionGUI shows the link's picture (or an invisible
// placeholder that still takes taps); a tap opens the address in the system browser and, five frames later,
// reports WebLinkOpened to the hub, which meets the condition. ShowImageConditionGUI only shows its picture.
#include <memory>
#include <string>

#include "ConditionGUI.h"
#include "quests/conditions/PictureConditions.h"

class OpenWebLinkConditionGUI : public ConditionGUI {
public:
    static inline const std::string PlaceholderSprite = "WhitePixel";

    engine::ui::ObjectRef<engine::ui::UISprite> miracleIcon;  // the link's picture
    engine::ui::ObjectRef<engine::GameObject> openLink;       // the picture's button
    std::shared_ptr<OpenWebLinkCondition> linkCondition;

    void SetupGUI(std::shared_ptr<BasicQuestCondition> c, std::shared_ptr<QuestModel::QuestData> record,
                  QuestViewController* window) override;
    // Opens the address (only an absolute http or https one; another is logged and refused).
    void OpenLink(engine::GameObject* sender);
    // Reports the opened address to the hub.
    void Complete();
    static void ReportOpened(const std::string& link);

    static void Describe(engine::Schema<OpenWebLinkConditionGUI>& s);
};

class ShowImageConditionGUI : public ConditionGUI {
public:
    engine::ui::ObjectRef<engine::ui::UISprite> sprite;
    std::shared_ptr<ShowImageCondition> showImageCondition;

    void SetupGUI(std::shared_ptr<BasicQuestCondition> c, std::shared_ptr<QuestModel::QuestData> record,
                  QuestViewController* window) override;

    static void Describe(engine::Schema<ShowImageConditionGUI>& s);
};
