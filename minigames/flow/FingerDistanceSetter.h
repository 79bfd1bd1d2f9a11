#pragma once
// Keeps an offset drawn for a screen ReferenceHeightIninches high at the same physical size on the running
// screen (the distance of a marker above the finger), never below MinimalDistance. A screen of unknown size
// keeps the drawn offset.
#include "core/scripts/SceneBehaviourEx.h"

class FingerDistanceSetter : public SceneBehaviourEx {
public:
    float ReferenceHeightIninches = 2.f;
    float MinimalDistance = 0.f;

    float GetHeight() const { return calcedHeight; }
    // The offset for a screen `screenHeightInches` high (0: unknown) from the drawn `localY`.
    float Distance(float screenHeightInches, float localY) const;

    static void Describe(engine::Schema<FingerDistanceSetter>& s);

protected:
    void OnCreate() override;

private:
    float calcedHeight = 0.f;
};
