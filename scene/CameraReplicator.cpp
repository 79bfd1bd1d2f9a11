/*
 * Describes sourceLayer, the layer type whose main camera is followed.
 */
#include "scene/CameraReplicator.h"

void CameraReplicator::Describe(engine::Schema<CameraReplicator>& s) {
    s.Field("sourceLayer", &CameraReplicator::sourceLayer);
}
