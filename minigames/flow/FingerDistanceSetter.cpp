/*
 * Rescales the object's local y once, on creation, by the ratio of the reference height to the
 * screen's height in inches, and stores the result for GetHeight.
 */
#include "FingerDistanceSetter.h"

#include <algorithm>

#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/scenes/Application.h"

QM_COMPONENT(FingerDistanceSetter, "FingerDistanceSetter");

float FingerDistanceSetter::Distance(float screenHeightInches, float localY) const {
    if (screenHeightInches <= 0) return std::max(MinimalDistance, localY);
    // With a reference of 2 inches, a 4 inch screen turns an offset of 100 into 50.
    return std::max(MinimalDistance, ReferenceHeightIninches / screenHeightInches * localY);
}

void FingerDistanceSetter::OnCreate() {
    SceneBehaviourEx::OnCreate();
    float inches = 0;
    if (auto* app = engine::Application::Current()) {
        const auto& d = app->device();
        inches = d.physicalHeightInches;
        // Without a physical height it is worked out from pixels: 1200 at 300 dpi is 4 inches.
        if (inches <= 0 && d.dpi > 0) inches = static_cast<float>(d.screenHeight) / d.dpi;
    }
    auto p = transform()->localPosition();
    calcedHeight = Distance(inches, p.y);
    p.y = calcedHeight;
    transform()->SetLocalPosition(p);
}

void FingerDistanceSetter::Describe(engine::Schema<FingerDistanceSetter>& s) {
    s.Field("ReferenceHeightIninches", &FingerDistanceSetter::ReferenceHeightIninches)
        .Field("MinimalDistance", &FingerDistanceSetter::MinimalDistance);
}
