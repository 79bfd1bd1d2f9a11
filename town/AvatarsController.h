#pragma once
// Pictures of players for the leaderboard rows: the player's own avatar picture; other players' pictures come
// with the friends' service later, so they have none. Pictures are kept while rows use them; CleanUpDelayed lets
// go of those no row holds any more. The profile's own picture files (AvatarCameraShot writes them) are read here
// too.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/startup/BaseLogicController.h"
#include "ho_ui/windows/PreviewHooks.h"
#include "platform/ui/widgets/Texture.h"

class AvatarsController : public LogicControllerSingleton<AvatarsController> {
public:
    using TexturePtr = std::shared_ptr<const engine::ui::Texture>;
    // The picture at once, or null (for others: none; a later one would come through `later`).
    TexturePtr GetAvatar(const LeaderboardPositionInfo& info, engine::ui::UITexture* picture,
                         std::function<void(TexturePtr)> later);
    void CleanUpDelayed();
    std::size_t Kept() const { return kept_.size(); }

    // A new texture of the profile's large picture; null without its record or when the file cannot be read.
    static std::shared_ptr<engine::ui::Texture> LoadMainAvatarTexture();
    // The small picture's file as the cloud storage takes it; "" without its record or file (logged).
    static std::string SmallAvatarFile();
    // The storage key of the player's small picture.

protected:
    void InternalDispose() override { DropInstance(); }

private:
    std::vector<TexturePtr> kept_;
};
