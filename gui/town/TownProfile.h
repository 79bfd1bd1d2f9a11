#pragma once
// The player profile as the town's interface reads it: experience and its level curve, coupons, the name,
// the avatar, and the events of their changes. The player subsystem hands one over (TownInterfaceHooks).
#include <string>

#include "platform/base/Event.h"

class TownProfile {
public:
    virtual ~TownProfile() = default;
    virtual int Experience() const = 0;
    virtual int Level() = 0;
    // The experience at which `level` begins (0 below level 2).
    virtual int XPForLevel(int level) const = 0;
    virtual int Coupons() const = 0;
    virtual std::string PlayerName() const = 0;
    // The profile has an avatar (its number is not 0).
    virtual bool AvatarWasChosen() const = 0;
    // A picture record whose file is missing, or no small picture.
    virtual bool AvatarsShouldBeUpdated() const = 0;

    virtual engine::Event<>& OnExperienceChanged() = 0;
    virtual engine::Event<>& OnLevelChanged() = 0;
    virtual engine::Event<>& OnPlayerNameChanged() = 0;
    virtual engine::Event<>& OnCouponsChanged() = 0;
    virtual engine::Event<>& OnAvatarChanged() = 0;
};
