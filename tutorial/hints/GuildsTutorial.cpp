/*
 * Steps through the guild help cells, one per tap. Show resets the overlay and starts cell 0;
 * NextStage animates the cell at stage_ and schedules AnimationEnd, which settles that cell and
 * moves stage_ on. A tap either cuts the running animation short or finds it finished, then starts
 * the next cell or hides the overlay. tweenId_ holds the pending call, with -1 for none.
 */
#include "GuildsTutorial.h"

#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/tween/TweenEngine.h"

QM_COMPONENT(GuildsTutorialCell, "GuildsTutorialCell");
QM_COMPONENT(GuildsTutorial, "GuildsTutorial");

void GuildsTutorialCell::Show() {
    gameObject()->SetActive(true);
    for (auto& ref : constraints)
        if (auto* c = ref.Get(this)) c->constraintActive = true;
}

void GuildsTutorialCell::End() {
    for (auto& ref : constraints)
        if (auto* c = ref.Get(this)) {
            c->constraintActive = false;
            // Switching a constraint off leaves the scale where the animation stopped, so it is
            // put back to 1 by hand.
            c->transform()->SetLocalScale({1, 1, 1});
        }
    transform()->SetLocalScale({1, 1, 1});
}

void GuildsTutorial::Show() {
    // Binds only when the button differs from the bound one; a second handler on the same button
    // would make one tap advance two cells.
    if (auto* button = screenButton.Get(this); button && boundButton_.Get() != button) {
        button->onClick.Remove(screenClick_);
        screenClick_ = button->onClick.Add([self = engine::Ref<GuildsTutorial>(this)] {
            if (auto* overlay = self.Get()) overlay->OnScreenClick();
        });
        boundButton_ = button;
    }
    if (auto* window = guildsWindow.Get(this)) window->SetActive(false);
    gameObject()->SetActive(true);
    for (auto& cell : guildsTutorialCells)
        if (auto* c = cell.Get(this)) c->gameObject()->SetActive(false);
    // A call left from an earlier run would otherwise end the new run's first cell too soon.
    if (tweenId_ >= 0) engine::TweenEngine::cancel(tweenId_);
    tweenId_ = -1;
    inAnimation_ = false;
    stage_ = 0;
    NextStage();
}

void GuildsTutorial::NextStage() {
    // With no cells nothing starts, and the first tap hides the overlay because stage_ 0 already
    // equals the count.
    if (stage_ < 0 || stage_ >= static_cast<int>(guildsTutorialCells.size())) return;
    if (auto* cell = guildsTutorialCells[stage_].Get(this)) cell->Show();
    if (auto* a = animator.Get(this)) {
        a->SetEnabled(true);
        a->Play(0u);
    }
    tweenId_ = engine::TweenEngine::delayedCall(gameObject(), cellSeconds, [self = engine::Ref<GuildsTutorial>(this)] {
                   if (auto* overlay = self.Get()) {
                       // Cleared first, as the call has fired and its id must not be cancelled
                       // later.
                       overlay->tweenId_ = -1;
                       overlay->AnimationEnd();
                   }
               }).uniqueId();
    inAnimation_ = true;
}

void GuildsTutorial::AnimationEnd() {
    inAnimation_ = false;
    if (auto* a = animator.Get(this)) a->SetEnabled(false);
    if (stage_ >= 0 && stage_ < static_cast<int>(guildsTutorialCells.size()))
        if (auto* cell = guildsTutorialCells[stage_].Get(this)) cell->End();
    // From here stage_ names the next cell, not the one just ended; that cell stays visible and
    // the next one waits for a tap.
    ++stage_;
}

void GuildsTutorial::OnScreenClick() {
    if (inAnimation_) {
        // Without the cancel, the delayed call would run AnimationEnd a second time and skip a
        // cell.
        if (tweenId_ >= 0) engine::TweenEngine::cancel(tweenId_);
        tweenId_ = -1;
        AnimationEnd();
    }
    // With three cells, a tap during the last one moves stage_ from 2 to 3 and hides the overlay;
    // a tap during the first moves it to 1 and shows the second cell.
    if (stage_ >= static_cast<int>(guildsTutorialCells.size()))
        Hide();
    else
        NextStage();
}

void GuildsTutorial::Hide() {
    if (auto* window = guildsWindow.Get(this)) window->SetActive(true);
    gameObject()->SetActive(false);
}

void GuildsTutorial::OnDestroyed() {
    if (tweenId_ >= 0) engine::TweenEngine::cancel(tweenId_);
    tweenId_ = -1;
    if (auto* button = boundButton_.Get()) button->onClick.Remove(screenClick_);
    SceneBehaviourEx::OnDestroyed();
}

void GuildsTutorialCell::Describe(engine::Schema<GuildsTutorialCell>& s) {
    s.Field("constraints", &GuildsTutorialCell::constraints);
}

void GuildsTutorial::Describe(engine::Schema<GuildsTutorial>& s) {
    s.Field("guildsWindow", &GuildsTutorial::guildsWindow)
        .Field("guildsTutorialCells", &GuildsTutorial::guildsTutorialCells)
        .Field("animator", &GuildsTutorial::animator)
        .Field("screenButton", &GuildsTutorial::screenButton);
}
