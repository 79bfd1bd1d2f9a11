#pragma once
// The guild window's help overlay (not a stage: it saves nothing and runs at every press of the window's
// tutorial button, which calls Show). The window's content gives way to a row of explanation cells, one per
// screen tap, each animated for a second; a tap during an animation ends it and goes on to the next cell,
// and the tap after the last cell has started brings the window back.
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/engine/animation/ClipAnimator.h"
#include "platform/engine/animation/ScaleConstraint.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/widgets/UIButton.h"

class GuildsTutorialCell : public SceneBehaviourEx {
public:
    // The cell's parts that swell with the overlay's animation.
    std::vector<engine::ui::ObjectRef<engine::ScaleConstraint>> constraints;

    // Activates the cell and turns its constraints on.
    void Show();
    // Turns the constraints off and puts their objects (and the cell's own) back at scale 1.
    void End();

    static void Describe(engine::Schema<GuildsTutorialCell>& s);
};

class GuildsTutorial : public SceneBehaviourEx {
public:
    static constexpr float cellSeconds = 1.f;  // seconds of scaled game time each cell animates

    engine::ui::ObjectRef<engine::GameObject> guildsWindow;  // the guild window's normal content
    std::vector<engine::ui::ObjectRef<GuildsTutorialCell>> guildsTutorialCells;
    engine::ui::ObjectRef<engine::ClipAnimator> animator;      // the cells' animation, played from its default state
    engine::ui::ObjectRef<engine::ui::UIButton> screenButton;  // the full-screen press area, bound at Show

    // Hides the window's content and starts the first cell.
    void Show();
    // Bound to the overlay's full-screen press area.
    void OnScreenClick();
    void NextStage();
    void AnimationEnd();
    // The window's content back, the overlay gone.
    void Hide();

    int Stage() const { return stage_; }
    bool InAnimation() const { return inAnimation_; }

    static void Describe(engine::Schema<GuildsTutorial>& s);

protected:
    void OnDestroyed() override;

private:
    int stage_ = 0;
    bool inAnimation_ = false;
    int tweenId_ = -1;
    engine::Connection screenClick_{};
    engine::Ref<engine::ui::UIButton> boundButton_;
};
