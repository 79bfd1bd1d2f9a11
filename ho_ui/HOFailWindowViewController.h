#pragma once
// The window of a lost play: the location's title and picture, the objects found, and the mastery kept (stars,
// skill level with its tip, the progress toward the next star with a points popup on the bar). Its hide is what
// ends the play and goes back to the map.
#include <memory>

#include "HOEndWindowViewController.h"
#include "ho/launch/HOEndWindowData.h"

class HOPreviewSkillLevelDescription;
class StarsWidget;
namespace engine::ui {
class UIPanel;
class UIProgressBar;
class UITexture;
struct Texture;
}  // namespace engine::ui

class HOFailWindowViewController : public HOEndWindowViewController {
public:
    using DataModel = HOFailWindowData;
    DataModel Data;

    engine::ui::ObjectRef<engine::ui::UITexture> Picture;
    engine::ui::ObjectRef<engine::ui::UILabel> skillLevel;  // the location level's name
    engine::ui::ObjectRef<engine::ui::UILabel> pointsCur;   // "{0}%" within the current star
    engine::ui::ObjectRef<engine::ui::UIProgressBar> skillProgress;
    engine::ui::ObjectRef<HOPreviewSkillLevelDescription> Quastion;
    engine::ui::ObjectRef<StarsWidget> Stars;
    engine::ui::ObjectRef<engine::ui::UIPanel> levelPopupPanel;
    engine::ui::ObjectRef<engine::ui::UILabel> levelPopupLabel;
    int hidePopupTween = -1;

    void Init() override;
    void SetUpPicture();
    void SetUpProgress();
    void SetUpSkillLevel();
    void OnProgressBarStartClick();
    void OnProgressBarEndClick();
    // The whole percent of the star being earned: halves to even, clamped, 100 for an empty span.
    static int Percent(int points, int low, int high);

    static void Describe(engine::Schema<HOFailWindowViewController>& s);

protected:
    void OnDestroyed() override;

private:
    std::shared_ptr<const engine::ui::Texture> picture_;
};
