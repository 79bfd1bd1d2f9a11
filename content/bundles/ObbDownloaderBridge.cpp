/*
 * Turns text messages, addressed by method name, into typed static events, and holds the view that
 * listens to two of them. A message enters through OnMessage, is parsed by the handler of that
 * name and is raised; a live view then writes the state text or the progress to its widgets. The
 * events are static and outlive both objects, so the bridge clears them and the view unsubscribes
 * on destruction.
 */
#include "content/bundles/ObbDownloaderBridge.h"

#include <charconv>

#include "content/bundles/ObbDownloaderView.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Application.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/services/NativePlugin.h"
#include "core/startup/InputEvents.h"

QM_COMPONENT(ObbDownloaderBridge, "ObbDownloaderBridge");
QM_COMPONENT(ObbDownloaderView, "ObbDownloaderView");

namespace {

// A whole 32-bit number, or 0.
std::int32_t ParseOrZero(const std::string& text) {
    // Stays 0 when nothing can be read, as with an empty text.
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters: "42" gives 42, while "42%", " 42" and a number
    // too large for 32 bits give 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

// ---- the bridge

ObbDownloaderBridge* ObbDownloaderBridge::Ensure() {
    // An object of that name without the component counts as no bridge, and a new object is made.
    if (auto* named = engine::GameObject::Find(engine::services::NativePlugin::ObbDownloaderObject))
        if (auto* bridge = named->GetComponent<ObbDownloaderBridge>()) return bridge;
    // A provisional name: OnCreate replaces it with the one searched for above.
    auto* go = engine::GameObject::Create("ObbDownloaderBridge");
    return go->AddComponent<ObbDownloaderBridge>();
}

void ObbDownloaderBridge::OnCreate() {
    SceneBehaviourEx::OnCreate();
    gameObject()->SetName(engine::services::NativePlugin::ObbDownloaderObject);  // the name the native side sends to
}

void ObbDownloaderBridge::OnDestroyed() {
    // A view that is still alive hears nothing from a later bridge, because it subscribes in its
    // own OnCreate alone.
    OnInitGUI.Clear();
    OnStateChanged.Clear();
    OnIndeterminateStatus.Clear();
    OnDownloadProgress.Clear();
    OnDownloadComplete.Clear();
    OnDownloadFailed.Clear();
    SceneBehaviourEx::OnDestroyed();
}

bool ObbDownloaderBridge::OnMessage(const std::string& method, const std::string& argument) {
    // Names must match exactly, including case; an unknown one returns false and raises nothing.
    if (method == "InitGUI") InitGUI(argument);
    else if (method == "StateChanged") StateChanged(argument);
    else if (method == "IndeterminateStatus") IndeterminateStatus(argument);
    else if (method == "DownloadProgress") DownloadProgress(argument);
    else if (method == "DownloadComplete") DownloadComplete(argument);
    else if (method == "DownloadFailed") DownloadFailed(argument);
    else return false;
    return true;
}

void ObbDownloaderBridge::InitGUI(const std::string& state) {
    engine::Debug::Log("InitGUI: " + state);
    // The text "1" means true; "0", "true" and unreadable text all mean false.
    OnInitGUI.Raise(ParseOrZero(state) == 1);
}

void ObbDownloaderBridge::StateChanged(const std::string& state) {
    engine::Debug::Log("StateChanged: " + state);
    OnStateChanged.Raise(state);
}

void ObbDownloaderBridge::IndeterminateStatus(const std::string& status) {
    engine::Debug::Log("IndeterminateStatus: " + status);
    OnIndeterminateStatus.Raise(ParseOrZero(status) == 1);
}

void ObbDownloaderBridge::DownloadProgress(const std::string& progress) {
    engine::Debug::Log("DownloadProgress: " + progress);
    // Unreadable text arrives as 0, and the number is passed on without limiting it to 0..100.
    OnDownloadProgress.Raise(ParseOrZero(progress));
}

void ObbDownloaderBridge::DownloadComplete(const std::string&) {
    engine::Debug::Log("DownloadComplete");
    OnDownloadComplete.Raise();
}

void ObbDownloaderBridge::DownloadFailed(const std::string&) {
    engine::Debug::Log("DownloadFailed");
    OnDownloadFailed.Raise();
}

// ---- the view

void ObbDownloaderView::OnCreate() {
    SceneBehaviourEx::OnCreate();
    // Each Add needs its matching Remove in OnDestroyed, or the static event would keep a handler
    // of a destroyed view.
    ObbDownloaderBridge::OnStateChanged.Add(this, &ObbDownloaderView::StateChanged);
    ObbDownloaderBridge::OnDownloadProgress.Add(this, &ObbDownloaderView::DownloadProgress);
    InputEvents::OnBackButtonPressed.Add(this, &ObbDownloaderView::BackButtonPressed);
}

void ObbDownloaderView::OnDestroyed() {
    ObbDownloaderBridge::OnStateChanged.Remove(this, &ObbDownloaderView::StateChanged);
    ObbDownloaderBridge::OnDownloadProgress.Remove(this, &ObbDownloaderView::DownloadProgress);
    InputEvents::OnBackButtonPressed.Remove(this, &ObbDownloaderView::BackButtonPressed);
    SceneBehaviourEx::OnDestroyed();
}

void ObbDownloaderView::StateChanged(std::string state) {
    if (auto* label = stateLabel.Get(this)) label->SetText(std::move(state));
}

void ObbDownloaderView::DownloadProgress(std::int32_t percent) {
    // The bar takes a fraction: 45 percent becomes 0.45.
    if (auto* bar = progress.Get(this)) bar->SetValue(static_cast<float>(percent) / 100.f);
}

void ObbDownloaderView::BackButtonPressed() {
    if (auto* app = engine::Application::Current()) app->Quit();
}
