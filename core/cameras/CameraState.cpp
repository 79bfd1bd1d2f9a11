/*
 * Copies a zoomer's position and zoom into a serialised record and hands them back. RestoreState
 * applies the values unchecked, so IsUsable is the caller's test.
 */
#include "core/cameras/CameraState.h"

#include <cmath>

bool CameraState::IsUsable() const {
    // Infinity is above 0 too, so the zoom needs the finite test as well.
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(currentZoom) && currentZoom > 0;
}

void CameraState::SaveState(const ICameraStateOwner& zoomer) {
    position = SerializedVector2::FromVector2(zoomer.StatePosition());
    currentZoom = zoomer.StateZoom();
}

void CameraState::RestoreState(ICameraStateOwner& zoomer) const { zoomer.ApplyState(Position(), currentZoom); }

QM_SERIALIZABLE(CameraState, "CameraState, Quillmere");

void CameraState::Describe(engine::Schema<CameraState>& s) {
    s.Field("position", &CameraState::position).Field("currentZoom", &CameraState::currentZoom);
}
