/*
 * Reads the needed number of pairs once, in Start, and polls the controller's info for the found
 * number in each Update. Without settings the needed number comes from a default
 * PairsGameSettings.
 */
#include "PairsCountView.h"

#include <string>

#include "PairsGameController.h"
#include "PairsGameInfo.h"
#include "content/localization/LocalizationManager.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/text/UILabel.h"

QM_COMPONENT(MiniGames::Pairs::PairsCountView, "PairsCountView");

namespace MiniGames::Pairs {

void PairsCountView::Start() {
    auto* controller = PairsGameController::Instance();
    const auto settings = controller ? controller->Settings() : nullptr;
    const PairsGameSettings defaults;
    maxCount = (settings ? *settings : defaults).CurrentLevelSettings().PairsCount;
}

void PairsCountView::Update() {
    auto* controller = PairsGameController::Instance();
    const auto info = controller ? controller->Info() : nullptr;
    count = info ? info->ItemsCount : 0;
    // prevCount starts at -1, which no count of found pairs equals, so the first Update writes the
    // label even for 0 found.
    if (count == prevCount) return;
    prevCount = count;
    if (auto* label = GetUILabel())
        label->SetText(LocalizationManager::GetLocalizedString("ID_Text_FoundPairsCount") + std::to_string(count) +
                       "/" + std::to_string(maxCount));
}

}  // namespace MiniGames::Pairs
