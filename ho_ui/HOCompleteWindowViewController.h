#pragma once
// The window of a won play: the objects found and the time, the location's name, picture, skill level and
// stars as they were before the play, the reward row, the leaderboard pane, and the mastery the play earned
// counted into the progress bar with each new star filled. From player level 4 a toggle asks to double the
// coins and experience for a video; with the saved choice set, the first close plays that video and the
// second closes. Its hide plays no animation: the launcher's change to the map removes it.
#include <memory>
#include <string>
#include <vector>

#include "HOEndWindowViewController.h"
#include "ho/launch/HOEndWindowData.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"

class ControlTemplateLinker;
class HOPreviewSkillLevelDescription;
class HOTopListWindowController;
class InactivityArrowNotifier;
class LocationModel;
class PlayerInfoModel;
class StarsWidget;
namespace engine::ui {
class UIPanel;
class UIProgressBar;
class UITexture;
class UIToggle;
struct Texture;
}  // namespace engine::ui

class HOCompleteWindowViewController : public HOEndWindowViewController {
public:
    using DataModel = HOCompleteWindowData;
    using ItemPtr = std::shared_ptr<InventoryModel::Item>;
    static constexpr float ProgressDelaySeconds = 0.5f;
    static constexpr float ProgressStepSeconds = 0.025f;
    static constexpr int ProgressStepDivisor = 80;
    static constexpr float StarFillSeconds = 0.6f;
    static constexpr int DoubleRewardMinLevel = 4;
    static inline const std::string VideoPlace = "HODoubleReward";
    // Raised after a watched double-reward video.
    static inline engine::Event<> OnRewardVideoEnded;

    // Each star the progress reaches, by its number (from 1).
    engine::Event<int> OnNewStar;
    DataModel Data;

    engine::ui::ObjectRef<engine::ui::UILabel> scoreLabel;  // the play's score
    engine::ui::ObjectRef<engine::ui::UILabel> timeLabel;
    engine::ui::ObjectRef<engine::ui::UILabel> pointsLabel;  // "{0}%" toward the next star
    engine::ui::ObjectRef<engine::ui::UIProgressBar> pointsProgressBar;
    engine::ui::ObjectRef<StarsWidget> stars;
    engine::ui::ObjectRef<ControlTemplateLinker> itemsListLink;
    engine::ui::ObjectRef<engine::ui::UITexture> Picture;
    engine::ui::ObjectRef<engine::ui::UILabel> SkillLevel;
    engine::ui::ObjectRef<HOPreviewSkillLevelDescription> Question;
    std::string mediationName = "Appodeal";  // told to the attribution service with a watched video
    std::vector<std::string> effects;        // effect templates made once at creation, so their first play is quick
    engine::ui::ObjectRef<engine::GameObject> photoButton;
    engine::ui::ObjectRef<ControlTemplateLinker> topList;
    engine::ui::ObjectRef<engine::ui::UIPanel> levelPopupPanel;
    engine::ui::ObjectRef<engine::ui::UILabel> levelPopupLabel;
    engine::ui::ObjectRef<engine::ui::UIToggle> doubleRewardToggle;
    int hidePopupTween = -1;
    bool adShown = false;     // a double-reward video was handled here
    bool autoReward = false;  // closing with the saved choice started it
    engine::Ref<InactivityArrowNotifier> notifier;
    engine::Ref<HOTopListWindowController> hoTopListWindow;

    std::shared_ptr<::LocationModel> LocationModel() const;

    void Init() override;
    void Show() override;
    void HideAnimation() override {}
    void OnShown() override;
    void Close() override;

    // A tutorial's fixed numbers in place of the play's.
    void UpdateForTutorial(const DataModel& data);
    void OnDoubleRewardClicked();
    void OnDoubleRewardCheckboxClick();
    void OnProgressBarStartClick();
    void OnProgressBarEndClick();
    static int CalculateNextPoints(int points, int maxPoints);
    // The progress routine is running (from Show's 0.5 s wait to the last step; the stars' fill may follow).
    bool ProgressRunning() const { return progressRunning_; }
    // The star fills the routine queued are over.
    bool StarsFilled() const;
    // The items the reward row lists.
    std::vector<ItemPtr> RewardRow() const;

    static void Describe(engine::Schema<HOCompleteWindowViewController>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void UpdateWindow();
    void UpdateProgress(int points);
    void StartProgress();
    void ProgressStep(int i, int step, int cur);
    void FillNewStars(int cur);
    void EndProgress(int cur);
    void AdsManager_OnInterstitialAdEnded(bool succeeded);
    std::shared_ptr<PlayerInfoModel> Player() const;

    std::shared_ptr<const engine::ui::Texture> picture_;
    bool progressRunning_ = false;
    int starTweens_ = 0;
    bool videoPending_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
