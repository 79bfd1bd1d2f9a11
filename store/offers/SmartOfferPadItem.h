#pragma once
// The pad of one visible smart offer in the main interface's timed column: the offer's icon and time left.
// A tap (or the list, at the map's start, at an offer's start and after a few dismissed quests) brings up
// the offer's window, whose template first comes from downloadable content; at most one offer window is
// brought up at a time.
#include <functional>
#include <memory>

#include "content/bundles/AddressableAssets.h"
#include "gui/town/MainInterfaceScrollPadItem.h"
#include "platform/base/Event.h"
#include "platform/engine/scenes/Routine.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "store/offers/SmartOffersModel.h"

class SmartOfferPadItem : public MainInterfaceScrollPadItem {
public:
    // True from a pad's start of bringing up an offer window until that window closes or the attempt fails.
    static inline bool OfferWindowActive = false;

    engine::ui::ObjectRef<engine::ui::UILabel> timer;

    void Init(std::shared_ptr<SmartOffersModel::SmartOffer> offer);
    const std::shared_ptr<SmartOffersModel::SmartOffer>& Model() const { return model; }
    // Tries to bring up the offer's window; true when it started to.
    bool Show(bool atStart) override;
    // Fades out, destroys the pad's object, then calls onHidden.
    void Hide(std::function<void()> onHidden) override;
    void OnClick();

    static void Describe(engine::Schema<SmartOfferPadItem>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void BringUpWindow(bool atStart);
    void OnTemplateLoaded(const engine::AsyncOperationHandle& handle, bool atStart);
    engine::Routine RetryNextFrame(bool atStart);
    void RefreshTimer();
    void StopTicks();

    engine::ui::UISprite* icon = nullptr;
    std::shared_ptr<SmartOffersModel::SmartOffer> model;
    std::shared_ptr<Timer> lifeTimer_;
    engine::Connection tick_{}, pause_{};
    bool clickHooked_ = false;
};
