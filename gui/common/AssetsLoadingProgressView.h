#pragma once
// A window that loads one asset by name once it is shown, closes itself when the load succeeds and shows an
// error when it fails; the feature that opened it learns the outcome through OnComplete. It holds the
// asset's handle while it lives, so the asset stays available meanwhile.
#include <memory>
#include <string>

#include "content/bundles/AddressableAssets.h"
#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/base/Event.h"

class AssetsLoadingProgressStarter : public IWindowStarter {
public:
    explicit AssetsLoadingProgressStarter(std::string assetName) : assetName_(std::move(assetName)) {}
    std::string GetGroup() const override { return "Common"; }
    std::string GetName() const override { return "AssetsLoadingProgress"; }
    void SetupModels(ViewController* window) override;

private:
    std::string assetName_;
};

class AssetsLoadingProgressView : public QMViewController {
public:
    // true: the asset loaded.
    engine::Event<bool> OnComplete;
    engine::ui::ObjectRef<engine::GameObject> statusLabel;
    engine::ui::ObjectRef<engine::GameObject> errorLabel;
    engine::ui::ObjectRef<engine::GameObject> waitLabel;
    std::string AssetName;

    const engine::AsyncOperationHandle& OperationHandle() const { return operationHandle; }

    void Init() override;

    static void Describe(engine::Schema<AssetsLoadingProgressView>& s);

protected:
    void OnDestroyed() override;

private:
    void OnShownHandler(ViewController*);
    void OnLoaded(bool succeeded);
    void SetError(bool error);

    engine::AsyncOperationHandle operationHandle;
    // Dropped at destruction: a completion after it finds the window gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool shownHooked_ = false;
};
