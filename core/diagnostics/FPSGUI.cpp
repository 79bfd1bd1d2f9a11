/*
 * Averages the frame rate over updateInterval and writes it to a text mesh placed by the camera's
 * screen origin.
 */
#include "FPSGUI.h"

#include <cstdio>

#include "platform/atlas/TextMesh.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/scenes/Time.h"

void FPSGUI::OnCreate() {
    SceneBehaviourEx::OnCreate();
    engine::GameObject::Destroy(gameObject());
}

void FPSGUI::Update() {
    const float dt = engine::Time::deltaTime();
    timeleft -= dt;
    // Adds this frame's own rate: 0.02 s at time scale 1 adds 50. A zero step adds nothing but
    // still counts as a frame.
    if (dt > 0) accum += engine::Time::timeScale() / dt;
    ++frames;
    // timeleft starts at 0, so the first call already publishes a value.
    if (timeleft > 0) return;
    fps = frames > 0 ? accum / static_cast<float>(frames) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f FPS", fps);
    format = buf;
    accum = 0;
    frames = 0;
    timeleft = updateInterval;
    auto* mesh = text.Get();
    if (!mesh) return;
    mesh->text = format;
    if (auto* cam = curCamera.Get()) {
        const engine::Vector3 corner = cam->ScreenToWorldPoint({0, 0, 0});
        // Read for its z alone, which the label keeps.
        const engine::Vector3 p = mesh->transform()->localPosition();
        mesh->transform()->SetLocalPosition({corner.x, corner.y, p.z});
    }
}

QM_COMPONENT(FPSGUI, "FPSGUI");
