#pragma once
// A weak handle to a pooled voice: the slot and the voice's use count when the handle was made. Once the
// voice is freed the handle reads as empty, wherever it was copied to.
#include <cstdint>

class SoundObject;

class SoundObjectReference {
public:
    SoundObjectReference() = default;
    explicit SoundObjectReference(SoundObject* voice);
    static SoundObjectReference Empty() { return {}; }

    bool IsAlive() const;
    // The voice, or null when the handle is empty.
    SoundObject* Reference() const;
    // The slot in the pool, -1 when empty.
    int referenceID() const { return IsAlive() ? referenceID_ : -1; }
    explicit operator bool() const { return IsAlive(); }

private:
    int referenceID_ = -1;
    std::uint32_t use_ = 0;
};
