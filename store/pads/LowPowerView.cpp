/*
 * Opens a window when energy falls short and lets the player pay by rewarded video or go to the
 * shop. OpenLowPower creates it over the window that asked, and that parent later decides what a
 * watched video pays for: a scene, a battle, or just a close. A click leads from OnAdsButton
 * through the video's callback to AdsManager_OnInterstitialAdEnded, which also takes the path
 * without a video. At the bottom, hooks are installed through which the preview and the monster
 * window reach this code and the energy pad.
 */
#include "store/pads/LowPowerView.h"

#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "ho_ui/windows/HOPreviewWindowController.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"
#include "platform/ui/input/UIEventListener.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "player/economy/StoreHooks.h"
#include "store/AdsSettingsModel.h"
#include "store/pads/EnergyPadViewController.h"
#include "store/shop/ShopWindowViewController.h"
#include "town/npc/NPCModel.h"
#include "town/npc/NPCWindowView.h"

namespace {
using engine::services::Analytics;

// Null while no PlayerController exists, so callers test the result before using it.
std::shared_ptr<PlayerInfoModel> LowPowerPlayer() {
    return PlayerController::IsExists() ? PlayerController::Instance()->PlayerInfo() : nullptr;
}

// Built afresh for the start event and again for the end event, which appends "Result". Without a
// profile the level is reported as 0.
std::vector<engine::services::AnalyticsParameter> LowPowerAdParameters() {
    const auto player = LowPowerPlayer();
    return {{"AdType", std::string("Rewarded")},
            {"Location", LowPowerView::VideoLocation},
            {"Level", static_cast<double>(player ? player->Level() : 0)}};
}

// Gives null, after logging, when the window manager is missing or the window cannot be created;
// the preview's hook turns that into false.
ViewController* OpenLowPower(ViewController* parent) {
    auto* windows = InstancesManager::WindowsManager();
    auto ref = windows ? windows->CreateWindow(parent, std::make_shared<LowPowerStarter>()) : nullptr;
    auto* window = ref ? ref->View() : nullptr;
    if (window)
        window->Show();
    else
        engine::Debug::LogError("LowPower/LowPower: the low-energy window cannot open");
    return window;
}
}  // namespace

QM_COMPONENT(LowPowerView, "LowPowerView");

// Without loaded settings the start level comes from a default-built AdsSettingsModel. With a
// start level of 5, a level 5 player qualifies as long as a video is ready and VideoAdsNum is at
// least 1.
bool LowPowerView::VideoOffered() {
    const auto player = LowPowerPlayer();
    const auto settings = AdsSettingsModel::Get();
    const int startLevel =
        settings ? settings->EnergyReplenishStartLevel : AdsSettingsModel().EnergyReplenishStartLevel;
    return StoreHooks::videoAdsAvailable() && player && player->Level() >= startLevel && player->VideoAdsNum > 0;
}

void LowPowerView::Init() {
    QMViewController::Init();
    if (auto* video = VideoButton.Get(this)) video->SetActive(VideoOffered());
    // The flag keeps a repeated Init from adding the handlers again, which would make one click
    // run them twice.
    if (!buttonsHooked_) {
        buttonsHooked_ = true;
        engine::Ref<LowPowerView> self(this);
        if (auto* video = VideoButton.Get(this))
            engine::ui::UIEventListener::Get(video)->onClick.Add([self](engine::GameObject*) {
                if (auto* w = self.Get()) w->OnAdsButton();
            });
        if (auto* energy = EnergyButton.Get(this))
            engine::ui::UIEventListener::Get(energy)->onClick.Add([self](engine::GameObject*) {
                if (auto* w = self.Get()) w->OnEnergyButton();
            });
    }
    engine::Debug::Log(CreatedLine);
}

void LowPowerView::OnAdsButton() {
    if (videoPending_) return;
    // A video that went away since the window opened costs the player nothing: the energy comes anyway.
    if (!StoreHooks::videoAdsAvailable() || !StoreHooks::showRewardedVideo)
        return AdsManager_OnInterstitialAdEnded(true);
    // Set before the video is requested, so further clicks return early and do not use up another
    // of the day's videos, and a callback that runs at once can still clear it.
    videoPending_ = true;
    engine::Ref<LowPowerView> self(this);
    // The day's video is counted when it starts, watched or not.
    if (const auto player = LowPowerPlayer()) player->VideoAdsNum = std::max(0, player->VideoAdsNum - 1);
    Analytics::NewCustomEvent("Advertisment", LowPowerAdParameters());
    StoreHooks::showRewardedVideo(VideoLocation, [self](bool watched) {
        if (auto* w = self.Get()) w->AdsManager_OnInterstitialAdEnded(watched);
    });
}

void LowPowerView::AdsManager_OnInterstitialAdEnded(bool result) {
    // Cleared for a failed video too: the window then stays open and the button works again.
    videoPending_ = false;
    auto params = LowPowerAdParameters();
    params.push_back({"Result", std::string(result ? "True" : "False")});
    Analytics::NewCustomEvent("Advertisment", std::move(params));
    if (!result) return;
    // Starting the scene or the battle may remove this window. The reference, the mediation name
    // and the parent are therefore taken first, and afterwards the window is reached only through
    // the reference.
    engine::Ref<LowPowerView> self(this);
    const std::string mediation = mediationName;
    auto* parent = Parent.Get();
    // The energy must be raised before the start. With 3 energy and a cost of 10 it becomes 13,
    // and the start takes its 10 from that.
    if (auto* preview = dynamic_cast<HOPreviewWindowController*>(parent)) {
        // The cost is given back, then spent again by the scene's own start.
        if (preview->PlayerInfoModel)
            preview->PlayerInfoModel->SetEnergy(preview->PlayerInfoModel->Energy() + preview->GetEnergyCost());
        preview->StartScene();
    } else if (auto* monster = dynamic_cast<NPCWindowView*>(parent)) {
        if (const auto player = LowPowerPlayer(); player && monster->NPC)
            player->SetEnergy(player->Energy() + monster->NPC->NeededEnergy());
        monster->Attack();
    } else if (parent) {
        // Another kind of parent has no start to trigger here; the flag has to be set before the
        // Close below.
        CloseAllChainOnClose = true;
    }
    if (auto* w = self.Get()) w->Close();
    engine::services::Attribution::SendAdView("Rewarded", VideoLocation, mediation);
}

void LowPowerView::OnEnergyButton() {
    // The chain is closed before the shop is created, and the shop gets no parent, so it does not
    // depend on a window that is going away.
    CloseAllChain();
    auto* windows = InstancesManager::WindowsManager();
    auto ref = windows ? windows->CreateWindow(
                             nullptr, std::make_shared<ShopWindowStarter>(ItemModel::ItemType::Energetic, true))
                       : nullptr;
    if (auto* shop = ref ? ref->View() : nullptr)
        shop->Show();
    else
        engine::Debug::LogError("LowPower/LowPower: the shop window cannot open");
}

namespace {
// Runs during static initialisation, for its side effect of filling the hooks; the bool itself is
// not read.
[[maybe_unused]] const bool lowPowerViewInstalled = [] {
    PreviewHooks::createEnergyPad = [](ViewController* parent) -> ViewController* {
        auto* windows = InstancesManager::WindowsManager();
        auto ref = windows ? windows->CreateWindow(parent, std::make_shared<EnergyPadWindowStarter>(true)) : nullptr;
        return ref ? ref->View() : nullptr;
    };
    PreviewHooks::showEnergyConsuming = [](ViewController* pad, int price, std::function<void()> done) {
        // A null pad or one of another type fails the cast. The callback must run even then, since
        // the caller continues from it.
        if (auto* energy = dynamic_cast<EnergyPadViewController*>(pad))
            energy->ShowHOEnergyConsuming(price, std::move(done));
        else if (done)
            done();
    };
    PreviewHooks::showLowEnergy = [](HOPreviewWindowController* preview) { return OpenLowPower(preview) != nullptr; };
    NPCWindowView::openLowEnergy = [](ViewController* parent, int) { OpenLowPower(parent); };
    return true;
}();
}  // namespace

void LowPowerView::Describe(engine::Schema<LowPowerView>& s) {
    s.Base<QMViewController>()
        .Field("VideoButton", &LowPowerView::VideoButton)
        .Field("EnergyButton", &LowPowerView::EnergyButton)
        .Field("mediationName", &LowPowerView::mediationName);
}
