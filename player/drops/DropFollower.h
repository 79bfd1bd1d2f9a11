#pragma once
// Keeps the drop's sprite on the screen point of a world position: the anchor object's position plus an
// offset, seen through the scene camera and placed under the interface camera that draws the sprite. The
// town interface's follow-object widget can take its place; the drop only sets the camera, anchor and
// offset, and removes it when the flight starts.
#include "platform/base/Ref.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Camera.h"

class DropFollower : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::GameObject> attach;
    engine::Vector3 offset;  // world units from the anchor

    // Places the object now.
    void Follow();

protected:
    void LateUpdate() override { Follow(); }
};
