/*
 * Runs one asset load inside a window and reports its result. The starter passes on the asset
 * name, which has to be set before the window is shown, since OnShownHandler reads it to start the
 * load. Success and failure both go through OnLoaded, and OnDestroyed releases the handle.
 */
#include "gui/common/AssetsLoadingProgressView.h"

#include "content/bundles/AssetBundlesManager.h"

void AssetsLoadingProgressStarter::SetupModels(ViewController* window) {
    if (auto* view = dynamic_cast<AssetsLoadingProgressView*>(window)) view->AssetName = assetName_;
}

void AssetsLoadingProgressView::SetError(bool error) {
    if (auto* s = statusLabel.Get(this)) s->SetActive(!error);
    if (auto* w = waitLabel.Get(this)) w->SetActive(!error);
    if (auto* e = errorLabel.Get(this)) e->SetActive(error);
}

void AssetsLoadingProgressView::Init() {
    QMViewController::Init();
    SetError(false);
    // Should Init run again on the same window, the flag keeps the handler from being added twice.
    if (!shownHooked_) {
        shownHooked_ = true;
        OnWindowWasShown.Add(this, &AssetsLoadingProgressView::OnShownHandler);
    }
}

void AssetsLoadingProgressView::OnShownHandler(ViewController*) {
    if (operationHandle) return;  // one load per window
    operationHandle = AssetBundlesManager::Instance().LoadAsset(AssetName, engine::AssetType::Template);
    // No handle counts as a failure and leaves operationHandle empty, so showing the window again
    // retries; a load that failed with a handle is not retried.
    if (!operationHandle) {
        OnLoaded(false);
        return;
    }
    // The callback captures a raw this, so it has to check the token before touching the window.
    std::weak_ptr<int> alive = alive_;
    operationHandle->OnCompleted([this, alive](engine::AssetOperation& op) {
        if (alive.lock()) OnLoaded(op.Status() == engine::AsyncOperationStatus::Succeeded);
    });
}

void AssetsLoadingProgressView::OnLoaded(bool succeeded) {
    // A listener may destroy the window (a scene change without the cover does).
    engine::Ref<AssetsLoadingProgressView> self(this);
    // Raised before Close, while the handle still holds the asset for the listeners.
    if (!OnComplete.Empty()) OnComplete.Raise(succeeded);
    if (!self) return;
    if (succeeded)
        Close();
    else
        SetError(true);
}

void AssetsLoadingProgressView::OnDestroyed() {
    QMViewController::OnDestroyed();
    OnComplete.Clear();
    alive_.reset();
    if (engine::IsValid(operationHandle)) AssetBundlesManager::Instance().Release(operationHandle);
    operationHandle.reset();
}

QM_COMPONENT(AssetsLoadingProgressView, "AssetsLoadingProgressView");

void AssetsLoadingProgressView::Describe(engine::Schema<AssetsLoadingProgressView>& s) {
    s.Base<QMViewController>()
        .Field("statusLabel", &AssetsLoadingProgressView::statusLabel)
        .Field("errorLabel", &AssetsLoadingProgressView::errorLabel)
        .Field("waitLabel", &AssetsLoadingProgressView::waitLabel);
}
