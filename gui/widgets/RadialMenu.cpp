#include "RadialMenu.h"

#include <algorithm>
#include <cmath>

#include "core/text/Extensions.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Time.h"

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;

float Lerp01(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }
}  // namespace

void RadialMenu::Describe(engine::Schema<RadialMenu>& s) {
    s.Field("radius", &RadialMenu::radius)
        .Field("startAngle", &RadialMenu::startAngle)
        .Field("openAngle", &RadialMenu::openAngle)
        .Field("rotateButtons", &RadialMenu::rotateButtons)
        .Field("animateOpacity", &RadialMenu::animateOpacity)
        .Field("animateOpenAngle", &RadialMenu::animateOpenAngle)
        .Field("animateRadius", &RadialMenu::animateRadius)
        .Field("autoToggle", &RadialMenu::autoToggle)
        .Field("closeOnLostFocus", &RadialMenu::closeOnLostFocus)
        .Field("animationLength", &RadialMenu::animationLength);
}

float RadialMenu::clampRotation(float rotation) {
    const float sign = rotation < 0 ? -1.f : 1.f;
    return sign * std::max(0.1f, std::min(360.f, std::fabs(rotation)));
}

void RadialMenu::Start() {
    // A ring starts invisible in a running game (unless it was opened before its first frame).
    if (root && !isOpen && !isAnimating) Extensions::SetAlpha(root.Get(), 0.f, true);
}

void RadialMenu::SetIsOpen(bool value) {
    if (value == isOpen) return;
    if (value)
        Open();
    else
        Close();
}

void RadialMenu::Open() {
    if (isOpen || isAnimating || !enabled()) return;
    gameObject()->SetActive(true);
    StartRoutine(Opening());
}

void RadialMenu::Close() {
    if (!isOpen || isAnimating || !enabled()) return;
    gameObject()->SetActive(true);
    StartRoutine(Closing());
}

void RadialMenu::Toggle() {
    if (isAnimating) return;
    if (isOpen)
        Close();
    else
        Open();
}

void RadialMenu::arrangeButtons() { arrangeButtons(startAngle, radius, openAngle, 1.f); }

void RadialMenu::arrangeButtons(float fromAngle, float ringRadius, float arcAngle, float opacity) {
    float r = clampRotation(fromAngle);
    if (root) Extensions::SetAlpha(root.Get(), opacity, true);
    if (Controls.empty()) return;
    const float n = static_cast<float>(Controls.size());
    const float dir = arcAngle < 0 ? -1.f : 1.f;
    // One button: the first term is unbounded, so the step is a full turn.
    const float spread = Controls.size() > 1 ? std::fabs(clampRotation(arcAngle)) / (n - 1) : 360.f;
    const float step = std::min(spread, 360.f / n);
    for (auto& button : Controls) {
        if (button) {
            engine::Transform* t = button->transform();
            const engine::Vector3 p = t->localPosition();
            t->SetLocalPosition({ringRadius * std::sin(r * kDegToRad), ringRadius * std::cos(r * kDegToRad), p.z});
            // Clockwise on screen is a negative turn about the viewing axis.
            t->SetLocalRotation(rotateButtons ? engine::Quaternion::Euler(0, 0, -r) : engine::Quaternion::Identity());
        }
        r += dir * step;
    }
}

engine::Routine RadialMenu::Opening() {
    BeforeMenuOpened.Raise(this);
    isAnimating = true;
    if (animateOpacity || animateOpenAngle || animateRadius) {
        const float d = std::max(0.1f, animationLength);
        const float end = engine::Time::time() + d;
        while (engine::Time::time() < end) {
            const float t = 1.f - (end - engine::Time::time()) / d;
            arrangeButtons(startAngle, Lerp01(animateRadius ? 0.f : radius, radius, t),
                           Lerp01(animateOpenAngle ? 0.f : openAngle, openAngle, t),
                           Lerp01(animateOpacity ? 0.f : 1.f, 1.f, t));
            co_await engine::NextFrame{};
        }
    }
    arrangeButtons();
    isAnimating = false;
    isOpen = true;
    MenuOpened.Raise(this);
}

engine::Routine RadialMenu::Closing() {
    isAnimating = true;
    if (animateOpacity || animateOpenAngle || animateRadius) {
        const float d = std::max(0.1f, animationLength);
        const float end = engine::Time::time() + d;
        while (engine::Time::time() < end) {
            const float t = 1.f - (end - engine::Time::time()) / d;
            arrangeButtons(startAngle, Lerp01(radius, animateRadius ? 0.f : radius, t),
                           Lerp01(openAngle, animateOpenAngle ? 0.f : openAngle, t),
                           Lerp01(1.f, animateOpacity ? 0.f : 1.f, t));
            co_await engine::NextFrame{};
        }
    }
    // No final arrangement: the buttons stay where the last frame put them; hiding is the listener's.
    isAnimating = false;
    isOpen = false;
    MenuClosed.Raise(this);
}

void RadialMenuArrow::Describe(engine::Schema<RadialMenuArrow>& s) {
    s.Field("MountDistance", &RadialMenuArrow::MountDistance);
}

void RadialMenuArrow::LateUpdate() {
    if (!CenterTransform || !MountTransform) return;
    const engine::Vector3 c = CenterTransform->position();
    const engine::Vector3 m = MountTransform->position();
    float dx = m.x - c.x, dy = m.y - c.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len > 0) {
        dx /= len;
        dy /= len;
    }
    const float a = std::atan2(dy, dx);
    transform()->SetPosition({m.x + dx * MountDistance, m.y + dy * MountDistance, m.z + 0.01f});
    transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, a * 57.29578f));
}

QM_COMPONENT(RadialMenu, "RadialMenu");
QM_COMPONENT(RadialMenuArrow, "RadialMenuArrow");
