#pragma once
// The profile values that analytics events carry, read without creating a profile: zeros while none exists.
struct PlayerProfileValues {
    int level = 0;
    int coins = 0;
    int crystals = 0;

    static PlayerProfileValues Read();
};
