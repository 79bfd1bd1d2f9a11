#pragma once
// Renders the profile's avatar into its two pictures (large and small) in the data folder's "Avatars"
// folder and records them on the profile. The stand-in has no dressed-avatar art to render: it paints a
// round badge in the avatar kind's colour, so every path that needs the pictures has real files to read.
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"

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
