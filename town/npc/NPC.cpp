/*
 * Walks figures along the town's way points. Init puts a figure on a point, OnStart checks its
 * clip and enters it in one shared list, and WalkerFrames then steps that list twice a frame. The
 * update moves a figure toward targetPoint and on arrival picks the next point and one of eight
 * directions; the late update keeps the animator inside that direction's frames. The walk is
 * reckoned in currentPosition, while the transform gets a copy snapped to pixels, so rounding does
 * not build up.
 */
#include "town/npc/NPC.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "core/startup/InstancesManager.h"
#include "core/text/Extensions.h"
#include "gui/widgets/Tweeners.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/atlas/AtlasSpriteAnimator.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/SceneQueries.h"
#include "platform/engine/scenes/Time.h"
#include "scene/SceneLayer.h"
#include "town/npc/IsometricController.h"
#include "town/npc/NPCModel.h"
#include "town/npc/WalkerRandom.h"
#include "town/npc/WayPointsGraph.h"

// ---- the walkers' frames

namespace {
// Every walking figure is stepped by one listener per frame phase, in the order the figures began walking: two
// event calls a frame instead of two per figure, and the frame's clock, controller and camera reading shared by
// all. A figure that stops walking during a pass is skipped; one that starts during a pass walks from the next.
struct WalkerFrames {
    // Holds null where a figure has left, until Compact closes the gap; live counts the entries
    // that are not null.
    std::vector<NPC*> walkers;
    std::size_t live = 0;
    int passes = 0;  // passes running (a listener may raise the frame again)
    bool holes = false, subscribed = false;
    // The pass's readings, valid while passes > 0.
    float deltaTime = 0;
    IsometricController* controller = nullptr;
    const engine::Camera* camera = nullptr;  // reset at each pass: no camera is freed during one
    engine::Camera::ScreenMapping mapping;

    static WalkerFrames& Get() {
        static auto* frames = new WalkerFrames;  // never freed: figures may stop walking during exit
        return *frames;
    }
    void Add(NPC* walker) {
        walkers.push_back(walker);
        ++live;
        if (subscribed) return;
        InstancesManager::OnUpdate.Add(&WalkerFrames::Update);
        InstancesManager::OnLateUpdate.Add(&WalkerFrames::LateUpdate);
        subscribed = true;
    }
    void Remove(NPC* walker) {
        for (auto& w : walkers)
            if (w == walker) {
                w = nullptr;
                holes = true;
                --live;
                break;
            }
        // Does nothing while a pass runs; the end of the outermost pass then closes the gap.
        Compact();
        if (live > 0 || !subscribed) return;
        InstancesManager::OnUpdate.Remove(&WalkerFrames::Update);
        InstancesManager::OnLateUpdate.Remove(&WalkerFrames::LateUpdate);
        subscribed = false;
    }
    void Compact() {
        // Erasing during a pass would shift the entries under the running index. In A, B, C, if
        // B's step removed A, C would move to place 1 while the loop went on to place 2, past the
        // end.
        if (!holes || passes > 0) return;
        std::erase(walkers, nullptr);
        holes = false;
    }
    template <typename Step>
    void Pass(Step step) {
        // Only the outermost pass takes the readings; one raised inside it shares them. The camera
        // is cleared so that the first figure to need it reads its mapping anew.
        if (passes++ == 0) {
            deltaTime = engine::Time::deltaTime();
            controller = IsometricController::Instance();
            camera = nullptr;
        }
        // The count is fixed before the first step, and entries are reached by index because an
        // Add during a step may move the vector's storage.
        const std::size_t count = walkers.size();
        for (std::size_t i = 0; i < count; ++i)
            if (NPC* w = walkers[i]) step(*w);
        // Lowered before Compact, which refuses to work while a pass is counted.
        --passes;
        Compact();
    }
    static void Update() {
        Get().Pass([](NPC& w) { w.OnUpdate(); });
    }
    static void LateUpdate() {
        Get().Pass([](NPC& w) { w.OnLateUpdate(); });
    }
};
}  // namespace

// ---- placing

void NPC::OnCreate() {
    SceneBehaviourEx::OnCreate();
    sprite = GetSprite();
    spriteAnimator = gameObject()->GetComponent<engine::AtlasSpriteAnimator>();
    if (auto* controller = IsometricController::Instance()) wayGraph = controller->WayPoints();
}

void NPC::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    // A figure whose clip was missing did not join the list, so there is nothing to take out.
    if (!subscribed_) return;
    WalkerFrames::Get().Remove(this);
    subscribed_ = false;
}

void NPC::OnStart() {
    if (!DrawNpcModel(model ? model->Name() : std::string())) return;
    WalkerFrames::Get().Add(this);
    subscribed_ = true;
}

bool NPC::DrawNpcModel(const std::string& clipName) {
    auto* animator = spriteAnimator.Get();
    if (!animator || !animator->GetClipByName(clipName)) {
        engine::Debug::LogError(clipName + " animation wasn't found.");
        SetEnabled(false);
        // Out of sight and out of every lookup now; freed at the end of the frame.
        gameObject()->SetActive(false);
        engine::GameObject::Destroy(gameObject());
        return false;
    }
    Extensions::SetSceneLayerRecursively(gameObject());
    animator->SetDefaultClip(clipName);
    animator->Play(clipName);
    return true;
}

engine::Camera* NPC::FindViewCamera() {
    // Without a scene layer the camera found earlier is kept.
    if (auto* layer = GetSceneLayer()) viewCamera = layer->GetMainCamera();
    return viewCamera.Get();
}

WayPointsGraph* NPC::WayGraph() const { return wayGraph.Get(); }

const WayPointData* NPC::TargetPoint() const { return wayGraph ? wayGraph->At(targetPoint) : nullptr; }
const WayPointData* NPC::PrevPoint() const { return wayGraph ? wayGraph->At(prevPoint) : nullptr; }

// The base ignores both arguments. MakeFirstStep is virtual and may read them from members, so an
// override stores them before it calls this.
void NPC::Init(std::shared_ptr<NPCModel> node, std::shared_ptr<NPCData::NPCState> state) { MakeFirstStep(); }

const WayPointData* NPC::GetWaySpawnPoint() {
    auto* graph = wayGraph.Get();
    if (!graph || graph->RespawnPoints.empty()) return nullptr;
    const int i = WalkerRandom::GetRandValue(0, static_cast<int>(graph->RespawnPoints.size()));
    return graph->At(graph->RespawnPoints[static_cast<std::size_t>(i)].index);
}

void NPC::MakeFirstStep() {
    const auto* spawn = GetWaySpawnPoint();
    if (!spawn) {
        engine::Debug::LogError("Walker " + gameObject()->name() + " has no point to spawn on; it is not made");
        SetEnabled(false);
        gameObject()->SetActive(false);
        engine::GameObject::Destroy(gameObject());
        return;
    }
    MakeFirstStep(spawn->position);
}

void NPC::MakeFirstStep(engine::Vector3 position) {
    // Set before the search, so a figure that finds no way point still stands at the place asked
    // for.
    transform()->SetPosition(position);
    const auto* nearest = wayGraph ? wayGraph->FindNearestPoint(position.xy()) : nullptr;
    if (!nearest) {
        if (!warnedStuck_)
            engine::Debug::LogError("Walker " + gameObject()->name() + " finds no way point; it stays where it is");
        warnedStuck_ = true;
        return;
    }
    // Both indices name the same point, so there is no way back yet. The first update finds the
    // figure already there and picks its next point at once.
    prevPoint = targetPoint = nearest->index;
    currentPosition = nearest->position;
    transform()->SetPosition(currentPosition);
    if (auto* s = sprite.Get()) Tweeners::TweenSpriteAlpha(s, 0.f, 1.f, FadeInSeconds, true);
}

// ---- walking

void NPC::OnUpdate() { MoveToTargetPoint(); }

// The walkers of a frame snap through one reading of the camera; a camera that moved or zoomed since is read
// again.
const engine::Camera::ScreenMapping& NPC::FrameMapping(const engine::Camera& camera) {
    struct Cached {
        engine::Ref<const engine::Camera> camera;
        int frame = -1;
        engine::Vector3 position;
        float size = 0;
        engine::Camera::ScreenMapping mapping;
    };
    static Cached cached;
    const int frame = engine::Time::frameCount();
    const engine::Vector3 position = camera.transform()->position();
    if (cached.camera.Get() != &camera || cached.frame != frame || !(cached.position == position) ||
        cached.size != camera.orthographicSize()) {
        cached.camera = &camera;
        cached.frame = frame;
        cached.position = position;
        cached.size = camera.orthographicSize();
        cached.mapping = camera.Mapping();
    }
    return cached.mapping;
}

void NPC::MoveToTargetPoint() {
    const auto* target = TargetPoint();
    if (!target) return;
    auto& frames = WalkerFrames::Get();
    // Outside a pass the shared readings may be stale, so a direct call takes its own.
    const bool inPass = frames.passes > 0;
    const float deltaTime = inPass ? frames.deltaTime : engine::Time::deltaTime();
    // Speed is in units per second: at speed 40, a frame of 0.05 s allows a step of 2 units.
    const engine::Vector3 p = MoveTowards(currentPosition, target->position, speed * deltaTime);
    auto* controller = inPass ? frames.controller : IsometricController::Instance();
    currentPosition = controller ? controller->GetPosition(p.xy()) : p;
    if (auto* camera = ViewCamera()) {
        const engine::Camera::ScreenMapping* mapping;
        if (!inPass) {
            mapping = &FrameMapping(*camera);
        } else {
            // Nothing moves the camera while the walkers step: one reading serves the pass.
            if (frames.camera != camera) {
                frames.camera = camera;
                frames.mapping = FrameMapping(*camera);
            }
            mapping = &frames.mapping;
        }
        transform()->SetPosition(mapping->SnapToPixel(currentPosition));
    } else {
        transform()->SetPosition(currentPosition);
    }
    // Arrival is judged on the plain step, before the controller and the pixel snap, and depth is
    // left out. Offsets of 0.6 and 0.7 give 0.36 + 0.49 = 0.85, below 1, so the point counts as
    // reached.
    const float dx = p.x - target->position.x, dy = p.y - target->position.y;
    if (dx * dx + dy * dy < 1) {
        // The next point is chosen first, because the direction is taken toward the new target.
        FindNextPoint();
        UpdateAnimationDirect();
    }
}

void NPC::FindNextPoint() {
    const auto* target = TargetPoint();
    if (!target) return;
    prevPoint = targetPoint;
    // A point with no way on sends the figure to point 0.
    targetPoint = target->next.empty() ? 0 : WalkerRandom::GetRandomElement(target->next);
}

// ---- the clip

int NPC::Direction(float scaledAngle) {
    // The angle comes in eighths of a turn. Along positive x it is 0 and gives 2; along positive y
    // it is 2 and gives 4; along negative y it is 6, and 8 % 8 gives 0. 7.6 rounds to 8 and also
    // gives 2, so the turn closes. The added 8 keeps a negative angle in range.
    const int rounded = static_cast<int>(std::nearbyint(scaledAngle));
    return ((rounded + 2) % 8 + 8) % 8;
}

void NPC::UpdateAnimationDirect() {
    const auto* target = TargetPoint();
    if (!spriteAnimator || !target) return;
    const engine::Vector3 at = transform()->position();
    float angle = std::atan2(target->position.y - at.y, target->position.x - at.x);
    // atan2 gives -pi to pi; the lower half is moved up so that the angle runs from 0 to a full
    // turn.
    if (angle < 0) angle += 2 * std::numbers::pi_v<float>;
    animDirectIndex = Direction(angle / std::numbers::pi_v<float> * 4);
    animStartFrame = animDirectIndex * FramesPerDirection;
    animEndFrame = animStartFrame + FramesPerDirection;
}

void NPC::OnLateUpdate() { UpdateAnimationFrame(); }

void NPC::UpdateAnimationFrame() {
    auto* animator = spriteAnimator.Get();
    if (!animator) return;
    const int frame = animator->CurrentFrame();
    // Remembers the place within the step cycle, so a turn carries on with the same stride.
    if (frame != prevFrame) animFrameIndex = frame % FramesPerDirection;
    // The clip holds the directions one after another and the animator runs through them all. If
    // FramesPerDirection were 10, direction 2 would own frames 20 to 29: frame 34 goes to 24, and
    // running on from 29 to 30 goes back to 20.
    if (frame < animStartFrame || frame >= animEndFrame) animator->SetFrame(animStartFrame + animFrameIndex);
    // Read back after the correction, so that the jump made here is not taken for the animator's
    // own advance.
    prevFrame = animator->CurrentFrame();
}

// ---- townsfolk

void Citizen::Init(std::shared_ptr<NPCModel> node, std::shared_ptr<NPCData::NPCState> state) {
    // Stored before the base step, as OnStart later takes the clip's name from it.
    model = node;
    if (node) npcName = node->Name();
    NPC::Init(std::move(node), std::move(state));
}

const WayPointData* Citizen::GetWaySpawnPoint() {
    auto* graph = WayGraph();
    if (!graph || graph->WayPoints.empty()) return nullptr;
    // Townsfolk may start on any way point, so the random number is itself the graph index; the
    // base goes through the index stored in a respawn entry.
    return graph->At(WalkerRandom::GetRandValue(0, static_cast<int>(graph->WayPoints.size())));
}

QM_COMPONENT(NPC, "NPC");
QM_COMPONENT(Citizen, "Citizen");

void NPC::Describe(engine::Schema<NPC>& s) { s.Field("npcName", &NPC::npcName).Field("speed", &NPC::speed); }

void Citizen::Describe(engine::Schema<Citizen>& s) { s.Base<NPC>(); }
