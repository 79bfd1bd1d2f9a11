/*
 * Collects a star rating and sends the player on by its value, while managing the effects around
 * the window. A star does not light itself: its click goes to PressStar, which stores the rating,
 * relights the whole row and enables the button that leads to OnRateNowClick. The particle list is
 * filled in OnSizeInit, played from Show and emptied in OnClosed, so those steps depend on that
 * order. The statistics record and the review address come from the RateMeStarter hook set near
 * the end.
 */
#include "online/dialogs/RateMeViewController.h"

#include "gui/helpers/ParticlesMonitor.h"
#include "gui/helpers/SetRenderQueue.h"
#include "gui/options/OptionsViewController.h"
#include "online/GamePlayingStatsData.h"
#include "platform/base/Log.h"
#include "platform/services/SystemServices.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "player/GameController.h"
#include "player/StartUpWindows.h"
#include "store/AdsSettingsModel.h"

// ---- Star

void Star::Init(int starId, RateMeViewController* window) {
    id = starId;
    window_ = engine::Ref<RateMeViewController>(window);
    DeSelect();
    // The id, window and unlit state are refreshed on each call, but the click listener is added
    // once, so a repeated Init does not report a press twice.
    if (hooked_) return;
    hooked_ = true;
    engine::Ref<Star> self(this);
    engine::ui::UIEventListener::Get(gameObject())->onClick.Add([self](engine::GameObject*) {
        if (auto* s = self.Get()) s->OnClick();
    });
}

void Star::Select() {
    if (auto* bright = BrightSprite.Get(this)) bright->SetActive(true);
}

void Star::DeSelect() {
    if (auto* bright = BrightSprite.Get(this)) bright->SetActive(false);
}

bool Star::Lit() const {
    auto* bright = BrightSprite.Get(this);
    return bright && bright->activeSelf();
}

void Star::OnClick() {
    if (auto* w = window_.Get()) w->PressStar(id);
}

QM_COMPONENT(Star, "Star");

// ---- the window

void RateMeViewController::Init() {
    QMViewController::Init();
    if (!sizeHooked_) {
        sizeHooked_ = true;
        OnActualSizeInit.Add(this, &RateMeViewController::OnSizeInit);
        OnHideWindow.Add(this, &RateMeViewController::OnClosing);
        OnWindowClosed.Add(this, &RateMeViewController::OnClosed);
    }
    for (std::size_t i = 0; i < Stars.size(); ++i)
        if (auto* star = Stars[i].Get(this)) star->Init(static_cast<int>(i) + 1, this);
    auto* button = RateMeButton.Get(this);
    if (button) button->SetIsEnabled(false);
    if (hooked_ || !button) return;
    hooked_ = true;
    engine::Ref<RateMeViewController> self(this);
    engine::ui::UIEventListener::Get(button->gameObject())->onClick.Add([self](engine::GameObject*) {
        if (auto* w = self.Get()) w->OnRateNowClick();
    });
}

void RateMeViewController::OnSizeInit(ViewController*) {
    if (queuesSet_) return;
    queuesSet_ = true;
    particles.clear();
    for (auto* ref : {&LeftParticle, &RightParticle, &TopParticle, &BottomParticle})
        if (auto* ps = ref->Get(this)) particles.emplace_back(ps);
    auto* fire = FireBackGroundPanel.Get(this);
    // The effects are gathered before this check, so a missing fire panel costs only the draw
    // order, not the effects.
    if (!fire) return;
    // Both steps count from the fire panel's own queue: 3000 gives 3005 for the particles and 3010
    // for the border. An effect without a SetRenderQueue component is passed over.
    const int q = fire->startingRenderQueue();
    for (auto& ps : particles)
        if (auto* queue = ps ? ps->gameObject()->GetComponent<SetRenderQueue>() : nullptr)
            queue->SetRenderingQueue(q + ParticlesQueueStep);
    if (auto* border = BorderPanel.Get(this)) {
        border->renderQueue = engine::ui::UIPanel::RenderQueue::StartAt;
        border->SetStartingRenderQueue(q + BorderQueueStep);
    }
    lastRenderQueueVal = q;
}

void RateMeViewController::Show() {
    QMViewController::Show();
    engine::Ref<RateMeViewController> self(this);
    // setUseFrames makes the 30 a number of frames rather than seconds. Clear runs before Play so
    // that particles from an earlier run do not linger in the new one.
    engine::TweenEngine::delayedCall(gameObject(), static_cast<float>(ParticlesDelayFrames), [self] {
        auto* w = self.Get();
        if (!w) return;
        for (auto& ps : w->particles)
            if (ps) {
                ps->Clear();
                ps->Play();
            }
    }).setUseFrames(true);
}

void RateMeViewController::OnClosing(ViewController*) {
    // The effects leave the window for its layer, so that their last particles fade after it has gone.
    auto* layer = transform()->parent();
    for (auto& ps : particles)
        if (ps) {
            ps->Stop();
            // Keeping the world placement (true) stops the effect from jumping as it changes
            // parents.
            if (layer) ps->transform()->SetParent(layer, true);
        }
}

void RateMeViewController::OnClosed(ViewController*) {
    for (auto& ps : particles)
        if (ps) {
            ps->Stop();
            // The window lets go of the effects here: each gets a ParticlesMonitor, its own or a
            // new one, and the list is then emptied.
            auto* monitor = ps->gameObject()->GetComponent<ParticlesMonitor>();
            if (!monitor) monitor = ps->gameObject()->AddComponent<ParticlesMonitor>();
            if (monitor) monitor->StartMonitor();
        }
    particles.clear();
}

void RateMeViewController::PressStar(int starId) {
    if (auto* button = RateMeButton.Get(this)) button->SetIsEnabled(true);
    rating = starId;
    // With five stars, a press on 3 lights 1 to 3 and darkens 4 and 5, so a lower second choice
    // also takes effect.
    for (auto& ref : Stars)
        if (auto* star = ref.Get(this)) star->id <= starId ? star->Select() : star->DeSelect();
}

void RateMeViewController::OnRateNowClick() {
    if (rating == 0) return;
    if (rating <= 3)
        OptionsViewController::SendMail("", "Rating: " + std::to_string(rating));
    else
        engine::services::SystemServices::OpenURL(reviewLink);
    // A missing record costs only the memory of the rating; the mail or page has already been
    // requested and the window still closes.
    if (gameStats)
        gameStats->WasRated = true;
    else
        engine::Debug::LogError("The rate-me window has no statistics record: the rating is not remembered");
    Close();
}

QM_COMPONENT(RateMeViewController, "RateMeViewController");

namespace {
[[maybe_unused]] const bool rateMeViewControllerInstalled = [] {
    RateMeStarter::setupModels = [](ViewController* window) {
        auto* rate = dynamic_cast<RateMeViewController*>(window);
        if (!rate) return;
        // Without a GameController the record is null, a case OnRateNowClick handles by logging.
        rate->gameStats = GameController::IsExists() ? GameController::Instance()->GameStats : nullptr;
        rate->reviewLink = AdsSettingsModel::GooglePlayReviewLink();
    };
    return true;
}();
}  // namespace

void Star::Describe(engine::Schema<Star>& s) { s.Field("BrightSprite", &Star::BrightSprite); }

void RateMeViewController::Describe(engine::Schema<RateMeViewController>& s) {
    s.Base<QMViewController>()
        .Field("Stars", &RateMeViewController::Stars)
        .Field("RateMeButton", &RateMeViewController::RateMeButton)
        .Field("LeftParticle", &RateMeViewController::LeftParticle)
        .Field("RightParticle", &RateMeViewController::RightParticle)
        .Field("TopParticle", &RateMeViewController::TopParticle)
        .Field("BottomParticle", &RateMeViewController::BottomParticle)
        .Field("BorderPanel", &RateMeViewController::BorderPanel)
        .Field("FireBackGroundPanel", &RateMeViewController::FireBackGroundPanel);
}
