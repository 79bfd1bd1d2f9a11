#pragma once
// The chain of timed offers: from the start level on, the offers of the settings list show one after
// another, each after a delay; the visible offer is saved, so a restart shows it again, and buying its
// item ends it. This build ships no offers, so the chain is idle until settings list some.
#include <string>
#include <vector>

#include "core/startup/BaseLogicController.h"
#include "platform/base/Event.h"
#include "platform/engine/scenes/Routine.h"
#include "platform/serial/Serial.h"

// The saved visible offer (generic data "SmartOffersData").
class SmartOffersData {
public:
    static inline const std::string DataTypeName = "SmartOffersData";
    std::string CurrentOffer;
    int NextIndex = 0;  // position in the settings list of the offer after the current one
    static void Describe(engine::Schema<SmartOffersData>& s);
};

class SmartOffersController : public LogicControllerSingleton<SmartOffersController> {
public:
    struct Settings {
        int startLevel = 3;
        float delaySeconds = 600.f;       // scaled seconds before each offer
        std::vector<std::string> offers;  // item names, in chain order
    };
    Settings settings;
    // Raised when an offer shows or ends.
    engine::Event<> OnOfferChanged;

    // Once, at or above the start level: restores the saved offer, starts the chain and follows purchases.
    void Init();
    // Ends the delay before the next offer now.
    void SkipDelay();
    // "" while no offer shows.
    std::string VisibleOffer() const;
    bool Started() const { return started_; }

protected:
    void InternalDispose() override;

private:
    engine::Routine Delay(float seconds);
    void ShowNext();
    void WaitForNext();
    SmartOffersData* Data() const;

    bool initialized_ = false, started_ = false;
    engine::RoutineHandle delay_{};
    engine::Connection bought_{};
};
