#pragma once
// The extra-time tool shared by the hidden-object game and most mini-games. When the time is up its offer
// opens from the HUD's overlay: using it adds 30 s and the play goes on; closing it fails the play and
// sends the time-up report.
#include <memory>
#include <string>

#include "ho/tools/HOHint.h"
#include "platform/base/Ref.h"
#include "player/items/IItemInfo.h"

class HOMainPanelViewController;
class ViewController;

class TimeHint : public HOHint, public IItemInfoUse, public IItemInfoBuy {
public:
    static inline const std::string Path = "Items.HOTools.TimeHint";
    static constexpr float AddedSeconds = 30.f;

    engine::Ref<ViewController> itemInfoViewWindow;
    int hintUsed = 0;

    explicit TimeHint(HOHintManager* hm);
    ~TimeHint() override;

    void OnTimeIsUpPressed();
    void UseItem(const std::shared_ptr<InventoryModel::Item>& item) override;
    void BuyItem(const std::shared_ptr<InventoryModel::Item>& item) override;
    void StartHint(Finish finish) override;
    void FinishHint() override {}
    void Dispose() override;
    void TimerFinishedAnalytics() const;

private:
    void OnWindowClosed(ViewController* window);
    void Unhook();
    engine::Ref<HOMainPanelViewController> hud_;
};
