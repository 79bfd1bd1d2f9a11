#pragma once
// The diary's open book: the left half is a chapter's title page (title, picture, description, progress and
// reward), the right half lists the chapter's known quests as entries, a quest in progress with an "Onward"
// button to its quest window. The arrows turn to the neighbouring chapters with the page-turn skeleton.
// One index past the last chapter is the empty (locked) page.
#include <memory>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/ui/UIFields.h"
#include "quests/QuestModel.h"

class UISkeletonWidget;
namespace engine::ui {
class UILabel;
class UIProgressBar;
class UIScrollView;
class UISprite;
class UITable;
class UITexture;
struct Texture;
}  // namespace engine::ui

class DiaryStage : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::ui::UITable> mainTable;
    engine::ui::ObjectRef<engine::ui::UITable> messagesTable;
    engine::ui::ObjectRef<engine::ui::UISprite> questGiverIcon;
    engine::ui::ObjectRef<engine::ui::UILabel> startMessage, endMessage;
    engine::ui::ObjectRef<engine::GameObject> onwardButton, separator;
    std::shared_ptr<QuestModel::QuestData> questData;

    // num counts from 1: an odd one puts the texts before the giver's icon.
    void Init(const QuestModel& quest, std::shared_ptr<QuestModel::QuestData> record, int num);
    // Closes the diary, then opens the quest's window.
    void OnWardClick();

    static void Describe(engine::Schema<DiaryStage>& s);

private:
    bool bound_ = false;
};

class DiaryStageTab : public SceneBehaviourEx {
public:
    static inline const std::string TurnBack = "LeftToRight", TurnForward = "RightToLeft";
    static constexpr float HalfTurnSeconds = 0.5f;
    static constexpr float FadeInSeconds = 0.25f;
    static constexpr float ScrollOffset = -440;  // from the entry's own height to the list's top
    static constexpr float OutOfSightX = 4000;   // the entries' list while they are torn down

    engine::ui::ObjectRef<engine::GameObject> leftButton, rightButton;
    engine::ui::ObjectRef<engine::ui::UILabel> titleLabel;
    engine::ui::ObjectRef<engine::ui::UITexture> titleTexture, defaultTexture;
    engine::ui::ObjectRef<engine::GameObject> noTitleTexture;
    engine::ui::ObjectRef<engine::ui::UILabel> descriptionLabel;
    engine::ui::ObjectRef<engine::ui::UIProgressBar> progressBar;
    engine::ui::ObjectRef<engine::ui::UILabel> progressValue;
    engine::ui::ObjectRef<engine::GameObject> rewardTemplate;
    engine::Ref<engine::GameObject> rewardItem;
    engine::ui::ObjectRef<engine::ui::UITable> rewardsGrid;
    engine::ui::ObjectRef<engine::GameObject> diaryStageTemplate;
    engine::ui::ObjectRef<engine::ui::UITable> diaryStagesTable;
    engine::ui::ObjectRef<engine::ui::UIScrollView> diaryStagesScrollView;
    std::vector<engine::Ref<DiaryStage>> diaryStages;
    std::vector<engine::Ref<engine::GameObject>> rewards;
    int currentHeadingNum = 0;
    engine::ui::ObjectRef<engine::GameObject> emptyTabLeft, emptyTabRight, nonEmptyTabLeft, nonEmptyTabRight;
    engine::ui::ObjectRef<UISkeletonWidget> changePageSkeleton;
    bool inPageAnimation = false;

    void Init(int headingNum, bool withLeft, bool withRight);
    void DeInit(bool withLeft, bool withRight);
    // Hides the page; with `withUnload` also unloads what is no longer referenced.
    void DeInitFinal(bool withUnload);
    void OnLeftControlClick();
    void OnRightControlClick();
    // Brings the entry t (0-based) to the list's top, fading the list in.
    void ScrollDown(int targetQuestNum);

    // The progress label: the share times 100 cut to a whole number, then "%".
    static std::string PercentText(float progress);

    static void Describe(engine::Schema<DiaryStageTab>& s);

protected:
    void Update() override;

private:
    void InitLeftPart(int n);
    void InitRightPart(int n);
    void DeInitLeftPart();
    void DeInitRightPart();
    // Plays the turn; false when the skeleton or the animation is missing.
    bool PlayTurn(const std::string& animation);
    void BeginTurn(bool forward);
    void LeftStep();
    void HalfStep();
    void FinishTurn();
    void BindButtons();

    bool bound_ = false;
    bool awaitingComplete_ = false;
    int turnTarget_ = 0;
    bool turnForward_ = false;
    int turnId_ = 0;  // the delayed steps of an earlier or dropped turn do nothing
    // Where the entries' list stood before it was moved out of sight: its panel keeps the clip offset the
    // first scroll gave it, so only that place shows the entries where they were.
    float listHomeX_ = 0;
    bool listAway_ = false;
    bool leftStepDone_ = false, halfStepDone_ = false;
    std::shared_ptr<const engine::ui::Texture> picture_;
};
