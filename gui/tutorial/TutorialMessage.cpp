/*
 * Shows one localised text in a window that fades in and out, and keeps track of the current
 * message by reference and template name. The starter hands over the text id, Init turns it into
 * the label's text, and a one-time size handler then lifts the label if it would sit too low. Both
 * animations go through one fade helper that reports back to the window base when it ends.
 */
#include "TutorialMessage.h"

#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "gui/tutorial/TutorialArrow.h"
#include "gui/widgets/Tweeners.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/ui/panels/UIPanel.h"

QM_COMPONENT(TutorialMessageWindow, "TutorialMessageWindow");

// The id has to arrive before Init runs, since Init is where the label's text is set from it.
void TutorialMessageStarter::SetupModels(ViewController* window) {
    auto* message = dynamic_cast<TutorialMessageWindow*>(window);
    if (!message) {
        engine::Debug::LogError("Tutorial message " + windowName_ + ": the window is not a TutorialMessageWindow");
        engine::Debug::LogError("You choose not right window. Please, take a Tutorial window!");
        return;
    }
    message->SetStringID(stringID_);
}

void TutorialMessageWindow::Init() {
    QMViewController::Init();
    // Without a localization manager the label shows the raw id.
    if (auto* label = Message.Get(this))
        label->SetText(LocalizationManager::Current() ? LocalizationManager::GetLocalizedString(stringID, true)
                                                      : stringID);
    // A message comes and goes quietly, at twice the usual pace.
    OpenSoundGroup.clear();
    OpenSound.clear();
    CloseSoundGroup.clear();
    CloseSound.clear();
    if (!halved_) ShowTime /= 2;  // a kept window is set up again: halve the template's value once
    halved_ = true;
    // Removing before adding keeps a single subscription when Init runs again on a window whose
    // size event has not fired yet.
    OnActualSizeInit.Remove(this, &TutorialMessageWindow::OnSizeInit);
    OnActualSizeInit.Add(this, &TutorialMessageWindow::OnSizeInit);
}

// With y = -300 and height 100 the edge is at -428, so y becomes 100 - 347 = -247, and -247 - 100
// - 28 is exactly -375.
float TutorialMessageWindow::MoveFromBottom(float y, float height) { return y - height - 28 < -375 ? height - 347 : y; }

// Unsubscribes first, so the label is adjusted once for each Init.
void TutorialMessageWindow::OnSizeInit(ViewController*) {
    OnActualSizeInit.Remove(this, &TutorialMessageWindow::OnSizeInit);
    if (auto* label = Message.Get(this)) {
        auto p = label->transform()->localPosition();
        p.y = MoveFromBottom(p.y, static_cast<float>(label->height()));
        label->transform()->SetLocalPosition(p);
    }
    // Anchors are refreshed after the label's move so that they take its new place into account.
    ResetAndUpdateAnchors();
}

void TutorialMessageWindow::OnBackButton() { TutorialArrow::OpenQuitWindowKeepingInputLock(); }

void TutorialMessageWindow::ShowAnimation() {
    Fade(0.1f, 1.f, [](ViewController* w) { w->OnShown(); });
}

void TutorialMessageWindow::HideAnimation() {
    Fade(1.f, 0.1f, [](ViewController* w) { w->OnHidden(); });
}

// A missing panel completes at once, so showing or closing still reaches its end. Otherwise the
// weak reference skips `done` if the window is destroyed during the fade.
void TutorialMessageWindow::Fade(float from, float to, void (*done)(ViewController*)) {
    engine::Ref<ViewController> self(this);
    auto* panel = CachedPanel();
    if (!panel) {
        done(this);
        return;
    }
    Tweeners::TweenUIPanelAlpha(panel, from, to, ShowTime)
        .setIgnoreTimeScale(ignoreTimeScale)
        .setOnComplete([self, done] {
            if (auto* w = self.Get()) done(w);
        });
}

TutorialMessageWindow* TutorialMessage::ShowWindow(const std::string& windowName, const std::string& messageID) {
    // A kept window also keeps its old text, even when `messageID` differs. One that is inactive
    // in the hierarchy does not count as open.
    if (auto* open = current_.Get(); open && currentName_ == windowName &&
                                     open->State() != ViewController::WindowState::Hiding &&
                                     open->gameObject()->activeInHierarchy())
        return open;
    auto* wm = InstancesManager::WindowsManager();
    auto ref = wm ? wm->CreateWindow(std::make_shared<TutorialMessageStarter>(windowName, messageID)) : nullptr;
    auto* window = ref ? dynamic_cast<TutorialMessageWindow*>(ref->View()) : nullptr;
    if (!window) {
        engine::Debug::LogError("GUI/Tutorial/Messages/" + windowName + " could not be opened: the message is skipped");
        return nullptr;
    }
    // Recorded only after a successful opening, so a failed request leaves the earlier message as
    // the current one.
    current_ = window;
    currentName_ = windowName;
    window->Show();
    return window;
}

// The message is forgotten at once, while its closing may still be running, so the next ShowWindow
// opens a new window.
void TutorialMessage::HideWindow() {
    if (auto* open = current_.Get()) open->Close();
    current_.Reset();
    currentName_.clear();
}

void TutorialMessageWindow::Describe(engine::Schema<TutorialMessageWindow>& s) {
    s.Base<QMViewController>().Field("Message", &TutorialMessageWindow::Message);
}
