/*
 * Turns the end of the play time into an offer of extra time and acts on the player's answer. The
 * HUD's time-up press opens the offer with this tool as its source. Using the item closes the
 * offer quietly and presses the hint on the game's layer, while StartHint does the actual adding
 * of time; closing the offer reports the time-up and fails the play. The close handler is what
 * separates the two outcomes, so it must be removed before the code closes the window itself.
 */
#include "TimeHint.h"

#include "HOMainPanelViewController.h"
#include "core/state/CurrentGameState.h"
#include "ho/HOData.h"
#include "ho/HOGame.h"
#include "ho/LocationModel.h"
#include "ho/launch/HOController.h"
#include "ho/launch/UniversalController.h"
#include "ho/tools/HOHintLayer.h"
#include "ho/tools/HOHintManager.h"
#include "platform/base/Log.h"
#include "platform/services/Analytics.h"
#include "player/ItemModel.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"

namespace {
// The registration is a side effect of initializing this constant; nothing reads its value.
[[maybe_unused]] const bool timeHintRegistered = HOHintManager::RegisterTools<TimeHint>();
}  // namespace

TimeHint::TimeHint(HOHintManager* hm) : HOHint(hm) {
    auto* game = hm ? hm->Game() : nullptr;
    // Without a manager, game or HUD the reference stays empty and no time-up press reaches this
    // tool.
    hud_ = game ? game->MainPanelViewController.Get() : nullptr;
    if (auto* hud = hud_.Get()) hud->OnTimeIsUpPressed.Add(this, &TimeHint::OnTimeIsUpPressed);
}

// Dispose may have run before; a second run finds both references empty and does nothing.
TimeHint::~TimeHint() { Dispose(); }

void TimeHint::Dispose() {
    if (auto* hud = hud_.Get()) hud->OnTimeIsUpPressed.Remove(this, &TimeHint::OnTimeIsUpPressed);
    hud_.Reset();
    // The offer names this tool as its source: it must not outlive it.
    if (auto* window = itemInfoViewWindow.Get()) {
        // Unhooked before closing, or the close could be taken for the player's refusal and fail
        // the play.
        Unhook();
        window->Close();
    }
    itemInfoViewWindow.Reset();
}

void TimeHint::Unhook() {
    if (auto* window = itemInfoViewWindow.Get()) window->OnWindowClosed.Remove(this, &TimeHint::OnWindowClosed);
}

void TimeHint::OnTimeIsUpPressed() {
    // One offer at a time: further presses are ignored while it is open.
    if (itemInfoViewWindow) return;
    auto* window = ItemInfoHooks::OpenShopEntry(Path, this, true, hud_.Get());
    if (!window) {
        // The reference stays empty and the play is not failed, so another press can try again.
        engine::Debug::LogError("The extra-time offer could not be opened");
        return;
    }
    itemInfoViewWindow = window;
    window->OnWindowClosed.Add(this, &TimeHint::OnWindowClosed);
}

void TimeHint::OnWindowClosed(ViewController* window) {
    if (window) window->OnWindowClosed.Remove(this, &TimeHint::OnWindowClosed);
    itemInfoViewWindow.Reset();
    // Sent before the failure: the play's counts are still those of the time-up.
    TimerFinishedAnalytics();
    if (UniversalController::IsExists()) UniversalController::Instance()->CloseGameFromFail();
}

void TimeHint::UseItem(const std::shared_ptr<InventoryModel::Item>&) {
    // The order matters: with the handler still attached, closing the offer here would send the
    // report and fail the play the player has just paid to continue.
    Unhook();
    if (auto* window = itemInfoViewWindow.Get()) window->Close();
    itemInfoViewWindow.Reset();
    auto* game = hintManager ? hintManager->Game() : nullptr;
    const auto layer = game ? game->HintLayer() : nullptr;
    // Counted only when the time was given: a refused press spends nothing and adds nothing.
    if (layer && layer->OnHintPress(Path) == HOHintLayer::ReturnType::NormalPress) ++hintUsed;
}

void TimeHint::BuyItem(const std::shared_ptr<InventoryModel::Item>&) {
    auto* game = hintManager ? hintManager->Game() : nullptr;
    // Buying only refreshes the hints; the offer stays open and its close handler stays attached,
    // so closing it afterwards still fails the play.
    if (const auto layer = game ? game->HintLayer() : nullptr) layer->UpdateHints();
}

void TimeHint::StartHint(Finish finish) {
    if (auto* game = hintManager ? hintManager->Game() : nullptr) game->AddTime(AddedSeconds);
    if (auto* hud = hud_.Get()) hud->HideTimeIsUp();
    // There is nothing to wait for, so the hint finishes within the same call, even when no game
    // or HUD was found.
    if (finish) finish();
}

void TimeHint::TimerFinishedAnalytics() const {
    auto* game = hintManager ? hintManager->Game() : nullptr;
    std::vector<engine::services::AnalyticsParameter> params;
    params.push_back({"StartTime", static_cast<double>(game ? game->TimeAmount() : 0.f)});
    // The item counts go out for hidden-object games only; a null or mini-game pointer fails the
    // cast and leaves both parameters out.
    if (auto* hoGame = dynamic_cast<HOGame*>(game); hoGame && HOController::IsExists()) {
        const int items = HOController::Instance()->HowMuchObjectsArePlaying();
        params.push_back({"ItemsCount", static_cast<double>(items)});
        // HOObjects is taken as what is still to be found: with 12 objects in the play and 5 left,
        // 7 are reported.
        params.push_back({"FoundItems", static_cast<double>(items - static_cast<int>(hoGame->HOObjects().size()))});
    }
    auto* launcher = UniversalController::IsExists() ? UniversalController::Instance() : nullptr;
    const auto location = launcher ? launcher->CurrentLocationModel() : nullptr;
    const auto data = location ? location->HOData() : nullptr;
    // Anomalies is left out when there is no text, whereas the parameters below are sent with an
    // empty string or 0 when their source is missing.
    if (data && data->CurrentMode)
        if (const auto anomalies = data->CurrentMode->SceneModifiersText(); !anomalies.empty())
            params.push_back({"Anomalies", anomalies});
    params.push_back({"Location", location ? location->Name() : std::string()});
    params.push_back({"Mastery", static_cast<double>(launcher ? launcher->GetCurrentSkillLevel().Stars : 0)});
    const auto info = PlayerController::IsExists() ? PlayerController::Instance()->PlayerInfo() : nullptr;
    params.push_back({"Level", static_cast<double>(info ? info->Level() : 0)});
    // The letter before "Count" is the Cyrillic ie (U+0435): the reports are read under that name.
    params.push_back({"AddedTim\u0435Count", static_cast<double>(hintUsed)});
    // The space at the end belongs to the event name; trimming it would send the reports under
    // another name.
    engine::services::Analytics::NewCustomEvent("TimeIsUp ", std::move(params));
}
