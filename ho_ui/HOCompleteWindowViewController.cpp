/*
 * Fills the window of a won play from Data, counts the earned points into the progress bar and
 * grants coins and experience once more for a video. Init draws the state before the play, and
 * OnShown starts the count: StartProgress waits, ProgressStep repeats itself by timer,
 * FillNewStars queues the star fills and EndProgress settles the numbers. Close may first go
 * through OnDoubleRewardClicked and AdsManager_OnInterstitialAdEnded, which calls Close again.
 * Data has to be set before Init, and the launcher's current points must already include this
 * play.
 */
#include "HOCompleteWindowViewController.h"

#include <algorithm>
#include <cmath>

#include "content/audio/AudioManager.h"
#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "gui/helpers/ControlTemplateLinker.h"
#include "gui/windows/WindowsManager.h"
#include "ho/HOData.h"
#include "ho/HOSounds.h"
#include "ho/LocationModel.h"
#include "ho/game/BaseGame.h"
#include "ho/game/ScoreLayer.h"
#include "ho/launch/UniversalController.h"
#include "ho_ui/hud/HOScoreProgressPadController.h"
#include "ho_ui/hud/InactivityArrowNotifier.h"
#include "ho_ui/windows/HOPreviewWindowController.h"
#include "ho_ui/windows/HOTopListWindowController.h"
#include "ho_ui/windows/LevelPopup.h"
#include "ho_ui/windows/PreviewHooks.h"
#include "ho_ui/windows/StarsWidget.h"
#include "ho_ui/windows/TipQuestion.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scenes/Application.h"
#include "platform/services/Analytics.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/widgets/UIProgressBar.h"
#include "platform/ui/widgets/UITexture.h"
#include "platform/ui/widgets/UIToggle.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "player/drops/DropController.h"
#include "player/economy/StoreHooks.h"
#include "player/windows/RewardWindowController.h"

QM_COMPONENT(HOCompleteWindowViewController, "HOCompleteWindowViewController");

namespace {

using engine::services::Analytics;
using engine::services::AnalyticsParameter;

// Without a running application the network counts as reachable.
bool Reachable() {
    auto* app = engine::Application::Current();
    return !app || app->device().internetReachable;
}

const char* TrueFalse(bool v) { return v ? "True" : "False"; }

// The running game's score bar, or null once the game is gone.
ScoreLayer* RunningScore() {
    const auto& game = UniversalController::Instance()->Game;
    return game ? game->GetScoreLayer().get() : nullptr;
}

}  // namespace

std::shared_ptr<LocationModel> HOCompleteWindowViewController::LocationModel() const {
    return UniversalController::Instance()->CurrentLocationModel();
}

std::shared_ptr<PlayerInfoModel> HOCompleteWindowViewController::Player() const {
    return PlayerController::IsExists() ? PlayerController::Instance()->PlayerInfo() : nullptr;
}

void HOCompleteWindowViewController::OnCreate() {
    HOEndWindowViewController::OnCreate();
    // Each effect is made once and dropped two frames later, so that its first real play does not stall.
    for (const auto& path : effects) {
        const auto tpl = engine::Resources::LoadTemplate(path);
        auto* effect = tpl ? engine::Resources::Instantiate(*tpl, gameObject()->transform()) : nullptr;
        if (!effect) {
            engine::Debug::LogWarning("HO/HOCompleteWindow: no effect template " + path);
            continue;
        }
        // The effect hangs under the window and may die with it before the call; the Ref then
        // reads null and nothing is destroyed twice.
        engine::Ref<engine::GameObject> made(effect);
        engine::TweenEngine::delayedCall(
            [made] {
                if (auto* go = made.Get()) engine::GameObject::Destroy(go);
            },
            2);
    }
}

// ---- opening

std::vector<HOCompleteWindowViewController::ItemPtr> HOCompleteWindowViewController::RewardRow() const {
    // The row holds copies, so setting Count leaves Data untouched. Main rewards are listed with a
    // count of 1 whatever they carry, additional ones keep theirs, and null entries are skipped.
    // Coins and experience close the row even at 0: two rewards and one additional item give five
    // entries.
    std::vector<ItemPtr> row;
    for (const auto& r : Data.Rewards)
        if (r) {
            auto one = std::make_shared<InventoryModel::Item>(*r);
            one->Count = 1;
            row.push_back(std::move(one));
        }
    for (const auto& r : Data.AdditionalRewards)
        if (r) row.push_back(std::make_shared<InventoryModel::Item>(*r));
    row.push_back(std::make_shared<InventoryModel::Item>(PlayerController::CoinsResource, Data.Coins));
    row.push_back(std::make_shared<InventoryModel::Item>(PlayerController::XPResource, Data.XP));
    return row;
}

void HOCompleteWindowViewController::Init() {
    HOEndWindowViewController::Init();
    DestroyOnLevelEnd = true;
    UpdateWindow();
    SetText(scoreLabel, std::to_string(Data.Points));
    SetText(skillLabel, std::to_string(Data.Skill) + "/" + std::to_string(Data.NextSkill));
    SetText(locationLabel, LocationText(Data.LocationName));

    const auto location = LocationModel();
    if (auto* link = itemsListLink.Get(this); link && link->Link())
        PreviewHooks::initRewardRow(this, location, link->LoadedControl(), RewardRow(), false);

    // Drawn from the points held before the play (0 without a copy); FillNewStars later adds the
    // stars gained.
    if (auto* s = stars.Get(this)) s->ShowStarsForPoints(Data.CopyHOData ? Data.CopyHOData->Points : 0);

    if (location) {
        if (auto* picture = Picture.Get(this)) {
            // A play with a picture of its own (the puzzle's solved one) shows it instead of the location's.
            picture_ = Data.PicturePath.empty()
                           ? HOPreviewWindowController::LoadPicture(location->Name(), "HO/HOCompleteWindow")
                           : HOPreviewWindowController::LoadPictureFile(Data.PicturePath, "HO/HOCompleteWindow");
            if (picture_) picture->SetMainTexture(picture_);
        }
    } else {
        engine::Debug::LogWarning("HO/HOCompleteWindow: no location mounted; the template's picture stays");
    }
    if (const auto level = UniversalController::Instance()->GetCurrentLocationLevel()) {
        if (!level->LevelNameID.empty())
            SetText(SkillLevel, LocalizationManager::GetLocalizedString(level->LevelNameID));
        if (auto* tip = Question.Get(this); tip && !level->LevelDescriptionID.empty())
            tip->Init(level->LevelDescriptionID);
    } else {
        engine::Debug::LogWarning("HO/HOCompleteWindow: no location level; the template's skill level stays");
    }

    const auto player = Player();
    engine::Ref<HOCompleteWindowViewController> self(this);
    if (auto* toggle = doubleRewardToggle.Get(this)) {
        // The toggle is hidden below level 4, without a player or when no video is available, yet
        // it still takes the saved choice. That is set before the handler is added, so filling it
        // in does not reach OnDoubleRewardCheckboxClick.
        const bool offered = player && player->Level() >= DoubleRewardMinLevel && StoreHooks::videoAdsAvailable();
        toggle->gameObject()->SetActive(offered);
        toggle->Set(player && player->AlwaysDoubleReward, false);
        toggle->onChange.Add([self] {
            if (auto* w = self.Get()) w->OnDoubleRewardCheckboxClick();
        });
    }
    // ProgressStep counts this bar down after the window has opened, so its fading is stopped
    // first.
    if (auto* score = RunningScore()) score->StopFading();

    if (auto* photo = photoButton.Get(this)) photo->SetActive(false);

    const std::string scene = location ? location->AssetName() : std::string();
    // Link is the last test, so the leaderboard template is not loaded offline, without a location
    // or in a scene whose asset name contains Tutorial. The pane is only initialised here; OnShown
    // shows it through hoTopListWindow.
    if (auto* link = topList.Get(this);
        location && link && Reachable() && scene.find("Tutorial") == std::string::npos && link->Link())
        if (auto* control = link->LoadedControl())
            if (auto* pane = control->gameObject()->GetComponent<HOTopListWindowController>()) {
                hoTopListWindow = pane;
                pane->Init(this, location->Name(), false, Data.Skill);
            }

    if (auto* bar = pointsProgressBar.Get(this))
        engine::ui::UIEventListener::Get(bar->gameObject())->onPress.Add([self](engine::GameObject*, bool pressed) {
            if (auto* w = self.Get()) pressed ? w->OnProgressBarStartClick() : w->OnProgressBarEndClick();
        });

    auto* n = gameObject()->AddComponent<InactivityArrowNotifier>();
    notifier = n;
    // The notifier gets a function rather than a fixed object, so the answer follows the toggle:
    // its object while it is visible and ticked, null otherwise.
    n->Init([self]() -> engine::GameObject* {
        auto* w = self.Get();
        auto* toggle = w ? w->doubleRewardToggle.Get(w) : nullptr;
        return toggle && toggle->gameObject()->activeInHierarchy() && toggle->value() ? toggle->gameObject() : nullptr;
    });
}

// Redraws only what UpdateWindow covers; the score, skill and location texts and the reward row
// keep what Init gave them.
void HOCompleteWindowViewController::UpdateForTutorial(const DataModel& data) {
    Data = data;
    UpdateWindow();
}

void HOCompleteWindowViewController::UpdateWindow() {
    SetText(objCountLabel, std::to_string(Data.ObjCount));
    SetText(timeLabel, Data.TimeStr);
    // The lower bound of 1 keeps a Level of 0 from addressing star 0. With Level 2 and an overall
    // count of 6, stars 2 to 5 are emptied.
    if (auto* s = stars.Get(this))
        for (int n = std::max(1, Data.Level); n <= s->OverallStarsCount() - 1; ++n) s->SetStarValue(n, 0, false);
    // The launcher's total already contains this play, so taking Data.Points off gives the
    // starting point: a total of 540 after a play worth 200 opens the bar at 340.
    UpdateProgress(UniversalController::Instance()->GetCurrentSkillPoints() - Data.Points);
}

// Sets the percent, popup and bar from one total, so that they agree at each step of the count. A
// filling of 0.456 reads 46%, and the clamp keeps the text within 0 to 100. The popup takes the
// total, the next threshold and the gap, such as 340, 500 and 160.
void HOCompleteWindowViewController::UpdateProgress(int points) {
    auto* launcher = UniversalController::Instance();
    const int high = launcher->GetHighSkillPoints(points);
    const float p = HOPreviewWindowController::StarFilling(points);
    SetText(pointsLabel, std::to_string(std::clamp(engine::mathf::RoundToInt(p * 100.f), 0, 100)) + "%");
    SetText(levelPopupLabel,
            engine::str::FormatIndexed(LocalizationManager::GetLocalizedString("ID_Text_PreviewWindow_LevelPopup"),
                                       {std::to_string(points), std::to_string(high), std::to_string(high - points)}));
    if (auto* bar = pointsProgressBar.Get(this)) bar->SetValue(p);
}

int HOCompleteWindowViewController::CalculateNextPoints(int points, int maxPoints) {
    return std::min(UniversalController::Instance()->GetHighSkillPoints(points), maxPoints);
}

void HOCompleteWindowViewController::Show() {
    HOEndWindowViewController::Show();
    if (auto* audio = AudioManager::Instance())
        if (auto* jingle = audio->GetSound("Effects", "win_ho"))
            audio->PlayMusicInterruptive(jingle, false, 0, 0, true);
    // The score pad rises above the rest of the HUD, but the HUD stays under the window's dim: the window
    // is raised again over it (at 4:3 the pad would cover the Continue button).
    if (auto* pad = HOScoreProgressPadController::Instance()) {
        pad->BringToTop();
        BringToTop();
    }
}

void HOCompleteWindowViewController::OnShown() {
    HOEndWindowViewController::OnShown();
    const auto location = LocationModel();
    const auto player = Player();
    const auto& settings = UniversalController::Instance()->HOSettings();
    // Without settings the photo button needs player level 3. It stays hidden, as Init left it,
    // unless the location is of the HO game type and screenshots are enabled too.
    const int minLevel = settings ? settings->MakeScreenshotMinPlayerLevel : 3;
    if (auto* photo = photoButton.Get(this); photo && location && location->GameType == ::GameType::HO && player &&
                                             player->Level() >= minLevel && PreviewHooks::screenshotsEnabled())
        PreviewHooks::activatePhotoButton(this, photo);
    if (auto* pane = hoTopListWindow.Get()) pane->Show();
    StartProgress();
}

// ---- the progress routine

void HOCompleteWindowViewController::StartProgress() {
    // Raised before the wait, so StarsFilled stays false during that half second too.
    progressRunning_ = true;
    engine::Ref<HOCompleteWindowViewController> self(this);
    engine::TweenEngine::delayedCall(gameObject(), ProgressDelaySeconds, [self] {
        auto* w = self.Get();
        if (!w) return;
        const int cur = UniversalController::Instance()->GetCurrentSkillPoints();
        const int start = cur - w->Data.Points;
        // The count is cut into at most 80 steps, rounding the step up so that small plays still
        // move. 200 points give a step of (200 + 79) / 80 = 3, hence 66 steps and 66 * 0.025 =
        // 1.65 s of pad animation; 50 points give 50 steps of 1.
        const int step = w->Data.Points > 0 ? (w->Data.Points + ProgressStepDivisor - 1) / ProgressStepDivisor : 0;
        // A play worth nothing ends here: no step, no star event, and the score bar is left as it
        // is.
        if (step <= 0) {
            w->progressRunning_ = false;
            return;
        }
        const auto location = w->LocationModel();
        const std::string scene = location ? location->AssetName() : std::string();
        if (scene.find("Tutorial") == std::string::npos) {
            const int steps = (cur - start) / step;
            if (auto* pad = HOScoreProgressPadController::Instance())
                pad->ShowScoreAnimation(ProgressStepSeconds * float(steps));
            HOSounds::Play("HOScorePoints");
        }
        w->ProgressStep(start + step, step, cur);
    }).setIgnoreTimeScale(true);
}

// One tick of the count, which books the next one itself. From 340 to 540 by 3 the last tick is at
// 538, and the call with 541 passes cur and goes to FillNewStars; EndProgress makes up the 2
// points left over.
void HOCompleteWindowViewController::ProgressStep(int i, int step, int cur) {
    if (i > cur) return FillNewStars(cur);
    UpdateProgress(i);
    auto* score = RunningScore();
    if (!score) {
        progressRunning_ = false;  // the game is gone: the stars keep what they showed
        return;
    }
    score->SetScore(score->Score() - float(step));
    engine::Ref<HOCompleteWindowViewController> self(this);
    // The timer ignores the time scale, so the count goes on while game time is stopped.
    engine::TweenEngine::delayedCall(gameObject(), ProgressStepSeconds, [self, i, step, cur] {
        if (auto* w = self.Get()) w->ProgressStep(i + step, step, cur);
    }).setIgnoreTimeScale(true);
}

void HOCompleteWindowViewController::FillNewStars(int cur) {
    auto* launcher = UniversalController::Instance();
    // Despite its name, this holds the points before the play.
    const int next = Data.CopyHOData ? Data.CopyHOData->Points : 0;
    const int s0 = launcher->GetSkillLevel(next).Stars, s1 = launcher->GetSkillLevel(cur).Stars;
    engine::Ref<HOCompleteWindowViewController> self(this);
    float at = 0;
    for (int n = s0 + 1; n <= s1; ++n) {
        OnNewStar.Raise(n);
        // A listener may have destroyed the window; no member may be touched after that.
        if (!self) return;
        // Counted when queued, not when started, so StarsFilled stays false between two fills.
        ++starTweens_;
        engine::TweenEngine::delayedCall(gameObject(), at, [self, n] {
            auto* w = self.Get();
            auto* s = w ? w->stars.Get(w) : nullptr;
            if (!s) return;
            s->ShowStars(n - 1);
            s->SetStarValue(n, 0, true);
            engine::TweenEngine::value(w->gameObject(), 0.f, 1.f, StarFillSeconds)
                .setIgnoreTimeScale(true)
                .setOnUpdate([self, n](float v) {
                    auto* w2 = self.Get();
                    if (auto* s2 = w2 ? w2->stars.Get(w2) : nullptr) s2->SetStarValue(n, v, true);
                })
                .setOnComplete([self, n] {
                    auto* w2 = self.Get();
                    if (!w2) return;
                    --w2->starTweens_;
                    if (auto* s2 = w2->stars.Get(w2)) {
                        s2->SetStarValue(n, 1, true);
                        s2->AnimateComplete(n);
                    }
                });
        }).setIgnoreTimeScale(true);
        at += StarFillSeconds;
    }
    // Runs without waiting for the fills: progressRunning_ drops now while starTweens_ may still
    // be above 0.
    EndProgress(cur);
}

// The step need not divide the points evenly, so the bar is set to the exact total and the score
// to 0.
void HOCompleteWindowViewController::EndProgress(int cur) {
    UpdateProgress(cur);
    if (auto* score = RunningScore()) score->SetScore(0);
    progressRunning_ = false;
}

bool HOCompleteWindowViewController::StarsFilled() const { return !progressRunning_ && starTweens_ == 0; }

// ---- closing and the doubled reward

void HOCompleteWindowViewController::Close() {
    const auto player = Player();
    // With the saved choice the first call starts the video instead of closing. When it ends,
    // adShown is set and AdsManager_OnInterstitialAdEnded calls Close again, which then passes
    // this test. autoReward has to be set before the call, as the end may come within it.
    if (!adShown && player && player->AlwaysDoubleReward) {
        if (videoPending_) return;  // the video started by the first close has not ended yet
        autoReward = true;
        OnDoubleRewardClicked();
        return;
    }
    // The window can be closed while the count is still running; stars reached after this are
    // reported to nobody.
    OnNewStar.Clear();
    HOEndWindowViewController::Close();
}

void HOCompleteWindowViewController::OnDoubleRewardClicked() {
    if (videoPending_ || adShown) return;
    if (!Reachable()) {
        PreviewHooks::showNoInternet(this);
        // An automatic start is marked as handled so that Close goes through, while a start by
        // hand can be tried again once the network is back.
        if (autoReward) {
            adShown = true;
            Close();
        }
        return;
    }
    // Where no video can be offered, the end handler is called straight away with success, so the
    // reward is given without one.
    if (!StoreHooks::videoAdsAvailable() || !StoreHooks::showRewardedVideo)
        return AdsManager_OnInterstitialAdEnded(true);
    const auto player = Player();
    const double level = player ? player->Level() : 0;
    // Set before the video is asked for, since the end handler clears it.
    videoPending_ = true;
    // The daily count of these videos is not tested here; it stops at zero.
    if (player) player->VideoAdsHONum = std::max(0, player->VideoAdsHONum - 1);
    Analytics::NewCustomEvent("Advertisment",
                              {{"AdType", std::string("Rewarded")}, {"Location", VideoPlace}, {"Level", level}});
    engine::Ref<HOCompleteWindowViewController> self(this);
    StoreHooks::showRewardedVideo(VideoPlace, [self](bool watched) {
        if (auto* w = self.Get()) w->AdsManager_OnInterstitialAdEnded(watched);
    });
}

// Reached from the video's callback or directly from OnDoubleRewardClicked. Success drops
// Data.Coins and Data.XP once more at the sector position, so with Data.Coins at 50 another 50 are
// dropped.
void HOCompleteWindowViewController::AdsManager_OnInterstitialAdEnded(bool succeeded) {
    videoPending_ = false;
    const auto player = Player();
    const double level = player ? player->Level() : 0;
    Analytics::NewCustomEvent("Advertisment", {{"AdType", std::string("Rewarded")},
                                               {"Location", VideoPlace},
                                               {"Level", level},
                                               {"Result", std::string(TrueFalse(succeeded))}});
    engine::Ref<HOCompleteWindowViewController> self(this);
    if (succeeded) {
        const auto at = UniversalController::Instance()->SectorPosition;
        auto* drops = DropController::Instance();
        drops->AddDrop(PlayerController::XPResource, Data.XP, at);
        drops->AddDrop(PlayerController::CoinsResource, Data.Coins, at);
        // When the window is about to close by itself, no reward window is opened over it.
        if (!autoReward)
            if (auto* windows = InstancesManager::WindowsManager())
                if (auto ref = windows->CreateWindow(this, std::make_shared<RewardWindowStarter>(Data.Coins, Data.XP)))
                    if (auto* reward = ref->View()) reward->Show();
        Analytics::NewAttributionEvent(
            "AdView", {{"AdType", std::string("Rewarded")}, {"Placement", VideoPlace}, {"Mediation", mediationName}});
        OnRewardVideoEnded.Raise();
        // A listener of the shared event may have removed the window, so adShown and Close are out
        // of reach then.
        if (!self) return;
    }
    // Set after a failed video as well; otherwise the Close below would start another one.
    adShown = true;
    if (autoReward) Close();
}

void HOCompleteWindowViewController::OnDoubleRewardCheckboxClick() {
    auto* toggle = doubleRewardToggle.Get(this);
    const auto player = Player();
    if (!toggle || !player) return;
    const bool value = toggle->value();
    // Only a real change is reported, so the comparison has to come before the saved choice is
    // overwritten below. Close reads that saved choice, not the toggle.
    if (value != player->AlwaysDoubleReward) {
        const auto location = LocationModel();
        Analytics::NewCustomEvent("HODoubleRewardCheckBox", {{"Value", std::string(TrueFalse(value))},
                                                             {"Location", location ? location->Name() : std::string()},
                                                             {"Level", static_cast<double>(player->Level())}});
    }
    player->AlwaysDoubleReward = value;
}

// ---- level popup

void HOCompleteWindowViewController::OnProgressBarStartClick() { levelpopup::Show(*this); }

void HOCompleteWindowViewController::OnProgressBarEndClick() {
    levelpopup::Fade(*this, HOPreviewWindowController::PopupFadeSeconds, true);
}

void HOCompleteWindowViewController::OnDestroyed() {
    HOEndWindowViewController::OnDestroyed();
    // The texture is taken off only if it is still the one loaded here; another one set since then
    // stays.
    if (auto* picture = Picture.Get(this); picture && picture_ && picture->mainTexture() == picture_)
        picture->SetMainTexture(nullptr);
    picture_.reset();
}

void HOCompleteWindowViewController::Describe(engine::Schema<HOCompleteWindowViewController>& s) {
    s.Base<HOEndWindowViewController>()
        .Field("scoreLabel", &HOCompleteWindowViewController::scoreLabel)
        .Field("timeLabel", &HOCompleteWindowViewController::timeLabel)
        .Field("pointsLabel", &HOCompleteWindowViewController::pointsLabel)
        .Field("pointsProgressBar", &HOCompleteWindowViewController::pointsProgressBar)
        .Field("stars", &HOCompleteWindowViewController::stars)
        .Field("itemsListLink", &HOCompleteWindowViewController::itemsListLink)
        .Field("Picture", &HOCompleteWindowViewController::Picture)
        .Field("SkillLevel", &HOCompleteWindowViewController::SkillLevel)
        .Field("Question", &HOCompleteWindowViewController::Question)
        .Field("mediationName", &HOCompleteWindowViewController::mediationName)
        .Field("effects", &HOCompleteWindowViewController::effects)
        .Field("photoButton", &HOCompleteWindowViewController::photoButton)
        .Field("topList", &HOCompleteWindowViewController::topList)
        .Field("levelPopupPanel", &HOCompleteWindowViewController::levelPopupPanel)
        .Field("levelPopupLabel", &HOCompleteWindowViewController::levelPopupLabel)
        .Field("doubleRewardToggle", &HOCompleteWindowViewController::doubleRewardToggle);
}
