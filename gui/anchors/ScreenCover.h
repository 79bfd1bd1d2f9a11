#pragma once
// Keeps a backdrop widget covering the whole screen of its interface root at any aspect: it grows from the
// size it was drawn at, keeping that aspect, and the overflow is cut evenly by the screen's edges.
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Math.h"

class ScreenCover : public SceneBehaviourEx {
public:
    // Interface units: the least size of `drawn`'s aspect, never below `drawn`, that covers `screen`.
    static engine::Vector2 CoverSize(engine::Vector2 drawn, engine::Vector2 screen);

    static void Describe(engine::Schema<ScreenCover>&) {}

protected:
    void Start() override;
    void Update() override;

private:
    void Fit();
    engine::Vector2 drawn_;
};
