#pragma once
// The red-reward tab of a play in the red-reward event: one listed name of the text panel is drawn in red;
// finding that object drops one event item, which flies into the tab at the side of the screen ("x" and the
// number collected), and another listed name turns red. At the win the collected number is an additional
// reward. It is the play's additional panel, not a find panel; it needs the play's text panel, shown first.
#include <memory>
#include <string>

#include "gui/windows/QMViewController.h"
#include "platform/base/Math.h"
#include "platform/ui/UIFields.h"
#include "player/InventoryModel.h"
#include "player/drops/DropGUIItem.h"

class HOGame;
class HOObject;
class HOPanelLayer;
class HORedRewardSettings;
class HOTextPanelViewController;
namespace engine::ui {
class UILabel;
class UIWidget;
}  // namespace engine::ui

class HORedRewardPanelWindowViewController : public QMViewController {
public:
    static inline const std::string RedRewardDropName = "HORedRewardItem";

    engine::ui::ObjectRef<engine::GameObject> leftPanel;     // the tab; its sprite's width is how far it slides
    engine::ui::ObjectRef<engine::ui::UIWidget> dropTarget;  // where red drops fly to
    engine::ui::ObjectRef<engine::ui::UILabel> leftPanelCount;
    float leftPanelMoveTime = 0.5f;   // seconds
    float leftPanelScaleTime = 0.2f;  // seconds

    int CurrentRed() const { return currentRed; }
    int TotalItems() const { return totalItems; }
    int TotalShownItems() const { return totalShownItems; }
    engine::ui::UIWidget* DropTarget() { return dropTarget.Get(this); }

    void Init() override;
    void OnShown() override;
    void CloseSingle() override;

    virtual void HandleOnStartChangeOneText(int slot) {}
    virtual void HandleOnEndChangeOneText(int slot);
    virtual void HandleOnChangeOneText(int slot, HOObject* object);

    // A random slot among the listed objects not being picked up; -1 when none.
    int GetNextRed() const;
    void SetRed(int slot);
    void UnsetRed(int slot);
    // A red drop has arrived: the counter shows it, pulses and the tab slides home.
    void Increment();
    void UpdateCount();
    // The event item times the red finds; null when there were none.
    std::shared_ptr<InventoryModel::Item> GetRewards() const;

    static void Describe(engine::Schema<HORedRewardPanelWindowViewController>& s);

protected:
    void OnDestroyed() override;

private:
    void Measure(ViewController*);
    void OnObjectStartAction(HOObject* object);
    void ShowDroppedItemAnimation(HOObject* object);
    void ShowPanel();
    void SlideTab(int x);
    void Unhook();
    HOPanelLayer* Layer() const;

    std::weak_ptr<HOGame> game_;  // the play it was opened for
    engine::Ref<HOTextPanelViewController> textPanel;
    std::shared_ptr<HORedRewardSettings> settings;
    int currentRed = -1;
    int totalItems = 0;
    int totalShownItems = 0;
    engine::Color prevColor{0, 0, 0, 1};
    bool prevGrad = false;
    bool needNewRed = false;
    int leftPanelInitPositionX = 0;
    int leftPanelFinalPositionX = 0;
    engine::Connection started_{};
    bool subscribed_ = false;
};

// The drop of the event item inside a scene: it flies into the red-reward tab and only counts there (the item
// itself is handed out with the win). Without a red-reward tab on screen (the win's own drop of the item, shown
// in the town) it is an ordinary item drop, so the reward reaches the inventory.
class HORedRewardDropGUIItem : public ItemDropGUIItem {
public:
    engine::Ref<HORedRewardPanelWindowViewController> rewardPanelWindowViewController;

    float dropIdleTime() const override;  // half a second into the tab
    void InitDrop(std::shared_ptr<DropData> data, engine::Camera* mainCamera, engine::GameObject* followTo,
                  engine::Vector3 srcPosition) override;
    void InitDestination() override;
    void ApplyDrop() override;
};
