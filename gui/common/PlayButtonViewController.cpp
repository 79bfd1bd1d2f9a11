/*
 * Connects the start screen's buttons to handlers that raise events for play and sign-in, open the
 * options window, or ask before quitting. Init hooks the clicks once and subscribes to the
 * backend's player-id event; a change of id runs Refresh, which hides the sign-in buttons and
 * closes up the grid. OnDestroyed drops that subscription. Scene references may be unset, so each
 * is checked for null before use.
 */
#include "gui/common/PlayButtonViewController.h"

#include <memory>

#include "core/startup/InstancesManager.h"
#include "core/text/Extensions.h"
#include "gui/common/MessageBox.h"
#include "gui/options/OptionsViewController.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/ui/input/UIEventListener.h"

void PlayButtonViewController::Hook(engine::GameObject* button,
                                    void (PlayButtonViewController::*handler)(engine::GameObject*)) {
    // A button missing from the scene is skipped, so a layout may leave one out.
    if (button) engine::ui::UIEventListener::Get(button)->onClick.Add(this, handler);
}

void PlayButtonViewController::Unhook(engine::GameObject* button,
                                      void (PlayButtonViewController::*handler)(engine::GameObject*)) {
    if (!button) return;
    if (auto* l = button->GetComponent<engine::ui::UIEventListener>()) l->onClick.Remove(this, handler);
}

void PlayButtonViewController::Init() {
    ViewController::Init();
    // Init may run again on the same window; without the flag each further run would add the
    // handlers again and one click could act twice.
    if (!hooked_) {
        hooked_ = true;
        Hook(playButton.Get(this), &PlayButtonViewController::PlayClicked);
        Hook(facebookButton.Get(this), &PlayButtonViewController::FacebookClicked);
        Hook(appleButton.Get(this), &PlayButtonViewController::AppleClicked);
        Hook(optionsButton.Get(this), &PlayButtonViewController::OptionsClicked);
    }
    Refresh();
    // Removing before adding keeps a single subscription however often Init runs.
    BackendIdChanged().Remove(this, &PlayButtonViewController::OnPlayFabIDChanged);
    BackendIdChanged().Add(this, &PlayButtonViewController::OnPlayFabIDChanged);
}

void PlayButtonViewController::Refresh() {
    if (auto* fb = facebookButton.Get(this)) fb->SetActive(false);
    if (auto* apple = appleButton.Get(this)) apple->SetActive(false);
    if (auto* g = grid.Get(this)) g->Reposition();
}

// The new id itself is not used; its arrival is just the signal to lay the buttons out again.
void PlayButtonViewController::OnPlayFabIDChanged(std::string) { Refresh(); }

void PlayButtonViewController::Show() {
    ViewController::Show();
    BringToBack();
}

void PlayButtonViewController::HideButton(engine::GameObject* button) {
    if (button) button->SetActive(false);
    // Runs even for a null button. The grid has to be laid out after the button is switched off,
    // so that no gap stays in its place.
    if (auto* g = grid.Get(this)) g->Reposition();
}

void PlayButtonViewController::OnPlayButtonClicked() {
    if (!OnPlayButtonClick.Empty()) OnPlayButtonClick.Raise();
}

void PlayButtonViewController::OnFacebookButtonClicked() {
    // Without internet the event is not raised and the button stays visible, so the player can try
    // again.
    if (!Extensions::CheckInternet()) {
        if (!MessageBox::ShowMessageBox(this, NoInternetTextId))
            engine::Debug::LogError("The no-internet window could not be opened");
        return;
    }
    // Listeners run before the button is hidden; it is hidden even when nobody listens.
    if (!OnFacebookButtonClick.Empty()) OnFacebookButtonClick.Raise();
    HideButton(facebookButton.Get(this));
}

void PlayButtonViewController::OnAppleButtonClicked() {
    if (!OnAppleButtonClick.Empty()) OnAppleButtonClick.Raise();
    HideButton(appleButton.Get(this));
}

void PlayButtonViewController::OnOptionsClicked() {
    auto* wm = InstancesManager::WindowsManager();
    // The window manager, the created window and its view can each be null; any of these ends in
    // the warning below.
    auto ref = wm ? wm->CreateWindow(std::make_shared<OptionsWindowStarter>()) : nullptr;
    if (ref && ref->View())
        ref->View()->Show();
    else
        engine::Debug::LogWarning("The options window is not available in this build");
}

void PlayButtonViewController::OnBackButton() {
    // The quit question stands in for the payment channel's exit dialog, which this build does not have.
    auto* box = MessageBox::ShowMessageBox(
        this, QuitQuestionTextId, [](MessageBoxViewController::MessageBoxBag&) { InstancesManager::Quit(); },
        "ID_Text_QuitGame_Yes",
        [](MessageBoxViewController::MessageBoxBag& bag) {
            // The box does not close itself on a click, so the "no" action must do it. The bag
            // carries the reference to the box, and Get gives null if the box is already gone.
            if (auto* b = bag.MessageBox.Get()) b->Close();
        },
        "ID_Text_QuitGame_No", true);
    if (!box) engine::Debug::LogError("The quit window could not be opened");
}

void PlayButtonViewController::OnDestroyed() {
    ViewController::OnDestroyed();
    // The event does not belong to this window, so the subscription must be taken back before the
    // window goes away.
    BackendIdChanged().Remove(this, &PlayButtonViewController::OnPlayFabIDChanged);
}

QM_COMPONENT(PlayButtonViewController, "PlayButtonViewController");

void PlayButtonViewController::Describe(engine::Schema<PlayButtonViewController>& s) {
    s.Base<ViewController>()
        .Field("facebookButton", &PlayButtonViewController::facebookButton)
        .Field("appleButton", &PlayButtonViewController::appleButton)
        .Field("grid", &PlayButtonViewController::grid)
        .Field("playButton", &PlayButtonViewController::playButton)
        .Field("optionsButton", &PlayButtonViewController::optionsButton);
}
