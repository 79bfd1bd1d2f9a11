#pragma once
// The ring's marks on the in-game panel: a trail flies from the tool button to each marked piece, then
// particles run along the piece's four edges. Nothing on the board moves. Each trail lives 4 s and each
// edge effect 3 s, past the end of the routine (1 s).
#include <functional>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Ref.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scenes/Routine.h"
#include "platform/ui/UIFields.h"

namespace MiniGames::Puzzle {

class PuzzleElement;

class PuzzleRingEffect : public SceneBehaviourEx {
public:
    // Seconds of scaled time.
    static constexpr float TrailFlyTime = 0.5f;
    static constexpr float TrailLifeTime = 4.f;
    static constexpr float EdgeParticlesLifeTime = 3.f;
    static constexpr float EdgeParticlesDelay = 0.25f;  // from the trails to the edge particles
    static constexpr float AfterEdgeParticles = 0.75f;  // from the edge particles to the completion

    std::string TrailTemplate;                             // resource path of an object with a trail renderer
    std::string EdgeParticlesTemplate;                     // resource path of a particle effect
    engine::ui::ObjectRef<engine::GameObject> hintButton;  // where the trails start; the game's first tool button

    void Init(engine::GameObject* button) { hintButton.Set(button); }
    engine::GameObject* HintButton() { return hintButton.Get(this); }
    // Marks both pieces (either may be null); `onCompleted` runs 1 s later unless the panel goes first.
    void StartEffect(PuzzleElement* piece1, PuzzleElement* piece2, std::function<void()> onCompleted = {});
    // The point of the interface camera's world shown where the scene camera shows `position`; the position
    // itself when a layer or its camera is missing.
    static engine::Vector3 SceneToUIPosition(engine::Vector3 position);

    static void Describe(engine::Schema<PuzzleRingEffect>& s);

private:
    engine::Routine EffectRoutine(engine::Ref<PuzzleElement> piece1, engine::Ref<PuzzleElement> piece2,
                                  std::function<void()> onCompleted);
    void StartTrail(engine::GameObject* startObject, PuzzleElement* piece);
    void StartEdgeParticles(PuzzleElement* piece);
    void CreateEdgeParticles(PuzzleElement* piece, float x, float y, float rotation);
    // The template at `path`, or null with one logged error per effect and path kind.
    std::shared_ptr<const engine::Template> Load(const std::string& path, const char* what, bool& logged);

    bool trailMissingLogged_ = false;
    bool particlesMissingLogged_ = false;
};

}  // namespace MiniGames::Puzzle
