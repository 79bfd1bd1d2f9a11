#pragma once
// Lists the effect clips a scene wants loaded before it plays them; the audio manager loads them when the
// scene has loaded (AudioManager::Preload).
#include <vector>

#include "content/audio/PlaylistContainer.h"
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Ref.h"
#include "platform/serial/Serial.h"

class SoundsPreloader : public SceneBehaviourEx {
public:
    std::vector<PlaylistContainer::Sound> soundsToPreload;
    // The preloader of the loaded scene, or null.
    static SoundsPreloader* Instance() { return instance_.Get(); }
    static void Describe(engine::Schema<SoundsPreloader>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    static inline engine::Ref<SoundsPreloader> instance_;
};
