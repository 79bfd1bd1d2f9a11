/*
 * Fills one calendar cell, derives its state from the profile and the current day, and runs the
 * video and reward steps that change it. After construction the state changes only in SetState,
 * which redraws the marks, switches the collider and has the window recheck its reward button. A
 * tap on a missed day leads through the end of the video to DoneAds; DoReward then records the day
 * and leaves the cell Done.
 */
#include "goals/bonus/DailyBonusDayView.h"

#include <algorithm>

#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "goals/bonus/DailyBonusWindowController.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/services/Analytics.h"
#include "platform/ui/input/UIEventListener.h"
#include "player/PlayerController.h"
#include "player/items/ItemPackModel.h"
#include "store/ads/AdsManager.h"

namespace {
using engine::services::Analytics;

// Without a player or a profile, no day counts as collected.
bool DailyBonusCollected(int day) {
    if (!PlayerController::IsExists() || !PlayerController::Instance()->PlayerInfo()) return false;
    const auto& got = PlayerController::Instance()->PlayerInfo()->DailyBonusGot;
    return std::find(got.begin(), got.end(), day) != got.end();
}

void ShowIf(engine::GameObject* go, bool visible) {
    if (go) go->SetActive(visible);
}
}  // namespace

void DailyBonusDayView::Init(DailyBonusWindowController* window,
                             std::shared_ptr<DailyBonusModel::BonusDescription> description, int currentDay) {
    wnd = engine::Ref<DailyBonusWindowController>(window);
    model = std::move(description);
    // The window may fill the same cell again, and a second listener would run the handler twice
    // for each tap.
    if (!clickHooked_) {
        clickHooked_ = true;
        engine::Ref<DailyBonusDayView> self(this);
        engine::ui::UIEventListener::Get(gameObject())->onClick.Add([self](engine::GameObject*) {
            if (auto* cell = self.Get()) cell->OnClickEventListener();
        });
    }
    const int d = model ? model->Day : 0;
    if (auto* label = Day.Get(this))
        label->SetText(engine::str::ReplaceAll(LocalizationManager::GetLocalizedString("ID_Text_DailyBonus_DayCounter"),
                                               "{0}", std::to_string(d)));
    // The conditional yields a temporary shared_ptr, which this reference keeps alive to the end
    // of the method. Without an item the count is cleared and the picture hidden.
    const auto& item = model ? model->Item : nullptr;
    if (auto* label = Count.Get(this)) label->SetText(item ? std::to_string(item->Count) : std::string());
    if (auto* picture = Picture.Get(this)) {
        const auto definition = item ? ItemPackModel::EntryModel(*item) : nullptr;
        picture->gameObject()->SetActive(definition != nullptr);
        if (definition) {
            picture->SetAtlasName(definition->SpriteCollectionName);
            picture->SetSpriteName(definition->SpriteName);
        }
    }
    // The profile is asked first, so a collected day stays Done even when it is today. With
    // currentDay 3 and nothing collected, day 4 is Future, day 3 Current, and days 1 and 2 are
    // Ads. With currentDay 0 or below, uncollected days from 1 up are Future.
    if (DailyBonusCollected(d))
        SetState(States::Done);
    else if (currentDay < d)
        SetState(States::Future);
    else if (currentDay == d)
        SetState(States::Current);
    else
        SetState(States::Ads);
}

void DailyBonusDayView::SetState(States value) {
    state = value;
    ShowIf(Check.Get(this), value == States::Done || value == States::Current || value == States::DoneAds);
    ShowIf(Clapperboard.Get(this), value == States::Ads);
    ShowIf(FrameDone.Get(this), value == States::DoneAds);
    ShowIf(FrameCurrent.Get(this), value == States::Current);
    if (auto* label = Day.Get(this)) {
        // A framed day stands out by an outline all round instead of the shadow.
        const bool framed = value == States::DoneAds || value == States::Current;
        label->shadowStyle = framed ? engine::ui::UILabel::ShadowStyle::None : engine::ui::UILabel::ShadowStyle::Shadow;
        label->outlineStyle =
            framed ? engine::ui::UILabel::OutlineStyle::Outline8 : engine::ui::UILabel::OutlineStyle::None;
    }
    if (auto* collider = gameObject()->GetComponent<engine::Collider>()) collider->SetEnabled(value == States::Ads);
    // While the window is still filling its cells this call has no effect; later it brings the
    // button in line with the new state.
    if (auto* w = wnd.Get()) w->UpdateGetRewardButton();
}

const char* DailyBonusDayView::StateName(States s) {
    switch (s) {
        case States::Done:
            return "Done";
        case States::Current:
            return "Current";
        case States::Future:
            return "Future";
        case States::Ads:
            return "Ads";
        case States::DoneAds:
            return "DoneAds";
    }
    return "?";
}

bool DailyBonusDayView::HasReward() const {
    return (state == States::Current || state == States::DoneAds) && model && model->Item;
}

// Takes the reward out of the cell but does not grant it: the caller must grant the returned item,
// because the day is already recorded.
std::optional<InventoryModel::Item> DailyBonusDayView::DoReward() {
    if (!HasReward()) return std::nullopt;
    const int d = model->Day;
    // A day already in the profile is never granted again, whatever the cell shows.
    if (DailyBonusCollected(d) || !PlayerController::IsExists()) {
        SetState(States::Done);
        return std::nullopt;
    }
    PlayerController::Instance()->PlayerInfo()->DailyBonusGot.push_back(d);
    // Done is not a collectable state, so a second collection stops at HasReward.
    SetState(States::Done);
    return *model->Item;
}

int DailyBonusDayView::Level() {
    return PlayerController::IsExists() && PlayerController::Instance()->PlayerInfo()
               ? PlayerController::Instance()->PlayerInfo()->Level()
               : 0;
}

void DailyBonusDayView::OnClickEventListener() {
    // adEnded_ holds a single connection. A second tap during a video would overwrite it and leave
    // the first one connected with no way to remove it.
    if (state != States::Ads || WaitingForAd()) return;
    auto* ads = InstancesManager::Container() ? InstancesManager::AdsManager() : nullptr;
    if (!ads || !ads->IsVideoAdsAvailable()) {
        // Having no video to show is handled like a watched one. Nothing is connected yet, so the
        // StopListening inside does nothing.
        OnAdEnded(true);
        return;
    }
    engine::Ref<DailyBonusDayView> self(this);
    // Connected before the video is requested, so that an end reported within that call is still
    // heard.
    adEnded_ = AdsManager::OnInterstitialAdEnded.Add([self](bool success) {
        if (auto* cell = self.Get()) cell->OnAdEnded(success);
    });
    ads->ShowAvailableVideoAd(true, "DailyBonus");
    Analytics::NewCustomEvent(
        "Advertisment",
        {{"AdType", std::string("Rewarded")}, {"Location", std::string("DailyBonus")}, {"Level", double(Level())}});
}

void DailyBonusDayView::OnAdEnded(bool success) {
    // The event is shared by all cells, so the connection goes first; if it stayed, the end of
    // another cell's video would open this day too.
    StopListening();
    Analytics::NewCustomEvent("Advertisment", {{"AdType", std::string("Rewarded")},
                                               {"Location", std::string("DailyBonus")},
                                               {"Level", double(Level())},
                                               {"Result", std::string(success ? "True" : "False")}});
    // After a failed video the cell stays Ads, and with no connection held it can be tapped again.
    if (!success) return;
    SetState(States::DoneAds);
    Analytics::NewAttributionEvent("AdView", {{"AdType", std::string("Rewarded")},
                                              {"Placement", std::string("DailyBonus")},
                                              {"Mediation", std::string("Appodeal")}});
}

void DailyBonusDayView::StopListening() {
    // Id 0 means not connected, which makes a repeated call do nothing.
    if (adEnded_.id == 0) return;
    AdsManager::OnInterstitialAdEnded.Remove(adEnded_);
    adEnded_ = {};
}

// A cell destroyed while its video runs must not stay connected to the shared event.
void DailyBonusDayView::OnDestroy() { StopListening(); }

QM_COMPONENT(DailyBonusDayView, "DailyBonusDayView");

void DailyBonusDayView::Describe(engine::Schema<DailyBonusDayView>& s) {
    s.Field("Day", &DailyBonusDayView::Day)
        .Field("Picture", &DailyBonusDayView::Picture)
        .Field("Count", &DailyBonusDayView::Count)
        .Field("Check", &DailyBonusDayView::Check)
        .Field("FrameDone", &DailyBonusDayView::FrameDone)
        .Field("FrameCurrent", &DailyBonusDayView::FrameCurrent)
        .Field("Clapperboard", &DailyBonusDayView::Clapperboard);
}
