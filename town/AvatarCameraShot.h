#pragma once
// Renders the profile's avatar into its two pictures (large and small) in the data folder's "Avatars"
// folder and records them on the profile. The stand-in has no dressed-avatar art to render: it paints a
// round badge in the avatar kind's colour, so every path that needs the pictures has real files to read.
#include <functional>
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"

namespace engine::ui {
struct Texture;
}

class AvatarCameraShot : public SceneBehaviourEx {
public:
    static inline const std::string LargeFileName = "avatar.png";
    static inline const std::string SmallFileName = "avatar_small.png";
    int largeSize = 256;  // pixels
    int smallSize = 64;

    engine::Event<AvatarCameraShot*> OnAvatarMade;

    // A new renderer on its own object "AvatarCameraShot".
    static AvatarCameraShot* InstanceCameraShot();
    // Renders in the next frame, saves both pictures and raises OnAvatarMade; nothing is raised when the
    // pictures cannot be written (logged).
    void MakeAvatars();

    static void Describe(engine::Schema<AvatarCameraShot>& s);

private:
    engine::Routine Render();
};

class AvatarsController {
public:
    // A new texture of the profile's large picture; null without its record or when the file cannot be read.
    static std::shared_ptr<engine::ui::Texture> LoadMainAvatarTexture();
    // The small picture's file as the cloud storage takes it; "" without its record or file (logged).
    static std::string SmallAvatarFile();
    // The storage key of the player's small picture.
    static std::string SmallAvatarKey(const std::string& backendId) { return "Avatars/" + backendId + ".png"; }
};
