#pragma once
// A figure walking the town map along the way-point graph: townsfolk (Citizen), friends and monsters derive from
// it. It is placed on a point, walks at a constant speed from point to point choosing a random neighbour at each,
// keeps its depth from its height on the map, snaps to whole screen pixels, and plays one eight-direction clip
// named after its node: 64 frames, eight per direction (down, down-right, right, up-right, up, up-left, left,
// down-left), kept inside the current direction's eight frames so the walk phase survives turns.
//
// Index: placing (Init, MakeFirstStep), walking (OnUpdate, MoveToTargetPoint, FindNextPoint), the clip
// (DrawNpcModel, UpdateAnimationDirect, UpdateAnimationFrame).
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/engine/objects/Camera.h"
#include "town/npc/NPCData.h"
#include "town/npc/WayPointData.h"

namespace engine {
class AtlasSprite;
class AtlasSpriteAnimator;
class Camera;
}  // namespace engine
class NPCModel;
class WayPointsGraph;

class NPC : public SceneBehaviourEx {
public:
    static constexpr int FramesPerDirection = 8;
    static constexpr float FadeInSeconds = 1;

    std::string npcName;
    float speed = 20;  // map units per second
    std::shared_ptr<NPCModel> model;
    engine::Ref<WayPointsGraph> wayGraph;
    static inline float RandomRespawnDelay = 10;  // seconds; set from the generator's settings, read by nothing
    int targetPoint = -1, prevPoint = -1;         // indices into the graph; -1 for none
    int animFrameIndex = 0, animDirectIndex = 0;  // phase within the direction, 0-7; direction, 0-7
    int animStartFrame = 0, animEndFrame = 0;     // the direction's first frame and the one after its last
    engine::Vector3 currentPosition;              // the unsnapped walking position, with its depth
    int prevFrame = -1;                           // the animator's frame at the last late step

    const std::string& NPCName() const { return npcName; }
    float Speed() const { return speed; }
    void SetSpeed(float v) { speed = v; }
    const std::shared_ptr<NPCModel>& Model() const { return model; }
    WayPointsGraph* WayGraph() const;
    // The main camera of the scene layer holding the figure, found on first use; none outside a layer.
    engine::Camera* ViewCamera() {
        if (auto* camera = viewCamera.Get()) return camera;
        return FindViewCamera();
    }
    static const engine::Camera::ScreenMapping& FrameMapping(const engine::Camera& camera);
    const WayPointData* TargetPoint() const;
    const WayPointData* PrevPoint() const;

    // Starts walking: places the figure.
    virtual void Init(std::shared_ptr<NPCModel> node, std::shared_ptr<NPCData::NPCState> state);
    // Places the figure on its spawn point; with no point to spawn on the figure is removed (logged).
    virtual void MakeFirstStep();
    // Places the figure on the graph point nearest to `position` and fades it in; with an empty graph it stays
    // where it is (logged once).
    virtual void MakeFirstStep(engine::Vector3 position);
    // A random respawn point; null when the graph has none.
    virtual const WayPointData* GetWaySpawnPoint();
    virtual void OnUpdate();
    virtual void OnLateUpdate();
    virtual void MoveToTargetPoint();
    virtual void FindNextPoint();
    virtual void UpdateAnimationFrame();
    virtual void UpdateAnimationDirect();

    // Plays the clip of that name; a missing clip is logged and the figure removed at once (false).
    bool DrawNpcModel(const std::string& clipName);

    // The direction (0-7) of a heading given as its angle over pi times 4 (0 right, 2 up): rounded to the
    // nearest integer, halves to even, plus 2, modulo 8.
    static int Direction(float scaledAngle);

    static void Describe(engine::Schema<NPC>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;
    void Start() override { OnStart(); }
    virtual void OnStart();

    engine::Ref<engine::AtlasSprite> sprite;
    engine::Ref<engine::AtlasSpriteAnimator> spriteAnimator;
    engine::Ref<engine::Camera> viewCamera;

private:
    engine::Camera* FindViewCamera();
    bool subscribed_ = false, warnedStuck_ = false;
};

// A townsfolk walker: made anew at every town start, never saved; it spawns on any way point.
class Citizen : public NPC {
public:
    void Init(std::shared_ptr<NPCModel> node, std::shared_ptr<NPCData::NPCState> state) override;
    const WayPointData* GetWaySpawnPoint() override;

    static void Describe(engine::Schema<Citizen>& s);
};
