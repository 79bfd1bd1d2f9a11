#pragma once
// The guild window's help overlay (not a stage: it saves nothing and runs at every press of the window's
// tutorial button, which calls Show). The window's content gives way to a row of explanation cells, one per
// screen tap, each animated for a second; a tap during an animation ends it and goes on to the next cell,
// and the tap after the last cell has started brings the window back.
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/ui/UIFields.h"

class GuildsTutorialCell : public SceneBehaviourEx {
public:
    // Activates the cell.
    void Show();
    // The cell's object back at scale 1.
    void End();

    static void Describe(engine::Schema<GuildsTutorialCell>&) {}
};

class GuildsTutorial : public SceneBehaviourEx {
public:
    static constexpr float cellSeconds = 1.f;  // seconds of scaled game time each cell animates

    engine::ui::ObjectRef<engine::GameObject> guildsWindow;  // the guild window's normal content
    std::vector<engine::ui::ObjectRef<GuildsTutorialCell>> guildsTutorialCells;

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

    static void Describe(engine::Schema<GuildsTutorial>& s) {
        s.Field("guildsWindow", &GuildsTutorial::guildsWindow)
            .Field("guildsTutorialCells", &GuildsTutorial::guildsTutorialCells);
    }

protected:
    void OnDestroyed() override;

private:
    int stage_ = 0;
    bool inAnimation_ = false;
    int tweenId_ = -1;
};
