#pragma once
// The timed column's offer part: the pad of the visible offer, following the offer chain. At the town's
// start the visible offer also opens its window (group "SmartOffers", name "SmartOfferWindow").
#include "gui/town/SinglePadColumnPart.h"

class SmartOffersList : public SinglePadColumnPart {
public:
    static void Describe(engine::Schema<SmartOffersList>& s);
    static inline const std::string WindowGroup = "SmartOffers";
    static inline const std::string WindowName = "SmartOfferWindow";

    // Opens the window of the offer on show; nothing while no pad shows.
    void ShowWindows() override;

protected:
    void Listen() override;
    void Unlisten() override;
    void Refresh() override;

private:
    engine::Connection changed_{};
};
