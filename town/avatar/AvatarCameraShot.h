#pragma once
// The off-screen studio that turns the dressed avatar into the profile's four pictures, in one frame and in
// this order: the main picture ("avatar.png"), the small one ("avatarSmall.png"), the full figure
// ("avatarShare.png") and the level-up picture ("avatarLevelUp.png"), each at its own framing (body scale
// and orthographic size) into its own render target. A record of each picture's size is attached to the
// profile the first time it is made; later renderings keep it. Files are written whole (temporary file and
// rename), so a picture is either complete or missing.
//
// The body is the avatar type's figure; until the skeletal bodies come, the figure is drawn procedurally at
// each framing. A body that never comes (type None) ends the routine after `bodyWaitSeconds` without
// pictures; OnAvatarMade is raised either way.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "player/PlayerInfoModel.h"

namespace engine::render {
class RenderTexture;
}

class AvatarCameraShot : public SceneBehaviourEx {
public:
    using Target = std::shared_ptr<engine::render::RenderTexture>;

    engine::Event<AvatarCameraShot*> OnAvatarMade;

    // Orthographic camera sizes of the four framings.
    float AvatarCameraOrthoSizeAvatar = 163;
    float AvatarCameraOrthoSizeAvatarSmall = 128;
    float AvatarCameraOrthoSizeLevelUp = 281;
    float AvatarCameraOrthoSizeShare = 500;
    // Render target sizes in pixels (width, height).
    engine::Vector2 RenderTexture1xSize{128, 128}, RenderTexture2xSize{256, 256};
    engine::Vector2 RenderTextureLevelUp1xSize{160, 160}, RenderTextureLevelUp2xSize{320, 320};
    engine::Vector2 RenderShareTexture1xSize{256, 512}, RenderTextureSmall1xSize{64, 64};
    engine::Vector3 bodyScale{0.55f, 0.55f, 0.55f};  // the body's own scale, used by the full figure
    float bodyWaitSeconds = 10;                      // unscaled seconds a body may take to come

    // Whether the body of a type has come; until the skeletal bodies load as assets, every chosen type has
    // one at once. Tests make a load fail through it.
    static inline std::function<bool(PlayerInfoModel::AvatarType)> bodyArrived = [](PlayerInfoModel::AvatarType t) {
        return t != PlayerInfoModel::AvatarType::None;
    };

    // One rendering as the studio made it (for the log and tests).
    struct Shot {
        std::string key;
        float scale = 0;  // body scale on every axis
        float orthoSize = 0;
        bool background = false;
        int width = 0, height = 0;
        std::string file;
        bool written = false;
    };

    // A new studio far from what the scene cameras see.
    static AvatarCameraShot* InstanceCameraShot();
    // The pictures of the player's current avatar type, saved.
    void MakeAvatars();
    // The pictures of `type`; files are written only with `save`.
    void MakeAvatars(PlayerInfoModel::AvatarType type, bool save);
    // The four renderings at once (the routine's last step, once the body stands); files only with `save`.
    void RenderShots(PlayerInfoModel::AvatarType type, bool save);
    // Writes the bytes to the file at once and whole; false (logged) on failure.
    static bool Save(const std::string& path, const std::string& bytes);

    // The targets of the main and level-up pictures follow the device's density; the other two are 1x.
    const Target& CurrrentRenderTexture() const;
    const Target& CurrentRenderLevelUpTexture() const;
    const Target& CurrentRenderShareTexture() const { return RenderShareTexture1x; }
    const Target& CurrentSmallRenderTexture() const { return RenderTextureSmall1x; }

    const std::vector<Shot>& Shots() const { return shots_; }
    bool Running() const { return running_; }

    Target RenderTexture1x, RenderTexture2x, RenderTextureLevelUp1x, RenderTextureLevelUp2x, RenderShareTexture1x,
        RenderTextureSmall1x;

    static void Describe(engine::Schema<AvatarCameraShot>& s);

protected:
    void Awake() override;

private:
    engine::Routine Pictures(PlayerInfoModel::AvatarType type, bool save);
    template <class T>
    void MakeShot(PlayerInfoModel::AvatarType type, const std::string& key, bool save, const Target& target,
                  float scale, float orthoSize, bool background);
    void MakeTargets();

    std::vector<Shot> shots_;
    bool running_ = false;
};
