#pragma once
// One quest's pad in a quest list: the quest's icon, a "new" badge, the countdown of a timed quest and a
// hint of what the quest wants next (an item, or a monster). Its object is named Priority + "_" + two-digit
// position + "_" + quest name, so that a list ordered by name shows timed pads after the others.
#include <functional>
#include <memory>
#include <string>

#include "QuestModel.h"
#include "gui/town/MainInterfaceScrollPadItem.h"
#include "platform/base/Event.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/panels/UIScrollView.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "platform/ui/widgets/UITexture.h"
#include "player/IObserver.h"

class Timer;
class ViewController;

class QuestItem : public MainInterfaceScrollPadItem {
public:
    using Record = std::shared_ptr<QuestModel::QuestData>;
    static inline const std::string AvatarGiver = "Avatar";
    static inline const std::string AvatarPadSprite = "AvatarsPad";

    // Every part but the pad's own sprite (the icon) may be left out of the template.
    engine::ui::ObjectRef<engine::GameObject> newIcon;
    engine::ui::ObjectRef<engine::GameObject> timer;
    engine::ui::ObjectRef<engine::ui::UILabel> timerLabel;
    engine::ui::ObjectRef<engine::ui::UISprite> itemPad;
    engine::ui::ObjectRef<engine::ui::UISprite> monsterIcon;
    engine::ui::ObjectRef<engine::ui::UISprite> roomSlotIcon;
    engine::ui::ObjectRef<engine::ui::UIPanel> avatarPanel;
    engine::ui::ObjectRef<engine::ui::UIPanel> topPanel;
    engine::ui::ObjectRef<engine::ui::UITexture> avatarTexture;
    engine::ui::ObjectRef<engine::ui::UISprite> avatarDecor;

    engine::Event<QuestItem*> OnQuestClicked;

    std::shared_ptr<QuestModel> Model;
    Record Data;
    // The room slot of the hint costs more coupons than the player has; nothing sets it until the rooms land.
    bool notEnoughtCoupons = false;

    std::string Priority() const override { return HasLifetime() || notEnoughtCoupons ? Low : Normal; }
    void Init(const Record& record, int position, engine::ui::UIScrollView* scrollView,
              std::function<void(QuestItem*)> onClicked);
    bool Show(bool atStart) override;
    void Hide(std::function<void()> onHidden) override;
    void ChangeName(int position);
    void UpdateItemPad();
    void HideNewIcon(bool immediate);
    // Creates the quest's window and shows it; a New quest becomes InProgress. Null when it cannot be made.
    ViewController* ShowQuestWindow();
    void OnClick();
    bool HasLifetime() const;
    // The end of the lifetime in the timer registry's milliseconds; 0 without a lifetime.
    std::int64_t EndTime() const;
    const std::string& QuestName() const;

    static void Describe(engine::Schema<QuestItem>& s);

protected:
    void OnDestroy() override;

private:
    void OnTick(Timer* t);
    void OnQuestsNotify(GameEventType eventType);
    void ShowAvatar(engine::ui::UISprite* icon, engine::ui::UIPanel* scrollPanel);
    void Unfollow();

    std::shared_ptr<Timer> lifeTimer_;
    engine::Connection tick_{}, notify_{}, clicked_{}, button_{};
    bool listening_ = false;
};
