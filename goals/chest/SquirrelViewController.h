#pragma once
// The chest event's window "Squirrel/SquirrelWindow": one line per chest of the period with the event items
// held against its cost, and the time left. An affordable chest flies to the middle, opens, costs its items
// and gives its reward in the received-items window, whose close ends this window; one the player cannot
// afford opens the buy window. Closes by itself at the period's end.
#include <memory>
#include <vector>

#include "goals/chest/SquirrelChestLine.h"
#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "ho_ui/panels/HORedRewardSettings.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/layout/UITable.h"
#include "platform/ui/text/UILabel.h"

class Timer;

class SquirrelViewController : public QMViewController {
public:
    std::vector<engine::ui::ObjectRef<SquirrelChestLine>> templateSquirrelChestLine;  // line i shows chest i
    engine::ui::ObjectRef<engine::ui::UITable> table;
    engine::ui::ObjectRef<engine::ui::UILabel> timeLabel;
    engine::ui::ObjectRef<engine::GameObject> topPanel;      // above the content; an opening chest flies in it
    engine::ui::ObjectRef<engine::GameObject> inputBlocker;  // active: the window takes no input
    engine::ui::ObjectRef<engine::GameObject> findButton;

    std::shared_ptr<HORedRewardSettings> settings;

    void Init() override;
    // Sets every line up from the held event items and the chests opened in the period.
    void UpdateView();
    // Grants chest `num`: its cost leaves the inventory, the chest is recorded, its reward is given and shown.
    // Refused (logged) when the held items no longer cover the cost.
    void OnOpenClick(int num);
    void OnFindClick();
    void BlockInput(bool block);
    // Event items held; 0 without an inventory.
    int HeldCount() const;
    SquirrelChestLine* Line(int num) const;

    static void Describe(engine::Schema<SquirrelViewController>& s);

protected:
    void OnDestroyed() override;

private:
    void OnTimerTick();
    void OnReceivedWindowClosed();
    void StopListeningToTimer();
    std::weak_ptr<Timer> timer_;
    engine::Connection tick_{}, finished_{};
};

// Group "Squirrel", name "SquirrelWindow"; passes nothing.
class SquirrelWindowStarter : public SimpleWindowStarter {
public:
    SquirrelWindowStarter() : SimpleWindowStarter("Squirrel", "SquirrelWindow") {}
    // Made and shown under no parent; null (logged) when it cannot be made.
    static SquirrelViewController* Open();
};
