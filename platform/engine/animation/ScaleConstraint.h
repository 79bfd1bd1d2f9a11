#pragma once
// Keeps an object's local scale tied to a source object's (times an offset) while the constraint is on, so
// that one animated object can swell a row of others. Turned off, it leaves the scale where it is.
#include <string>

#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/serial/MathTypes.h"
#include "platform/serial/Serial.h"

namespace engine {

class ScaleConstraint : public Behaviour {
public:
    // The source as a path from this object: ".." steps up to the parent, other names go down from there
    // ("../Pulse" is a sibling). Set in code with SetSource.
    std::string source;
    bool constraintActive = false;
    Vector3 scaleOffset{1, 1, 1};  // multiplies the source's scale axis by axis

    void SetSource(Transform* t);
    // The source object's transform; null when the path leads nowhere.
    Transform* Source();
    // Copies the source's scale now; LateUpdate does it every frame while the constraint is on.
    void Apply();

    static void Describe(Schema<ScaleConstraint>& s) {
        s.Field("source", &ScaleConstraint::source)
            .Field("constraintActive", &ScaleConstraint::constraintActive)
            .Field("scaleOffset", &ScaleConstraint::scaleOffset);
    }

protected:
    void LateUpdate() override;

private:
    Ref<Transform> resolved_;
    std::string resolvedFrom_;  // the path resolved_ was found by
};

}  // namespace engine
