#pragma once
// Starts, advances and ends the chain of smart offers and reacts to purchases of their packs. At most one
// offer is current: visible (its life timer runs) or waiting in its delay; the end of a delay makes the
// next offer current and visible. Everything it keeps between runs lives in the container's attached data.
#include <memory>
#include <string>

#include "core/startup/BaseLogicController.h"
#include "platform/base/Event.h"
#include "store/offers/SmartOffersModel.h"

class ItemModel;

class SmartOffersController : public LogicControllerSingleton<SmartOffersController> {
public:
    using Offer = std::shared_ptr<SmartOffersModel::SmartOffer>;

    // An offer became (or, at a start, is) visible.
    engine::Event<Offer> OnOfferStarted;
    // The current offer was bought.
    engine::Event<Offer> OnOfferComplete;
    // The current offer's life ran out.
    engine::Event<Offer> OnOfferEnded;

    SmartOffersController();
    static bool IsExist() { return IsExists(); }

    const std::shared_ptr<SmartOffersModel>& SmartOffersContainer() const { return smartOffersContainer; }
    const Offer& CurrentOffer() const { return currentOffer; }
    // The container's record; null without a container.
    std::shared_ptr<::SmartOffersData> SmartOffersData() const;
    bool WasStarted() const { return wasStarted; }

    // Once per run, from the start level on: resumes or starts the chain and follows purchases.
    void Init();
    // Developer aid: ends the current offer's life (with its finish), then the delay of the offer current
    // after that, so the chain moves on at once.
    void SkipDelay();

protected:
    void InternalDispose() override;

private:
    void StartStep();
    void LinkTimers();
    void ResetCurrentOffer();
    void ShowNext();
    void OnItemWasBought(const std::shared_ptr<ItemModel>& item);
    void OnLifeFinished();
    void SendEvent(const std::string& kind, const Offer& offer) const;
    static int PlayerLevel();

    std::shared_ptr<SmartOffersModel> smartOffersContainer;
    Offer currentOffer;
    bool wasStarted = false;
    engine::Connection bought_{};
    // Dropped at disposal: a timer that outlives this controller finds it gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
