#pragma once
// Moves its object sideways for the screen's orientation, a frame after every orientation change: in
// portrait its x scales with the screen's ratio against the reference layout, in landscape it follows the
// view's half width.
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Math.h"
#include "platform/serial/MathTypes.h"

class ScreenOrientationAnchor : public SceneBehaviourEx {
public:
    float landscapeUIXOffset = 0;
    engine::Vector3 originalPosition;  // the local position at creation

    void UpdateAnchor();

    static void Describe(engine::Schema<ScreenOrientationAnchor>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void OnOrientationChanged();
};

// Shows its object only in the orientations it is meant for.
class ScreenOrientationVisible : public SceneBehaviourEx {
public:
    bool landscapeVisible = true;
    bool portraitVisible = true;
    bool desktopVisible = false;  // not used

    static void Describe(engine::Schema<ScreenOrientationVisible>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void Apply();
};

// The window manager's orientation; without a manager or before it knows one, the screen's own (taller
// than wide: portrait).
bool IsPortraitOrientation();
