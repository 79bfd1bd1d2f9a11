/*
 * Adds two things to the base window: showing through the priority queue and switching the map
 * layer off behind the window. The map goes off when OnWindowWasShown is raised and comes back as
 * soon as a close begins, or at destruction if there was no close. With turnOffMap set, the
 * animations fade the backdrop and body separately and scale just the body.
 */
#include "gui/windows/QMViewController.h"

#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "gui/windows/DisableWithoutAnimations.h"
#include "gui/windows/WindowsQueue.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/widgets/UIWidget.h"

engine::ui::UIWidget* QMViewController::Back() const { return back.Get(this); }
engine::ui::UIWidget* QMViewController::MainWindow() const { return mainWindow.Get(this); }

DisableWithoutAnimations* QMViewController::MapSwitch() {
    engine::GameObject* layer = SceneLayerObject();
    return layer ? layer->GetComponent<DisableWithoutAnimations>() : nullptr;
}

void QMViewController::Init() {
    ViewController::Init();
    // A kept window can run Init again; closeHooked_ prevents a second click handler on the same
    // button.
    if (auto* button = closeButton.Get(this); button && !closeHooked_) {
        closeHooked_ = true;
        engine::ui::UIEventListener::Get(button)->onClick.Add(
            [self = engine::Ref<QMViewController>(this)](engine::GameObject*) {
                if (auto* w = self.Get()) w->Close();
            });
    }
    if (turnOffMap && SceneLayerObject()) {
        // Removing first keeps a repeated Init down to one subscription.
        OnWindowWasShown.Remove(this, &QMViewController::OnShownHideMap);
        OnWindowWasShown.Add(this, &QMViewController::OnShownHideMap);
    }
}

void QMViewController::OnShownHideMap(ViewController*) {
    if (mapHidden_) return;
    if (auto* sw = MapSwitch()) {
        sw->Hide();
        // Set only when a switch was found, so a scene without one leaves nothing to undo.
        mapHidden_ = true;
    }
}

// Only a window that switched the map off switches it back on, so the switch's count stays balanced.
void QMViewController::ShowMapAgain() {
    if (!mapHidden_) return;
    mapHidden_ = false;
    if (auto* sw = MapSwitch()) sw->Show();
}

void QMViewController::Show() {
    if (CurrentGameState::IsExist())
        WindowsQueue::Instance()->Show(this);
    else
        ViewController::Show();
}

// Bypasses the Show override, which would lead back into the queue.
void QMViewController::ShowImpl() { ViewController::Show(); }

void QMViewController::ShowAnimation() {
    if (!turnOffMap) {
        ViewController::ShowAnimation();
        return;
    }
    AnimateAlpha(Back(), 0.01f, 1.f, nullptr);
    AnimateAlpha(MainWindow(), 0.01f, 1.f, nullptr);
    engine::Ref<ViewController> self(this);
    // The scale tween's completion is what normally calls OnShown; with no body to scale, the
    // state has to be advanced here.
    auto* body = MainWindow();
    if (!body) {
        OnShown();
        return;
    }
    AnimateScaleShow(body->gameObject(), [self] {
        if (auto* w = self.Get()) w->OnShown();
    });
}

void QMViewController::HideAnimation() {
    if (!turnOffMap) {
        ViewController::HideAnimation();
        return;
    }
    AnimateAlpha(Back(), 1.f, 0.01f, nullptr);
    AnimateAlpha(MainWindow(), 1.f, 0.01f, nullptr);
    engine::Ref<ViewController> self(this);
    auto* body = MainWindow();
    if (!body) {
        OnHidden();
        return;
    }
    AnimateScaleHide(body->gameObject(), [self] {
        if (auto* w = self.Get()) w->OnHidden();
    });
}

void QMViewController::CloseSingle() {
    // An unanimated close can destroy this window inside the base call, so members are touched
    // afterwards only through a live reference.
    engine::Ref<ViewController> self(this);
    ViewController::CloseSingle();
    if (self && turnOffMap) ShowMapAgain();
}

void QMViewController::OnDestroyed() {
    // Does nothing if CloseSingle has already given the map back.
    ShowMapAgain();
    ViewController::OnDestroyed();
}

QM_COMPONENT(QMViewController, "QMViewController");

void QMViewController::Describe(engine::Schema<QMViewController>& s) {
    s.Base<ViewController>()
        .Field("back", &QMViewController::back)
        .Field("mainWindow", &QMViewController::mainWindow)
        .Field("turnOffMap", &QMViewController::turnOffMap)
        .Field("closeButton", &QMViewController::closeButton);
}
