#pragma once
// Fits a mini-game's backdrop to the screen: the backdrop was drawn for ContentSize; on a wider or narrower
// screen every sliced and tiled sprite below this object is made wider or narrower by the ratio of the two
// aspect ratios, so that its edges meet the screen's. Heights and plain sprites stay as drawn.
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Math.h"

class MiniGameBackground : public SceneBehaviourEx {
public:
    engine::Vector2 ContentSize{1024.f, 768.f};  // pixels the backdrop was drawn for

    // (screen width / height) / (ContentSize width / height); 1 for an empty size.
    float WidthFactor() const;

    static void Describe(engine::Schema<MiniGameBackground>& s);

protected:
    void Start() override;
};
