/*
 * Turns the device's screen size into a virtual height, from which width and pixel ratio follow.
 * Awake and OnDestroy keep a shared registry that list() prunes and hands out as plain pointers.
 * Sizes are worked out on each call rather than stored, so a screen change needs no refresh here
 * beyond UpdateScale re-anchoring the rectangles below.
 */
#include "platform/ui/panels/UIRoot.h"
#include "platform/base/NoDestructor.h"

#include <algorithm>

#include "platform/ui/layout/UIRect.h"
#include "platform/engine/scenes/Application.h"

namespace engine::ui {
namespace {
std::vector<Ref<UIRoot>>& Roots() {
    static NoDestructor<std::vector<Ref<UIRoot>>> roots;
    return *roots;
}
}  // namespace

QM_COMPONENT(UIRoot, "UIRoot");

// The returned vector is one shared object, rewritten only when the live roots differ from it in
// number, order or identity. Dead references are erased first so that the comparison sees live
// roots alone.
const std::vector<UIRoot*>& UIRoot::list() {
    static NoDestructor<std::vector<UIRoot*>> kept;
    auto& roots = Roots();
    std::erase_if(roots, [](const Ref<UIRoot>& r) { return !r; });
    const bool same = kept->size() == roots.size() && std::equal(roots.begin(), roots.end(), kept->begin(),
                                                                 [](auto& r, UIRoot* k) { return r.Get() == k; });
    if (!same) {
        kept->clear();
        for (auto& r : roots) kept->push_back(r.Get());
    }
    return *kept;
}

void UIRoot::Awake() { Roots().push_back(this); }

void UIRoot::OnDestroy() {
    std::erase_if(Roots(), [this](const Ref<UIRoot>& r) { return !r || r.Get() == this; });
}

void UIRoot::Start() { UpdateScale(false); }

Vector2 UIRoot::screenSize() {
    if (auto* app = Application::Current()) {
        const auto& d = app->device();
        // At least 1 in each direction, because the aspect and pixel ratios divide by these
        // values.
        return {static_cast<float>(std::max(1, d.screenWidth)), static_cast<float>(std::max(1, d.screenHeight))};
    }
    return {1920, 1080};
}

UIRoot::Scaling UIRoot::activeScaling() const {
    if (scalingStyle != Scaling::ConstrainedOnMobiles) return scalingStyle;
    auto* app = Application::Current();
    // With no application running the platform counts as Android, so ConstrainedOnMobiles resolves
    // to Constrained.
    const auto platform = app ? app->device().platform : RuntimePlatform::Android;
    const bool mobile = platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer;
    return mobile ? Scaling::Constrained : Scaling::Flexible;
}

int UIRoot::activeHeight() const {
    const Vector2 screen = screenSize();
    if (activeScaling() == Scaling::Flexible) {
        int h = static_cast<int>(screen.y);
        // std::clamp needs its lower limit first, so min and max sort limits entered the wrong way
        // round. With 320 and 1536, a 1080 screen keeps 1080 and a 2160 one gets 1536.
        return std::clamp(h, std::min(minimumHeight, maximumHeight), std::max(minimumHeight, maximumHeight));
    }
    const float aspect = screen.x / screen.y;
    const float manualAspect =
        manualHeight > 0 ? static_cast<float>(manualWidth) / static_cast<float>(manualHeight) : aspect;
    // The height at which manualWidth exactly spans the screen: 1280 on a 1024x768 screen gives
    // 1280 / 1.333 = 960.
    const int byWidth = std::max(1, mathf::RoundToInt(static_cast<float>(manualWidth) / aspect));
    if (fitWidth && fitHeight) return aspect > manualAspect ? manualHeight : byWidth;  // all of the layout shows
    if (fitWidth) return byWidth;
    if (fitHeight) return manualHeight;
    return aspect > manualAspect ? byWidth : manualHeight;  // the layout covers the screen
}

float UIRoot::activeWidth() const {
    const Vector2 screen = screenSize();
    return static_cast<float>(activeHeight()) * screen.x / screen.y;
}

float UIRoot::pixelSizeAdjustment() const { return static_cast<float>(activeHeight()) / screenSize().y; }

float UIRoot::GetPixelSizeAdjustment(const GameObject* go) {
    const UIRoot* r = go ? go->GetComponentInParent<UIRoot>() : nullptr;
    return r ? r->pixelSizeAdjustment() : 1.f;
}

void UIRoot::UpdateScale(bool updateAnchors) {
    if (!updateAnchors || !gameObject()) return;
    for (UIRect* r : gameObject()->GetComponentsInChildren<UIRect>(true)) r->ResetAndUpdateAnchors();
}

}  // namespace engine::ui
