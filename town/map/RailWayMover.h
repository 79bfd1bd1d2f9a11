#pragma once
// Plays two clips of a town-map object one after the other for ever: the down clip with its object shown and
// the up clip's hidden, then the other way round, each for its clip's length.
#include <string>

#include "platform/engine/animation/ClipAnimator.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/ui/UIFields.h"

class RailWayMover : public engine::Behaviour {
public:
    static inline const std::string CompletePlayDownName = "CompletePlayDown";
    static inline const std::string CompletePlayUpName = "CompletePlayUp";

    engine::ui::ObjectRef<engine::ClipAnimator> DownAnimation, UpAnimation;

    void PlayDownAnimation();
    void PlayUpAnimation();
    void CompletePlayDown() { PlayUpAnimation(); }
    void CompletePlayUp() { PlayDownAnimation(); }
    // "down", "up", or "" before the first play and after a clip that could not be played.
    const std::string& Playing() const { return playing_; }

    static void Describe(engine::Schema<RailWayMover>& s);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Shows `on`'s object, hides `off`'s, plays `on`'s first clip from its start and calls `next` after its
    // length; false (logged) for a missing animator or a clip without length, which ends the alternation.
    bool Play(engine::ClipAnimator* on, engine::ClipAnimator* off, const std::string& name,
              void (RailWayMover::*next)());
    std::string playing_;
};
