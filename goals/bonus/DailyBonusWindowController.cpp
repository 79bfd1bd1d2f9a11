/*
 * Shows the calendar page that holds the current day, keeps the reward button in step with the
 * cells, and grants what they yield. The setup hook supplies the model and first start time that
 * Init reads; Init gathers the cells, works out curDay and gives each cell a day of the page.
 * Cells call back on every state change, and a collection runs from GetRewardClick through their
 * DoReward to the received-items window.
 */
#include "goals/bonus/DailyBonusWindowController.h"

#include <algorithm>

#include "core/timers/Timer.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/layout/UIGrid.h"
#include "player/GameController.h"
#include "player/PlayerHooks.h"
#include "player/StartUpWindows.h"
#include "player/drops/DropController.h"
#include "player/items/ItemPackModel.h"
#include "player/windows/BoughtWindowStarter.h"
#include "player/windows/BoughtWindowViewController.h"

namespace {
constexpr std::int64_t DailyBonusDayMs = 86400000;

[[maybe_unused]] const bool dailyBonusWindowInstalled = [] {
    DailyBonusWindowStarter::setupModels = [](ViewController* window, bool fromStart) {
        auto* calendar = dynamic_cast<DailyBonusWindowController*>(window);
        if (!calendar) {
            engine::Debug::LogError("Bonus/DailyBonusWindow: the window is of another kind");
            return;
        }
        // Init reads these fields, so they must be set before it runs.
        calendar->Model = DailyBonusModel::Get();
        calendar->firstStartupTime = PlayerHooks::firstStartupTime();
        calendar->fromStart = fromStart;
    };
    DailyBonusWindowStarter::canOpen = [] {
        const auto model = DailyBonusModel::Get();
        if (!model) engine::Debug::LogError("DailyBonus: no " + DailyBonusModel::Path + "; the calendar is not shown");
        // IsUsable logs its own reason, so only the missing node is reported here.
        return model && model->IsUsable();
    };
    return true;
}();
}  // namespace

int DailyBonusWindowController::CurrentDay(std::int64_t firstStartMs, std::int64_t nowMs) {
    // Floor division: a clock set back before the first start counts negative days.
    const auto day = [](std::int64_t ms) {
        // Plain division rounds towards zero and would merge the days on either side of it. Here
        // -1 gives day -1, -86400000 also gives -1, and -86400001 gives -2.
        return ms >= 0 ? ms / DailyBonusDayMs : -((-ms - 1) / DailyBonusDayMs) - 1;
    };
    // Both times are cut to whole days before subtracting, so a first start at 23:59 and a visit
    // at 00:01 the next day are one day apart.
    return static_cast<int>(day(nowMs) - day(firstStartMs));
}

void DailyBonusWindowController::Init() {
    QMViewController::Init();
    // Init may run again on the same window; the button must get its listener once, or one click
    // would start two collections.
    if (!hooked_) {
        hooked_ = true;
        engine::Ref<DailyBonusWindowController> self(this);
        if (auto* button = GetRewardButton.Get(this))
            engine::ui::UIEventListener::Get(button)->onClick.Add([self](engine::GameObject*) {
                if (auto* w = self.Get()) w->GetRewardClick();
            });
    }
    Days.clear();
    if (auto* grid = DaysGrid.Get(this)) {
        auto* layout = grid->GetComponent<engine::ui::UIGrid>();
        std::vector<engine::Transform*> children;
        if (layout) {
            children = layout->GetChildList();
        } else {
            // Without a UIGrid the direct children are taken in their own order.
            for (int i = 0; i < grid->transform()->childCount(); ++i)
                children.push_back(grid->transform()->GetChild(i));
        }
        for (auto* child : children)
            if (auto* cell = child->gameObject()->GetComponent<DailyBonusDayView>()) Days.emplace_back(cell);
    }
    const std::int64_t now = Timer::CurSystemTime();
    // An unknown first start is replaced by now, which makes the difference 0.
    curDay = CurrentDay(firstStartupTime > 0 ? firstStartupTime : now, now);
    if (firstStartupTime <= 0) engine::Debug::LogWarning("DailyBonus: no first start time; today counts as day 0");
    const int s = static_cast<int>(Days.size());
    // Days up to 1 all fall on the first page. With 7 cells, curDay 7 gives index 6 and page 0,
    // and curDay 8 gives index 7 and page 1. The s > 0 test below comes before the division by s.
    const int index = std::max(0, curDay - 1);
    const auto page = Model && s > 0 ? Model->GetDaysList(index / s, s)
                                     : std::vector<std::shared_ptr<DailyBonusModel::BonusDescription>>{};
    if (!Model) engine::Debug::LogError("DailyBonus: the calendar has no settings node");
    // Each cell's Init ends in SetState, which calls UpdateGetRewardButton. The flag holds those
    // calls back until the whole page is filled, so the button is never judged on a half-filled
    // one.
    initialised_ = false;
    for (int i = 0; i < s; ++i) {
        auto* cell = Days[static_cast<std::size_t>(i)].Get();
        if (!cell) continue;
        const bool has = i < static_cast<int>(page.size());
        // Cells without a day are hidden, and both the button check and the collection skip
        // inactive cells.
        cell->gameObject()->SetActive(has);
        if (has) cell->Init(this, page[static_cast<std::size_t>(i)], curDay);
    }
    initialised_ = true;
    UpdateGetRewardButton();
    std::string shown;
    for (auto& d : Days)
        if (auto* cell = d.Get(); cell && cell->gameObject()->activeSelf() && cell->Model())
            shown += " " + std::to_string(cell->Model()->Day) + ":" + DailyBonusDayView::StateName(cell->State());
    engine::Debug::Log("DailyBonus: day " + std::to_string(curDay) + " of the calendar," + shown);
}

void DailyBonusWindowController::UpdateGetRewardButton() {
    if (!initialised_) return;
    const bool any = std::any_of(Days.begin(), Days.end(), [](const engine::Ref<DailyBonusDayView>& d) {
        const auto* cell = d.Get();
        return cell && cell->gameObject()->activeSelf() && cell->HasReward();
    });
    // The button object itself is switched only when there is no root.
    if (auto* root = GetRewardButtonRoot.Get(this))
        root->SetActive(any);
    else if (auto* button = GetRewardButton.Get(this))
        button->SetActive(any);
    // From the start-up the calendar is left by collecting; with nothing to collect it can be closed.
    if (auto* close = closeButton.Get(this)) close->SetActive(!fromStart || !any);
}

void DailyBonusWindowController::GetRewardClick() {
    std::vector<InventoryModel::Item> rewards;
    // DoReward records each day as it hands over the item, so from here on every entry in rewards
    // has to be granted by one of the two paths below.
    for (auto& d : Days)
        if (auto* cell = d.Get(); cell && cell->gameObject()->activeSelf())
            if (auto reward = cell->DoReward()) rewards.push_back(std::move(*reward));
    // A click that finds nothing sets this to 0, so it describes the latest click and not a total.
    collectedDays_ = static_cast<int>(rewards.size());
    UpdateGetRewardButton();
    if (rewards.empty()) return;
    // The profile's days and the grant change in this one call: no save falls between them.
    auto* window = BoughtWindowStarter::ShowList(this, rewards, ResourceAnalytics::ItemType::DailyBonus, true, false);
    if (window) {
        // Nothing is left to collect: the calendar leaves with the received-items window.
        engine::Ref<DailyBonusWindowController> self(this);
        window->OnWindowClosed.Add([self](ViewController*) {
            if (auto* w = self.Get()) w->Close();
        });
        return;
    }
    engine::Debug::LogError("DailyBonus: no received-items window; the rewards are granted without it");
    // The days are already recorded and cannot be collected again, so without the window the items
    // are granted directly, one drop per entry.
    auto* drops = DropController::Instance();
    for (const auto& entry : rewards)
        if (drops)
            drops->ApplyDrop(GameController::MakeDropFromItem(ItemPackModel::EntryModel(entry), entry.Count, true,
                                                              ResourceAnalytics::ItemType::DailyBonus, ""));
    Close();
}

void DailyBonusWindowController::OnBackButton() {
    // After a start-up opening the back button does nothing, even when no day is collectable; the
    // close button is then the way out.
    if (fromStart) return;
    Close();
}

QM_COMPONENT(DailyBonusWindowController, "DailyBonusWindowController");

// Days, curDay and the values from the setup hook are not described, because they are filled anew
// at run time.
void DailyBonusWindowController::Describe(engine::Schema<DailyBonusWindowController>& s) {
    s.Base<QMViewController>()
        .Field("GetRewardButton", &DailyBonusWindowController::GetRewardButton)
        .Field("GetRewardButtonRoot", &DailyBonusWindowController::GetRewardButtonRoot)
        .Field("DaysGrid", &DailyBonusWindowController::DaysGrid);
}
