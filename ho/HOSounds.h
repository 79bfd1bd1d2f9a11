#pragma once
// The effects of a hidden-object play, played in the audio manager's "Effects" group. Each play is also
// told to OnPlayed first, so that what a play sounds like can be followed without a sound device.
#include <string>

#include "platform/base/Event.h"

class HOSounds {
public:
    static inline engine::Event<const std::string&> OnPlayed;
    static void Play(const std::string& name);
};
