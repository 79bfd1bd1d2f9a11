#pragma once
// The quest window: the giver's portrait (the receiver's once the quest is met), the title or the chapter
// caption of its chain, the giver's greeting, the start or end text, one condition pad per condition that
// has a pad template, the rewards, and for a chain the chain's progress bar with its reward. A quest met
// before its window was opened shows its start text first, with "Next" turning the page to the end text.
// Opened through QuestWindowStarter; the quest list dismisses a met quest when the window hides.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QuestModel.h"
#include "content/bundles/AddressableAssets.h"
#include "gui/windows/QMViewController.h"
#include "platform/base/Event.h"
#include "platform/ui/UIFields.h"
#include "quests/ui/QuestWindowHooks.h"

class ConditionGUI;
class ControlTemplateLinker;
namespace engine::ui {
class UILabel;
class UIProgressBar;
class UISprite;
class UITable;
class UIWidget;
}  // namespace engine::ui

class QuestViewController : public QMViewController {
public:
    using Record = std::shared_ptr<QuestModel::QuestData>;

    // At the start of every refill (a tutorial step listens).
    engine::Event<QuestViewController*> OnBeforeReInit;

    Record data;
    engine::ui::ObjectRef<engine::GameObject> animationLink;  // the portrait slot
    engine::ui::ObjectRef<engine::ui::UILabel> CaptionLabel;
    engine::ui::ObjectRef<engine::ui::UILabel> MonsterInfo;  // the greeting
    engine::ui::ObjectRef<ControlTemplateLinker> itemsListLink;
    std::vector<engine::ui::ObjectRef<engine::GameObject>> conditions;  // pad templates named by GUI type
    engine::ui::ObjectRef<engine::ui::UITable> contentTable;
    engine::ui::ObjectRef<engine::ui::UILabel> message;
    engine::ui::ObjectRef<engine::GameObject> doneButton;
    engine::ui::ObjectRef<engine::GameObject> itemsRewardPanel;
    engine::ui::ObjectRef<engine::ui::UILabel> rewardsText;
    engine::ui::ObjectRef<engine::ui::UIWidget> rewardsPad;
    engine::ui::ObjectRef<engine::ui::UIWidget> bottomOffset;
    engine::ui::ObjectRef<engine::ui::UIWidget> npcPanel;
    engine::ui::ObjectRef<engine::GameObject> avatarPanel;
    engine::ui::ObjectRef<engine::ui::UIProgressBar> chainProgress;
    engine::ui::ObjectRef<engine::ui::UILabel> chainProgressValue;
    engine::ui::ObjectRef<engine::ui::UISprite> chainResultItemIcon;
    engine::ui::ObjectRef<engine::GameObject> chainResultItemEffect;
    engine::ui::ObjectRef<engine::ui::UIWidget> screenSize;

    std::optional<QuestNPC> npcModel;
    std::vector<engine::Ref<ConditionGUI>> conditionsInstances;
    bool reInitOnDone = false;
    std::string orgDoneButtonLocID;
    std::shared_ptr<QuestModel> model;
    engine::Vector3 mainWindowOrgPos{};
    bool inQuestChainCompleteAnimation = false;
    int questChainAnimationID = -1;
    engine::AsyncOperationHandle mentorLoadingOp;

    void Init() override;
    void ReInit(bool fromInit);
    void OnDoneClicked();
    // The quest list tells an open window of a completion; only the shown quest refills it.
    void OnQuestCompleted(const Record& record);
    // After a pad's find button closed the window: the quest becomes the column's current one.
    void OnFindClicked();
    void Close() override;
    // At a full bar: the reward icon pulses and, once, the chain's reward window opens (returned).
    ViewController* OnChainProgressComplete();
    void ShowAnimation() override;
    void HideAnimation() override;

    // The page the done button turns to next is the end text.
    bool DoneTurnsPage() const { return reInitOnDone; }
    // The coins or experience a reward of `amount` pays with the modifier: halves round to the even.
    static int ModifiedReward(float modifier, int amount);
    // The chain bar's label for `value` (0..1).
    static std::string PercentText(float value);

    static void Describe(engine::Schema<QuestViewController>& s);

protected:
    void OnDestroyed() override;

private:
    // The screen's and the main panel's width and height, which give the slide distances.
    struct Sizes {
        float sw, sh, mw, mh;
    };
    Sizes SlideSizes(const engine::ui::UIWidget& main) const;
    void ShowNPC(const std::optional<QuestNPC>& npc, bool refreshAvatar);
    void UpdateAvatar();
    void ReleasePortraitLoad();
    void OnPortraitLoaded(engine::AssetOperation& op);
    void SetUpChain();
    void SetUpRewards(bool fromInit);
    void SetUpConditions();
    void SetChainValue(float value);
    void SetDoneLabel(const std::string& id);
    engine::ui::UILabel* DoneLabel() const;
    std::optional<QuestNPC> NPCAt(const std::string& path) const;

    bool doneHooked_ = false;
};
