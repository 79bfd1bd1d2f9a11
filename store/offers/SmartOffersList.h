#pragma once
// The smart-offer part of the main interface's timed column: a pad per visible offer, following the offer
// chain. It opens an offer's window by itself once at the map's start, when an offer starts, and again
// after every few dismissed quests.
#include <memory>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "gui/town/TownColumns.h"
#include "platform/base/Ref.h"
#include "platform/engine/scenes/Routine.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/panels/UIScrollView.h"
#include "store/offers/SmartOffersModel.h"

class SmartOfferPadItem;

class SmartOffersList : public SceneBehaviourEx, public ITimedColumnPart {
public:
    using Offer = std::shared_ptr<SmartOffersModel::SmartOffer>;

    engine::ui::ObjectRef<engine::ui::UIScrollView> scroll;
    engine::ui::ObjectRef<engine::ui::UIGrid> grid;
    engine::ui::ObjectRef<engine::GameObject> offerTemplate;

    void Init() override {}
    // Follows the chain and adds the pad of the visible current offer, without its window.
    void Show() override;
    // The map start's step: the first pad, in order, whose window comes up.
    void ShowWindows() override;
    SmartOfferPadItem* AddSmartOffer(const Offer& offer);
    void RemoveSmartOffer(const Offer& offer);
    // The pads in the order they were added.
    std::vector<SmartOfferPadItem*> Pads() const;

    static void Describe(engine::Schema<SmartOffersList>& s);

protected:
    void OnDestroyed() override;

private:
    void OnOfferStarted(const Offer& offer);
    void OnQuestDismissed();
    engine::Routine ReshowCheck();
    void Unsubscribe();

    std::vector<engine::Ref<SmartOfferPadItem>> offersAliases;
    engine::Connection started_{}, complete_{}, ended_{}, dismissed_{};
    engine::RoutineHandle reshow_{};
    bool subscribed_ = false;
};
