/*
 * Multiplies a source object's local scale by an offset and writes it to this object in
 * LateUpdate. The source is cached and looked up again when its path text changes.
 */
#include "platform/engine/animation/ScaleConstraint.h"

#include <string_view>

#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"

namespace engine {

void ScaleConstraint::SetSource(Transform* t) {
    resolved_ = t;
    source.clear();
    resolvedFrom_.clear();
}

Transform* ScaleConstraint::Source() {
    // SetSource empties both strings, so they match and a transform set in code is returned
    // without a path walk.
    if (Transform* t = resolved_.Get(); t && resolvedFrom_ == source) return t;
    if (source.empty()) return resolved_.Get();
    Transform* at = transform();
    std::string_view rest = source;
    while (at && (rest == ".." || rest.starts_with("../"))) {
        at = at->parent();
        rest.remove_prefix(rest.size() > 2 ? 3 : 2);
    }
    if (at && !rest.empty()) at = at->Find(rest);
    resolved_ = at;
    resolvedFrom_ = source;
    return at;
}

void ScaleConstraint::Apply() {
    const Transform* from = Source();
    // An object that followed itself would multiply its own scale again each frame: with an offset
    // of 2, 1 becomes 2, 4, 8.
    if (!from || from == transform()) return;
    const Vector3 s = from->localScale();
    transform()->SetLocalScale({s.x * scaleOffset.x, s.y * scaleOffset.y, s.z * scaleOffset.z});
}

void ScaleConstraint::LateUpdate() {
    if (constraintActive) Apply();
}

}  // namespace engine

QM_COMPONENT(engine::ScaleConstraint, "ScaleConstraint");
