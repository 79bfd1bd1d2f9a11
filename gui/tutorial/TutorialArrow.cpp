#include "TutorialArrow.h"

#include <algorithm>

#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/engine/physics/Collider.h"
#include "platform/ui/input/UICamera.h"
#include "platform/ui/widgets/UIWidget.h"

QM_COMPONENT(TutorialArrowWindow, "TutorialArrowWindow");

void TutorialArrowWindow::Init() {
    QMViewController::Init();
    open_ = this;
}

float TutorialArrow::Rotation(TypeOfDirection d) {
    switch (d) {
        case TypeOfDirection::ToLeft:
            return 180.f;
        case TypeOfDirection::ToBottom:
            return -90.f;
        case TypeOfDirection::ToTop:
            return 90.f;
        default:
            return 0.f;
    }
}

engine::Vector2 TutorialArrow::Offset(TypeOfDirection d, int arrowWidth, engine::Vector2 halfSize) {
    const float h = static_cast<float>(arrowWidth / 2);
    switch (d) {
        case TypeOfDirection::ToLeft:
            return {halfSize.x + h, 0};
        case TypeOfDirection::ToRight:
            return {-(h + halfSize.x), 0};
        case TypeOfDirection::ToBottom:
            return {0, halfSize.y + h};
        case TypeOfDirection::ToTop:
            return {0, -(h + halfSize.y)};
        default:
            return {0, 0};
    }
}

void TutorialArrowWindow::PlaceArrow() {
    auto* arrow = transform()->Find("Arrow");
    auto* target = Target.Get();
    if (!arrow) return;
    const auto d = Arrow.direction;
    arrow->gameObject()->SetActive(d != Direction::Invisible);
    if (!target || d == Direction::Invisible) return;
    engine::Vector2 half{0, 0};
    if (auto* box = target->GetComponent<engine::BoxCollider>())
        half = {box->size().x / 2, box->size().y / 2};
    else if (auto* widget = target->GetComponent<engine::ui::UIWidget>())
        half = {widget->width() / 2.f, widget->height() / 2.f};
    auto* picture = arrow->gameObject()->GetComponent<engine::ui::UIWidget>();
    const auto offset = TutorialArrow::Offset(d, picture ? picture->width() : 0, half);
    auto at = transform()->InverseTransformPoint(target->transform()->position());
    arrow->SetLocalPosition({at.x + offset.x, at.y + offset.y, 0});
    arrow->SetLocalEulerAngles({0, 0, TutorialArrow::Rotation(d)});
}

void TutorialArrowWindow::OnDestroyed() {
    if (open_.Get() == this) open_.Reset();
    std::erase_if(windows_, [this](const auto& w) { return !w || w.Get() == this; });
    QMViewController::OnDestroyed();
}

namespace {
TutorialArrowWindow* WindowOf(std::vector<engine::Ref<TutorialArrowWindow>>& windows, engine::GameObject* target) {
    std::erase_if(windows, [](const auto& w) { return !w; });
    const auto it = std::find_if(windows.begin(), windows.end(), [&](const auto& w) {
        return w->Target.Get() == target && w->State() != ViewController::WindowState::Hiding;
    });
    return it == windows.end() ? nullptr : it->Get();
}
}  // namespace

TutorialArrowWindow* TutorialArrow::ShowObject(engine::GameObject* target, TypeOfDirection direction, bool nonBlocking,
                                               bool useDarkHole, float holeSizeCoeff, float tweenTime,
                                               float tweenDistanceInPix) {
    if (!target) return nullptr;
    // A second ask for a target already pointed at keeps the first window and its settings.
    if (auto* open = WindowOf(TutorialArrowWindow::windows_, target)) return open;
    auto* wm = InstancesManager::WindowsManager();
    auto ref = wm ? wm->CreateWindow(std::make_shared<SimpleWindowStarter>("Tutorial", "ArrowWindow")) : nullptr;
    auto* window = ref ? dynamic_cast<TutorialArrowWindow*>(ref->View()) : nullptr;
    if (!window) {
        engine::Debug::LogError("GUI/Tutorial/ArrowWindow could not be opened");
        return nullptr;
    }
    window->Target = target;
    window->Arrow = {direction, nonBlocking, useDarkHole, holeSizeCoeff, tweenTime, tweenDistanceInPix};
    window->InputBlockNeeded = !nonBlocking;
    window->PlaceArrow();
    TutorialArrowWindow::windows_.emplace_back(window);
    TutorialArrowWindow::open_ = window;
    window->Show();
    return window;
}

void TutorialArrow::HideObject(engine::GameObject* target) {
    if (!target) return;
    auto* window = WindowOf(TutorialArrowWindow::windows_, target);
    if (!window) return;
    // Forgotten at once: a window asked for before this one has finished closing is a new one.
    std::erase_if(TutorialArrowWindow::windows_, [window](const auto& w) { return w.Get() == window; });
    window->Close();
}

void TutorialArrow::OpenQuitWindowKeepingInputLock() {
    const bool previous = engine::ui::UICamera::ignoreAllEvents;
    engine::ui::UICamera::ignoreAllEvents = false;
    auto* quit = createQuitGameWindow ? createQuitGameWindow() : nullptr;
    if (!quit) {
        // The payment channel showed its own exit, or nothing opened: nothing will close to put it back.
        engine::ui::UICamera::ignoreAllEvents = previous;
        return;
    }
    quit->OnWindowClosed.Add([previous](ViewController*) { engine::ui::UICamera::ignoreAllEvents = previous; });
}
