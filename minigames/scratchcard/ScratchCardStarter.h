#pragma once
// Opens "MiniGames/ScratchCard" "ScratchCardView" for one card.
#include <memory>

#include "gui/windows/IWindowStarter.h"

class ScratchCardItemModel;

class ScratchCardStarter : public IWindowStarter {
public:
    explicit ScratchCardStarter(std::shared_ptr<ScratchCardItemModel> card) : scratchCardItem(std::move(card)) {}
    std::string GetGroup() const override { return "MiniGames/ScratchCard"; }
    std::string GetName() const override { return "ScratchCardView"; }
    // Another kind of window is logged and left alone.
    void SetupModels(ViewController* window) override;

    std::shared_ptr<ScratchCardItemModel> scratchCardItem;
};
