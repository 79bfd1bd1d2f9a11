#pragma once
// The start-up progress window: the staged load's progress bar and one random loading tip.
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/ViewController.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UIProgressBar.h"

class StartUpProgressStarter : public IWindowStarter {
public:
    std::string GetGroup() const override { return "Loading"; }
    std::string GetName() const override { return "StartUpProgress"; }
    void SetupModels(ViewController*) override {}
};

class StartUpProgressViewController : public ViewController {
public:
    static inline const std::string TipPrefix = "ID_Text_LoadingTip_";

    engine::ui::ObjectRef<engine::ui::UILabel> tips;
    engine::ui::ObjectRef<engine::ui::UIProgressBar> progressBar;
    engine::ui::ObjectRef<engine::ui::UILabel> percent;  // the bar's share as "NN%"; optional

    // The live window or null.
    static StartUpProgressViewController* Instance() { return instance.Get(); }

    float LoadingProgress() const { return loadingProgress; }
    // 0..1; the percent label shows it rounded, clamped to 0..100.
    void SetLoadingProgress(float value);

    void Init() override;
    // A uniformly chosen loading tip of the current locale; empty when it has none.
    static std::string GetTip();

    static void Describe(engine::Schema<StartUpProgressViewController>& s);

protected:
    void OnDestroyed() override;

private:
    static inline engine::Ref<StartUpProgressViewController> instance;
    float loadingProgress = 0;
};
