#pragma once
// The effects of a hidden-object play, played in the audio manager's "Effects" group. Each play is also
// told to OnPlayed first, so that what a play sounds like can be followed without a sound device.
#include <string>

#include "content/audio/SoundObjectReference.h"
#include "platform/base/Event.h"

class HOSounds {
public:
    static inline engine::Event<const std::string&> OnPlayed;
    static void Play(const std::string& name);
    // The same, handing back the voice (empty without a sound device or clip).
    static SoundObjectReference PlayTracked(const std::string& name);
    // The same, fading in over `fadeSeconds`.
    static SoundObjectReference PlayTracked(const std::string& name, float fadeSeconds);
};
