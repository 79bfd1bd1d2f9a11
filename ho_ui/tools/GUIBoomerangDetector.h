#pragma once
// The boomerang's detector: it is not dragged, it only gives the border lines the boomerang bounces off while
// an object it flies to is off screen, taken from the scene zoomer's on-screen area.
#include "ho_ui/tools/steering/GUIDetector.h"

class HOBoomerangHint;

class GUIBoomerangDetector : public GUIDetector {
public:
    HOBoomerangHint* hoBoomerangHint = nullptr;  // nothing sets it; kept for the tool's own use

    HOBoomerangHint* BoomerangHint() const { return hoBoomerangHint; }
    // size: half the detector's size, taken as screen pixels; position is not used. The lines are the zoomer's
    // sensitive area (the whole screen without a zoomer) shrunk by size, the bottom one size above the screen's
    // bottom edge.
    void SetUpMoveAreas(engine::Vector2 size, engine::Vector3 position) override;
    bool Init() override { return GUIDetector::Init(); }

    static void Describe(engine::Schema<GUIBoomerangDetector>& s) { s.Base<GUIDetector>(); }
};
