#pragma once
// The badge over a monster on the map ("NPCs/MonsterInfo"): a picture of its kind that can be tapped like the
// monster itself. It stands above the monster's sprite and is drawn in front of the town's figures.
#include <memory>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/ui/UIFields.h"

class InputSink;
class NPCModel;
namespace engine {
class AtlasSprite;
class BoxCollider;
class Camera;
}  // namespace engine

class MonsterInfo : public SceneBehaviourEx {
public:
    static inline const char* Template = "NPCs/MonsterInfo";
    static constexpr float HideSeconds = 0.5f;

    engine::ui::ObjectRef<engine::AtlasSprite> picture;
    float offsetY = -15;  // from the top of the monster's tap area to the badge's centre, less half the badge
    std::shared_ptr<NPCModel> monster;

    // The picture shows the sprite named like the kind (the template's own when its atlas has none).
    void Init(std::shared_ptr<NPCModel> model, engine::AtlasSprite* baseSprite);
    // Over the target's tap area: y = its height + half the badge's own + `offsetY`, whole units (halves to
    // even), a little in front. Nothing without a target.
    void SetToPosition(engine::AtlasSprite* target);
    // Keeps its place on the map and stands just behind the near side of `camera` (the scene layer's main
    // camera, which the monster keeps); nothing without one.
    void UpdatePosition(engine::Camera* camera);
    // Back to the monster's own depth, for the fade of its death.
    void SetHideZPosition();
    // The picture fades out.
    void Hide();
    engine::BoxCollider* BoxCollider() const;
    InputSink* Sink() const;

    static void Describe(engine::Schema<MonsterInfo>& s);
};
