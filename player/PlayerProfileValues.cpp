#include "PlayerProfileValues.h"

#include "PlayerController.h"

PlayerProfileValues PlayerProfileValues::Read() {
    if (!PlayerController::IsExists()) return {};
    const auto& info = PlayerController::Instance()->PlayerInfo();
    return {info->Level(), info->Coins(), info->Crystals()};
}
