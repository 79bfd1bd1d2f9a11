#pragma once
// The rate-the-game window ("RateMe"/"RateMeWindow"): five stars and a rate button, enabled by the first
// star pressed. Up to three stars open the support mail with "Rating: " + the stars; four or more open the
// store's review page. Either marks the statistics as rated, so the window never opens again, and closes.
// Four particle effects frame it, drawn between its fire background and its border; they start 30 frames
// after the show and outlive the window's close until their last particles have died.
#include <memory>
#include <string>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "gui/windows/QMViewController.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/widgets/UIButton.h"

class GamePlayingStatsData;
class RateMeViewController;

class Star : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::GameObject> BrightSprite;  // the lit star
    int id = 0;                                              // 1-based position

    // Unlit, reporting presses to `window`.
    void Init(int starId, RateMeViewController* window);
    void Select();
    void DeSelect();
    void OnClick();
    bool Lit() const;

    static void Describe(engine::Schema<Star>& s);

private:
    engine::Ref<RateMeViewController> window_;
    bool hooked_ = false;
};

class RateMeViewController : public QMViewController {
public:
    std::vector<engine::ui::ObjectRef<Star>> Stars;
    engine::ui::ObjectRef<engine::ui::UIButton> RateMeButton;
    int rating = 0;  // 0: no star chosen
    std::string reviewLink;
    std::shared_ptr<GamePlayingStatsData> gameStats;
    engine::ui::ObjectRef<engine::ParticleSystem> LeftParticle, RightParticle, TopParticle, BottomParticle;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    engine::ui::ObjectRef<engine::ui::UIPanel> BorderPanel, FireBackGroundPanel;
    int lastRenderQueueVal = 0;

    // The queue the particles draw at above the fire background, and the border's above them.
    static constexpr int ParticlesQueueStep = 5, BorderQueueStep = 10;
    static constexpr int ParticlesDelayFrames = 30;

    void Init() override;
    void Show() override;
    // Lights stars 1 to `starId` and enables the rate button.
    void PressStar(int starId);
    void OnRateNowClick();

    static void Describe(engine::Schema<RateMeViewController>& s);

private:
    void OnSizeInit(ViewController*);
    void OnClosing(ViewController*);
    void OnClosed(ViewController*);
    bool hooked_ = false, sizeHooked_ = false, queuesSet_ = false;
};
