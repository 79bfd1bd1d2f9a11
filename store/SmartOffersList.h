#pragma once
// The timed column's offer part: the pad of the visible offer, following the offer chain.
#include "gui/town/SinglePadColumnPart.h"

class SmartOffersList : public SinglePadColumnPart {
protected:
    void Listen() override;
    void Unlisten() override;
    void Refresh() override;

private:
    engine::Connection changed_{};
};
