/*
 * Serves avatar pictures to the leaderboard through two preview hooks, and holds each picture it
 * hands out until a cleanup finds it unused.
 */
#include "town/AvatarsController.h"

#include <algorithm>

#include "gui/town/TownInterfaceHooks.h"
#include "ho/launch/LaunchHooks.h"

// Answers at once and never calls the callback. The empty check matters: without a player id of
// our own, a row with an empty id would otherwise match.
AvatarsController::TexturePtr AvatarsController::GetAvatar(const LeaderboardPositionInfo& info, engine::ui::UITexture*,
                                                           std::function<void(TexturePtr)>) {
    const std::string me = LaunchHooks::backendPlayerId();
    if (me.empty() || info.PlayFabId != me || !TownInterfaceHooks::loadMainAvatarTexture) return nullptr;
    auto texture = TownInterfaceHooks::loadMainAvatarTexture();
    if (texture) kept_.push_back(texture);
    return texture;
}

// A count of 1 is the list's own reference; a row still showing the picture makes it 2 or more.
void AvatarsController::CleanUpDelayed() {
    // A picture only this list holds is used by no row.
    std::erase_if(kept_, [](const TexturePtr& t) { return t.use_count() <= 1; });
}

namespace {
[[maybe_unused]] const bool avatarsControllerInstalled = [] {
    PreviewHooks::getAvatar = [](const LeaderboardPositionInfo& info, engine::ui::UITexture* picture,
                                 std::function<void(AvatarsController::TexturePtr)> later) {
        return AvatarsController::Instance()->GetAvatar(info, picture, std::move(later));
    };
    PreviewHooks::cleanUpAvatars = [] {
        if (AvatarsController::IsExists()) AvatarsController::Instance()->CleanUpDelayed();
    };
    return true;
}();
}  // namespace
