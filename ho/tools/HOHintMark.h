#pragma once
// What a tool whose own board effect is still to come shows at once: a glowing ring over the object it hints
// (the first listed object still to find), on that object's side of the picture, until the tool ends.
#include <string>

#include "platform/base/Ref.h"

namespace engine {
class GameObject;
}

class HOHintMark {
public:
    static constexpr const char* Collection = "HOEffects";  // its sprite "mark"
    static constexpr float Depth = -7.5f;                   // world z: nearer than the picture and the night's dark

    HOHintMark() = default;
    ~HOHintMark() { Hide(); }
    HOHintMark(const HOHintMark&) = delete;
    HOHintMark& operator=(const HOHintMark&) = delete;

    // Rings the hinted object of the running play; false (and nothing shown) when there is none to find.
    bool Show();
    void Hide();
    engine::GameObject* Mark() const { return mark_.Get(); }
    // The name of the visual object ringed; empty when none is.
    const std::string& Target() const { return target_; }

private:
    engine::Ref<engine::GameObject> mark_;
    std::string target_;
};
