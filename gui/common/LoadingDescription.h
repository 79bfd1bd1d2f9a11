#pragma once
// One progress variant of the loading screen (a bar for one kind of loading), and the game's variant with
// a fill sprite, a percent label and a loading tip.
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UIProgressBar.h"
#include "platform/ui/widgets/UISprite.h"

// MainInitialization: a load that leaves the game's first scene; StandardLevelLoading: every other one.
enum class LoadingScreenKind { MainInitialization = 0, StandardLevelLoading = 1 };
QM_ENUM_NAMES(LoadingScreenKind, {LoadingScreenKind::MainInitialization, "MainInitialization"},
              {LoadingScreenKind::StandardLevelLoading, "StandardLevelLoading"});

class LoadingDescription : public SceneBehaviourEx {
public:
    using LoadingScreenType = LoadingScreenKind;

    LoadingScreenType loadingType = LoadingScreenType::StandardLevelLoading;
    engine::ui::ObjectRef<engine::ui::UIProgressBar> progressBar;

    engine::ui::UIProgressBar* ProgressBar() const;

    static void Describe(engine::Schema<LoadingDescription>& s);
};

class QMLoadingDescription : public LoadingDescription {
public:
    static inline const std::string TipPrefix = "ID_Text_LoadingTip_";

    engine::ui::ObjectRef<engine::ui::UISprite> progressBarFillSprite;
    engine::ui::ObjectRef<engine::ui::UILabel> progressBarLabel;
    engine::ui::ObjectRef<engine::ui::UILabel> Tips;

    // Shows the value on the fill sprite and as a whole percent (halves to even) on the label.
    void ShowProgress(float value);
    // A random "ID_Text_LoadingTip_" text of the current locale; empty when it has none.
    static std::string PickTip();

    static void Describe(engine::Schema<QMLoadingDescription>& s);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBarChanged();
    engine::Connection barHook_;
    engine::Ref<engine::ui::UIProgressBar> hookedBar_;
};
