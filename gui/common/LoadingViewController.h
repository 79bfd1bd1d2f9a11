#pragma once
// The cover the scene manager puts over the screen during a scene change, with progress variants and the
// orientation lock; QMLoadingViewController is the game's screen with its panel fades. LoadingWindowStarter
// names the screen's template (GUI/Loading/Loading).
#include <string>
#include <vector>

#include "core/diagnostics/ScreenCapturer.h"
#include "core/startup/LoadingCover.h"
#include "gui/common/LoadingDescription.h"
#include "gui/windows/IWindowStarter.h"

namespace engine::ui {
class UIPanel;
}

class LoadingViewController : public LoadingCover {
public:
    using LoadingScreenType = LoadingDescription::LoadingScreenType;

    // Paths (from this object) of the progress variants' objects.
    std::vector<std::string> progresses;
    int curProgress = -1;
    int checkStateID = -1;

    LoadingViewController();

    void SetLoadingProgress(float value) override;
    // The active variant; null when none.
    LoadingDescription* CurDescription() const;
    std::vector<LoadingDescription*> Progresses() const;
    engine::ui::UIProgressBar* ProgressBar() const { return progressBar_.Get(); }
    engine::ui::UIPanel* CachedPanel() const { return cachedPanel_.Get(); }

    virtual void ApplyProgress(LoadingScreenType type);
    void ShowLoading(int levelId) override;
    void CheckHiddenState();

    static void Describe(engine::Schema<LoadingViewController>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;
    virtual void OnOrientationChanged() {}
    void OnHidden() override;

    engine::Ref<engine::ui::UIProgressBar> progressBar_;
    engine::Ref<engine::ui::UIPanel> cachedPanel_;
};

class QMLoadingViewController : public LoadingViewController {
public:
    // Seconds the bar takes to fade before the panel fades out.
    static constexpr float BarFadeTime = 0.25f;

    // The capture shown behind the screen; its picture is released once the screen has hidden.
    engine::Ref<ScreenCapturer> screenCapturer;

    void ShowLoading(int levelId) override;
    void HideLoading() override;
    bool IsHiding() const { return hiding_; }

    static void Describe(engine::Schema<QMLoadingViewController>& s);

protected:
    void OnCreate() override;
    void StartShow() override;
    void OnHidden() override;

private:
    void FadePanelOut();
    bool hiding_ = false;
    int fadeTween_ = -1;
};

class LoadingWindowStarter : public IWindowStarter {
public:
    std::string GetGroup() const override { return "Loading"; }
    std::string GetName() const override { return "Loading"; }
    void SetupModels(ViewController*) override {}
};
