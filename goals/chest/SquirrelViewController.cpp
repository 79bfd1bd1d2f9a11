/*
 * Runs the chest event's window from opening to closing. The starter's Open reuses or creates the
 * window, Init takes the settings and subscribes to the quest's timer, and UpdateView gives each
 * line its chest or hides it. OnOpenClick exchanges held items for a chest's reward, and the end
 * of the reward window leads to OnReceivedWindowClosed, which closes this one too. Callbacks hold
 * a Ref and test it, because they can fire after the window is gone.
 */
#include "goals/chest/SquirrelViewController.h"

#include <algorithm>

#include "core/startup/InstancesManager.h"
#include "core/text/QMHelper.h"
#include "core/timers/Timer.h"
#include "goals/chest/SquirrelQuestController.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/services/Analytics.h"
#include "platform/ui/input/UIEventListener.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "player/drops/DropController.h"
#include "player/drops/DropHooks.h"
#include "player/items/ItemPackModel.h"
#include "player/windows/BoughtWindowStarter.h"
#include "player/windows/BoughtWindowViewController.h"
#include "town/map/MapController.h"

// Registers the class under this name, so the string has to stay in step with whatever refers to
// the component by name.
QM_COMPONENT(SquirrelViewController, "SquirrelViewController");

void SquirrelViewController::Describe(engine::Schema<SquirrelViewController>& s) {
    s.Base<QMViewController>()
        .Field("templateSquirrelChestLine", &SquirrelViewController::templateSquirrelChestLine)
        .Field("table", &SquirrelViewController::table)
        .Field("timeLabel", &SquirrelViewController::timeLabel)
        .Field("topPanel", &SquirrelViewController::topPanel)
        .Field("inputBlocker", &SquirrelViewController::inputBlocker)
        .Field("findButton", &SquirrelViewController::findButton);
}

namespace {
// Several acorns landing at once each ask for the window: one is shown.
engine::Ref<SquirrelViewController> squirrelWindowShown;
}  // namespace

SquirrelViewController* SquirrelWindowStarter::Open() {
    // A window that is already hiding does not count as shown, so a request during its closing
    // gets a new one.
    if (auto* shown = squirrelWindowShown.Get(); shown && shown->State() != ViewController::WindowState::Hiding)
        return shown;
    // Without a container or windows manager every later step yields null, and the call ends in
    // the logged failure below.
    auto* wm = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    auto ref = wm ? wm->CreateWindow(nullptr, std::make_shared<SquirrelWindowStarter>()) : nullptr;
    auto* w = ref ? dynamic_cast<SquirrelViewController*>(ref->View()) : nullptr;
    if (!w) {
        engine::Debug::LogError("Chest event: GUI/Squirrel/SquirrelWindow could not be opened");
        return nullptr;
    }
    // Recorded before Show, so a request made while the window is being shown can already find it.
    squirrelWindowShown = engine::Ref<SquirrelViewController>(w);
    w->Show();
    return w;
}

void SquirrelViewController::Init() {
    QMViewController::Init();
    auto* controller = SquirrelQuestController::Instance();
    // Must be set before UpdateView, which takes the chests, the costs and the item from it.
    settings = controller->Settings();
    BlockInput(false);
    UpdateView();
    if (auto* find = findButton.Get(this)) {
        engine::Ref<SquirrelViewController> self(this);
        engine::ui::UIEventListener::Get(find)->onClick.Add([self](engine::GameObject*) {
            if (auto* w = self.Get()) w->OnFindClick();
        });
    }
    // Drops the subscriptions of an earlier Init, so that a second one does not leave two handlers
    // on the timer.
    StopListeningToTimer();
    // Without a current timer (a pad left from a period that ended) the label stays empty and the window
    // stays until closed.
    const auto timer = controller->CurrentQuestTimer();
    // Held weakly: the window does not keep the timer alive, and StopListeningToTimer copes with
    // one that has gone.
    timer_ = timer;
    if (timer) {
        engine::Ref<SquirrelViewController> self(this);
        tick_ = timer->OnTick.Add([self](Timer*) {
            if (auto* w = self.Get()) w->OnTimerTick();
        });
        // The end of the period closes the window without any action by the player.
        finished_ = timer->OnTimerFinished.Add([self](Timer*) {
            if (auto* w = self.Get()) w->Close();
        });
    }
    // Fills the label at once; otherwise it would wait for the first tick, or keep its old text
    // when there is no timer.
    OnTimerTick();
}

void SquirrelViewController::OnTimerTick() {
    auto* label = timeLabel.Get(this);
    if (!label) return;
    const auto timer = timer_.lock();
    label->SetText(timer ? QMHelper::GetRemainigTimeStringDays(*timer) : std::string());
}

// Can be called repeatedly: an expired timer leaves nothing to remove, and the timer and both
// connections are cleared in either case.
void SquirrelViewController::StopListeningToTimer() {
    if (const auto t = timer_.lock()) {
        t->OnTick.Remove(tick_);
        t->OnTimerFinished.Remove(finished_);
    }
    timer_.reset();
    tick_ = finished_ = {};
}

void SquirrelViewController::OnDestroyed() {
    // Done before the base class tears down, while the members used here are still whole.
    StopListeningToTimer();
    QMViewController::OnDestroyed();
}

// Each missing link, from the settings to the inventory entry, counts as zero items, so callers
// need no checks of their own.
int SquirrelViewController::HeldCount() const {
    if (!settings || !settings->Item || !PlayerController::IsExists()) return 0;
    const auto& inventory = PlayerController::Instance()->Inventory();
    const auto held = inventory ? inventory->GetInventoryItem(settings->Item->ItemName) : nullptr;
    return held ? held->Count : 0;
}

SquirrelChestLine* SquirrelViewController::Line(int num) const {
    // Null for a number outside the list, and also possible for an entry whose reference finds no
    // object; callers test for both through the one result.
    if (num < 0 || num >= static_cast<int>(templateSquirrelChestLine.size())) return nullptr;
    return templateSquirrelChestLine[static_cast<std::size_t>(num)].Get(this);
}

void SquirrelViewController::UpdateView() {
    const auto data = settings ? settings->RedRewardSettingsData() : nullptr;
    const int count = HeldCount();
    // Without settings this is 0, so the loop hides each line at its first test and never
    // dereferences settings.
    const int chests = settings ? static_cast<int>(settings->Rewards.size()) : 0;
    if (chests > static_cast<int>(templateSquirrelChestLine.size()))
        engine::Debug::LogError("Chest event: the window has " + std::to_string(templateSquirrelChestLine.size()) +
                                " lines for " + std::to_string(chests) + " chests; the rest stay hidden");
    for (int i = 0; i < static_cast<int>(templateSquirrelChestLine.size()); ++i) {
        auto* line = Line(i);
        if (!line) continue;
        // Missing data counts as "not received" here, so the lines are still shown; OnOpenClick
        // takes the opposite view and refuses.
        const bool received = data && std::find(data->RewardReceived.begin(), data->RewardReceived.end(), i) !=
                                          data->RewardReceived.end();
        if (i >= chests || received || SquirrelQuestController::ChestCost(*settings, i) < 1) {
            // Only an existing, unopened chest with a bad cost is worth a log entry; spare lines
            // and opened chests are hidden silently.
            if (i < chests && !received)
                engine::Debug::LogError("Chest event: chest " + std::to_string(i) +
                                        " names no item or costs less than 1; it stays hidden");
            line->gameObject()->SetActive(false);
            continue;
        }
        line->Init(this, i, count, settings->Rewards[static_cast<std::size_t>(i)]);
    }
    // Comes after the loop, when it is settled which lines are hidden.
    if (auto* t = table.Get(this)) t->Reposition();
}

void SquirrelViewController::BlockInput(bool block) {
    if (auto* b = inputBlocker.Get(this)) b->SetActive(block);
}

// Works in a fixed order: check the chest, take the cost, record the chest, apply the reward, show
// it, then refresh the lines. The checks come first because nothing after them is rolled back.
void SquirrelViewController::OnOpenClick(int num) {
    if (!settings || !settings->Item || !PlayerController::IsExists()) return;
    const int cost = SquirrelQuestController::ChestCost(*settings, num);
    const auto data = settings->RedRewardSettingsData();
    // Without data there is nowhere to look up earlier openings, so the chest is treated as
    // received and refused.
    const bool received =
        !data || std::find(data->RewardReceived.begin(), data->RewardReceived.end(), num) != data->RewardReceived.end();
    // Checked again here: the line's answer was taken when it was set up.
    if (cost < 1 || received || HeldCount() < cost) {
        engine::Debug::LogError("Chest event: chest " + std::to_string(num) + " is not granted (cost " +
                                std::to_string(cost) + ", held " + std::to_string(HeldCount()) + ")");
        // Brings the lines back in step with the counts that caused the refusal.
        UpdateView();
        return;
    }
    const auto reward = settings->Rewards[static_cast<std::size_t>(num)];
    auto* player = PlayerController::Instance();
    // The cost, the record and the reward change together in this call, so a save holds all or none.
    player->Inventory()->RemoveInventoryItem(settings->Item->ItemName, cost, ResourceAnalytics::ItemSpentType::Use);
    // AddReceivedReward has to run before the UpdateView below, which finds the opened chest in
    // RewardReceived and hides its line.
    auto* controller = SquirrelQuestController::Instance();
    controller->AddReceivedReward(num);
    if (const auto model = ItemPackModel::EntryModel(*reward)) {
        const auto drops = GameController::MakeDropFromItem(model, reward->Count, true,
                                                            ResourceAnalytics::ItemType::SpecialOfferQuest, "");
        DropController::Instance()->ApplyDrop(drops);
    }
    // The player may close the reward window after this one has been destroyed, hence the Ref in
    // the handler.
    engine::Ref<SquirrelViewController> self(this);
    auto* shown =
        BoughtWindowStarter::ShowList(nullptr, {*reward}, ResourceAnalytics::ItemType::SpecialOfferQuest, true, true);
    if (shown) {
        shown->OnWindowClosed.Add([self](ViewController*) {
            if (auto* w = self.Get()) w->OnReceivedWindowClosed();
        });
    }
    // Shows the remaining lines with the reduced item count. With 10 held and a cost of 4, they
    // now compare their costs with 6.
    UpdateView();
    // The model's name is preferred; an item without a model reports its ItemName.
    const std::string name = settings->Item->Model ? settings->Item->Model->Name() : settings->Item->ItemName;
    engine::services::Analytics::NewCustomEvent("SquirrelChestAcquired", {{"Name", name}});
    // With no reward window there is no close event to wait for, so the closing step runs
    // directly.
    if (!shown) OnReceivedWindowClosed();
}

// Resets each line before closing, so that none is left in its opened state.
void SquirrelViewController::OnReceivedWindowClosed() {
    for (std::size_t i = 0; i < templateSquirrelChestLine.size(); ++i)
        if (auto* line = Line(static_cast<int>(i))) line->ResetChest();
    Close();
}

void SquirrelViewController::OnFindClick() {
    Close();
    auto* map = MapController::Instance();
    // True means a location was shown and nothing is left to do. Otherwise the mode is added to
    // the locations and the request is made once more; the second answer is not used.
    if (map->ShowLocationWithHOMode(SceneAndGUIModifier::GUIModifier::RedReward)) return;
    SquirrelQuestController::Instance()->AddModeToLocations();
    map->ShowLocationWithHOMode(SceneAndGUIModifier::GUIModifier::RedReward);
}

namespace {
// Exists for its initialiser, which installs the hook during static initialisation. Drop code can
// then open the window through DropHooks without including this class.
[[maybe_unused]] const bool squirrelViewControllerInstalled = [] {
    DropHooks::openSquirrelWindow = [] { SquirrelWindowStarter::Open(); };
    return true;
}();
}  // namespace
