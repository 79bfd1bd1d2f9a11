/*
 * Runs one monster's time on the town map, from creation through walking and taps to a fade or a
 * paid death. The saved record drives it: the unpaused update writes the position into it, and its
 * MonsterState decides whether a tap opens a window and whether Init goes straight on to the
 * death. Init needs the way graph that OnCreate fetched, and OnStart needs the model that Init
 * stored. A death runs Attack, Kill, DropReward, and the closing of the rewards list settles the
 * record. Tap and camera steps wait on the zoomer's end event through one shared connection,
 * zoomDone_.
 */
#include "town/npc/Monster.h"

#include <algorithm>

#include "core/startup/InstancesManager.h"
#include "core/timers/BaseGameController.h"
#include "core/timers/Timer.h"
#include "gui/widgets/Tweeners.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/atlas/AtlasSpriteAnimator.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/Renderer.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/resources/Resources.h"
#include "platform/tween/TweenEngine.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModifiers.h"
#include "player/drops/DropController.h"
#include "player/windows/BoughtWindowStarter.h"
#include "player/windows/BoughtWindowViewController.h"
#include "scene/CameraZoomer.h"
#include "scene/InputSink.h"
#include "town/map/MapArrow.h"
#include "town/map/MapController.h"
#include "town/npc/MonsterHideEffect.h"
#include "town/npc/MonsterInfo.h"
#include "town/npc/NPCGenerator.h"
#include "town/npc/NPCModel.h"
#include "town/npc/WalkerRandom.h"
#include "town/npc/WayPointsGraph.h"

void Monster::OnCreate() {
    NPC::OnCreate();
    MapController::Instance()->npcs.emplace_back(this);
    if (auto* sink = gameObject()->GetComponent<InputSink>())
        tap_ = sink->OnUp.Add([this](engine::GameObject* sender) { OnClick(sender); });
    // Two things can fail here: the template may not load, or its object may lack the MonsterInfo
    // component. Both leave monsterInfo null, which the later uses test for, and in the second
    // case the useless object is destroyed again.
    const auto tpl = engine::Resources::LoadTemplate(MonsterInfo::Template);
    auto* badge = tpl ? engine::Resources::Instantiate(*tpl, transform()) : nullptr;
    monsterInfo = engine::Ref<MonsterInfo>(badge ? badge->GetComponent<MonsterInfo>() : nullptr);
    if (!monsterInfo) {
        engine::Debug::LogError(std::string("Template ") + MonsterInfo::Template + " makes no badge; the monster " +
                                "walks without one");
        if (badge) engine::GameObject::Destroy(badge);
    }
}

void Monster::OnDestroyed() {
    NPC::OnDestroyed();
    // The timer is shared and can outlive this object, and its callback captures this, so it has
    // to be unhooked here. The same goes for the zoomer's callback below.
    if (lifeTimer_) lifeTimer_->OnTimerFinished.Remove(lifeEnd_);
    if (auto* zoomer = CameraZoomer::Instance()) zoomer->OnZoomOutFinished.Remove(zoomDone_);
    CancelMoveCameraByMonster();
    // Remove may have taken the monster off the list already; then this finds nothing of its own
    // and only clears entries whose object is gone.
    if (MapController::IsExists())
        std::erase_if(MapController::Instance()->npcs, [this](const auto& m) { return !m || m == this; });
}

void Monster::OnStart() {
    auto* animator = spriteAnimator.Get();
    const std::string clip = model ? model->Name() : std::string();
    // The clip is tested before NPC::OnStart because DrawNpcModel, called there, destroys a figure
    // without its clip. Skipping the base step also keeps the monster out of WalkerFrames, so
    // nothing there steps it and it stays where Init put it.
    if (animator && animator->GetClipByName(clip))
        NPC::OnStart();
    else  // still the player's monster, tappable where it stands
        engine::Debug::LogError("Monster " + gameObject()->name() + " has no clip " + clip + "; it stands still");
    // The tap area is the picture's.
    auto* collider = Collider();
    if (auto* s = sprite.Get(); collider && s) {
        const auto b = s->GetBounds();
        collider->SetSize(b.size());
        collider->SetCenter(b.center);  // the box is the sprite's own, local already
    }
    if (auto* badge = monsterInfo.Get()) {
        // SetToPosition, called from this Init, reads the height of the tap box, so the badge is
        // set up after the box has taken the picture's size.
        badge->Init(model, sprite.Get());
        if (auto* sink = badge->Sink())
            badgeTap_ = sink->OnUp.Add([this](engine::GameObject* sender) { OnClick(sender); });
    }
}

engine::BoxCollider* Monster::Collider() const { return gameObject()->GetComponent<engine::BoxCollider>(); }

void Monster::Init(std::shared_ptr<NPCModel> kind, std::shared_ptr<NPCData::NPCState> record) {
    model = std::move(kind);
    state = std::move(record);
    if (state) {
        npcName = state->NPCName;
        gameObject()->SetName(state->NPCName + "_" + std::to_string(state->ID));
    }
    // The base Init calls the virtual MakeFirstStep, which reads state, so the record is stored
    // before this. RestoreState follows, so a beaten monster plays its death at the place it was
    // just given.
    NPC::Init(model, state);
    RestoreState();
}

void Monster::MakeFirstStep() {
    if (state && state->IsRespawned) {
        // The saved position only selects a place: the base step moves the figure on to the way
        // point nearest to it, and leaves it exactly there only when no point is found.
        NPC::MakeFirstStep(state->Position());
        return;
    }
    const auto* spawn = GetWaySpawnPoint();
    if (!spawn) {
        // Kept on the map, unlike a townsfolk walker: it is the player's, saved, and may carry a quest's item.
        engine::Debug::LogWarning("Monster " + gameObject()->name() + " has no respawn point; it stands where it is");
        // The position overload is called, not the plain NPC::MakeFirstStep, because that one
        // destroys a figure that has no spawn point.
        NPC::MakeFirstStep(state ? state->Position() : transform()->position());
        return;
    }
    NPC::MakeFirstStep(spawn->position);
    if (state) {
        // Set only after a real respawn point was used, so a monster that found none tries for one
        // again at its next first step. The position is read back from the transform, since the
        // base step may have moved it to the nearest point.
        state->IsRespawned = true;
        state->SetPosition(transform()->position());
    }
}

void Monster::OnUpdate() {
    // A pause stops the walk, the saving of the position and the badge's depth update together.
    if (paused) return;
    NPC::OnUpdate();
    // Written after the base step, so the record holds this frame's place and not the last one's.
    if (state) state->SetPosition(transform()->position());
    if (auto* badge = monsterInfo.Get()) badge->UpdatePosition(ViewCamera());
}

void Monster::OnLateUpdate() {
    if (!paused) NPC::OnLateUpdate();
}

void Monster::FindNextPoint() {
    const auto* target = TargetPoint();
    if (!target) return;
    std::vector<int> candidates;
    for (const int i : target->next) {
        const auto* p = wayGraph ? wayGraph->At(i) : nullptr;
        if (p && p->type == WayPointData::PointType::WayPoint) candidates.push_back(i);
    }
    // With ways on to 4 and 7 and prevPoint 4, only 7 is left. With 4 alone the list is kept, and
    // the monster walks back the way it came.
    if (candidates.size() > 1) std::erase(candidates, prevPoint);
    const int reached = targetPoint;
    if (candidates.empty()) {
        // No plain way on: back where it came from, or stay.
        if (!warnedNoWay_)
            engine::Debug::LogWarning("Monster " + gameObject()->name() + " finds no plain way point after point " +
                                      std::to_string(reached) + "; it turns back");
        warnedNoWay_ = true;
        // Right after placing, prevPoint equals targetPoint, so a dead end there keeps the monster
        // on its spot. It then arrives again at each update, which is why the warning is given
        // once only.
        targetPoint = prevPoint >= 0 ? prevPoint : reached;
        // The two points change places, so the next choice treats the dead end as the point it
        // came from.
        prevPoint = reached;
        return;
    }
    prevPoint = reached;
    targetPoint = WalkerRandom::GetRandomElement(candidates);
}

std::string Monster::NPCGroup() const {
    const auto cut = npcName.find('_');
    return cut == std::string::npos ? npcName : npcName.substr(0, cut);
}

// ---- taps and the window

void Monster::OnClick(engine::GameObject*) {
    // While its window exists a tap does nothing at all, not even hide the arrow.
    if (window) return;
    HideArrow();
    // Past this line the monster is idle. The arrow has been hidden already, so a tap on a monster
    // in another state still ends the camera follow that goes with a shown arrow.
    if (!state || state->MonsterState != State::Idle) return;
    engine::Debug::Log("Monster tapped: " + gameObject()->name());
    auto* zoomer = CameraZoomer::Instance();
    auto open = [this] {
        // The zoomer's event is shared by other zooms, so the step unhooks itself first; otherwise
        // a later zoom would open the window again.
        if (auto* z = CameraZoomer::Instance()) z->OnZoomOutFinished.Remove(zoomDone_);
        zoomDone_ = {};
        window = openWindow ? openWindow(*this) : nullptr;
        // Paused only when something was opened, because OnWindowClosed is what resumes the walk
        // and it would not follow a window that did not appear.
        if (window) Pause();
    };
    if (!zoomer) return open();
    auto* camera = ViewCamera();
    const auto screen = camera ? camera->WorldToScreenPoint(transform()->position()) : transform()->position();
    // Subscribed before the zoom is started, so an end reported during that call still reaches the
    // step.
    zoomDone_ = zoomer->OnZoomOutFinished.Add(open);
    zoomer->ZoomOutInPoint(screen.xy(), 0.5f, 2.f);
}

void Monster::OnWindowClosed() {
    window = nullptr;
    // A beaten monster stays paused, as its death takes over from here; without a record the walk
    // simply resumes.
    if (!state || state->MonsterState != State::UnderAttack) UnPause();
}

void Monster::Pause() {
    paused = true;
    // The flag stops the walking steps only; the animator advances by itself and has to be halted
    // separately.
    if (auto* a = spriteAnimator.Get()) a->Pause();
}

void Monster::UnPause() {
    if (auto* a = spriteAnimator.Get()) a->Resume();
    paused = false;
}

// ---- life and removal

void Monster::InitLifeTimer() {
    if (!state || !state->LifeTimerLink || !model || model->LifeTime <= 0) return;
    // A repeated call replaces the earlier subscription, so one timer's end is not handled twice.
    if (lifeTimer_) lifeTimer_->OnTimerFinished.Remove(lifeEnd_);
    lifeTimer_ = BaseGameController::Instance()->GetTimer(state->LifeTimerLink->TimerName());
    // Both ways to the end share this step. It lets go of the timer and clears the link in the
    // record before the monster is hidden, so a later InitLifeTimer finds nothing to watch.
    auto ended = [this] {
        lifeTimer_ = nullptr;
        if (state) state->LifeTimerLink = nullptr;
        HideMonster(true);
    };
    if (!lifeTimer_) return ended();
    lifeEnd_ = lifeTimer_->OnTimerFinished.Add([ended](Timer*) { ended(); });
}

void Monster::HideMonster(bool destroy) {
    engine::Debug::Log("Monster " + gameObject()->name() + " leaves the map");
    // The list and the record are settled before the fade, so a save made during that second
    // already sees the monster as removed.
    if (destroy) Remove();
    if (auto* badge = monsterInfo.Get()) badge->Hide();
    auto* s = sprite.Get();
    if (!s) {
        if (destroy) engine::GameObject::Destroy(gameObject());
        return;
    }
    // The fade ends a second later, when the object may have been destroyed by something else; the
    // reference then gives null and nothing is done.
    engine::Ref<engine::GameObject> self(gameObject());
    Tweeners::TweenSpriteAlpha(s, 0.f, 1.f).setOnComplete([self, destroy] {
        if (auto* go = self.Get(); go && destroy) engine::GameObject::Destroy(go);
    });
}

void Monster::Remove() {
    if (MapController::IsExists())
        std::erase_if(MapController::Instance()->npcs, [this](const auto& m) { return !m || m == this; });
    // DropReward calls this too and overwrites the mark at once, so a change here must keep that
    // order working.
    if (state) state->MonsterState = State::ShouldBeRemoved;
}

std::vector<Monster::Reward> Monster::RewardEntries(float xpCoeff, float coinsCoeff) const {
    std::vector<Reward> out;
    if (!model) return out;
    // With a coefficient of 1.5, a reward of 25 gives 37.5 and becomes 38, while 15 gives 22.5 and
    // becomes 22.
    out.emplace_back(XPItem, engine::mathf::RoundToInt(static_cast<float>(model->ExperienceReward()) * xpCoeff));
    out.emplace_back(CoinsItem, engine::mathf::RoundToInt(static_cast<float>(model->CoinsReward()) * coinsCoeff));
    // A drop list that exists but is empty still counts: the kill then pays experience and coins
    // alone, with no new roll.
    if (state && state->DropList) {
        for (const auto& d : *state->DropList) out.emplace_back(d.Type, d.Count);
    } else {
        for (const auto& r : model->GetAllRewardsAndUse(state.get()))
            if (r) out.emplace_back(r->ItemName, 1);
    }
    return out;
}

// ---- death and rewards

void Monster::RestoreState() {
    // DropReward leaves this mark in the record until the list closes, so a monster saved in
    // between dies again here.
    if (state && state->MonsterState == State::UnderAttack) Attack();
}

void Monster::Attack() {
    // Switched off at once and not with the fade, since DeathDelay leaves a second in which the
    // monster could still be tapped.
    if (auto* c = Collider()) c->SetEnabled(false);
    engine::Debug::Log("Monster " + gameObject()->name() + " was beaten");
    engine::TweenEngine::delayedCall(gameObject(), DeathDelay, [this] {
        // The pause has to come before the badge's depth change: a running OnUpdate would call
        // UpdatePosition and put the badge back near the camera.
        Pause();
        if (auto* badge = monsterInfo.Get()) {
            badge->SetHideZPosition();
            badge->Hide();
        }
        // The search includes inactive children, because the effect stays inactive until it is
        // played. Kill is then reached by exactly one way: the effect's callback, the end of the
        // sprite's fade when there is no effect, or directly when there is neither.
        auto* effect = gameObject()->GetComponentInChildren<MonsterHideEffect>(true);
        auto* s = sprite.Get();
        if (s) {
            auto fade = Tweeners::TweenSpriteAlpha(s, 0.f, 1.f);
            if (!effect) fade.setOnComplete([this] { Kill(); });
        }
        if (effect)
            effect->Play([this] { Kill(); });
        else if (!s)
            Kill();
    });
}

void Monster::Kill() {
    engine::Debug::Log("Monster " + gameObject()->name() + " dies");
    // Comes before the destroy because it reads the model, the record and the object's name, and
    // copies what the closing step needs.
    DropReward();
    engine::GameObject::Destroy(gameObject());
}

void Monster::DropReward() {
    const auto modifiers = PlayerController::IsExists() ? PlayerController::Instance()->Modifiers() : nullptr;
    const auto entries =
        RewardEntries(modifiers ? modifiers->MonsterXPReward : 1.f, modifiers ? modifiers->MonsterCoinsReward : 1.f);
    std::vector<InventoryModel::Item> items;
    std::string listed;
    for (const auto& [path, count] : entries) {
        items.emplace_back(path, count);
        listed += (listed.empty() ? "" : ", ") + path + " x" + std::to_string(count);
    }
    engine::Debug::Log("Monster " + gameObject()->name() + " rewards: " + listed);
    // Everything the close does is held by value: the monster object is gone by then.
    auto paid = [model = model, record = state, items](BoughtWindowViewController* w) {
        if (w) {
            // An open list hands out its own items; the other branch books the same items
            // directly. Only one of them runs, so nothing is paid twice.
            w->Drop(true);
        } else {
            auto* drops = DropController::Instance();
            std::vector<std::shared_ptr<DropData>> records;
            for (const auto& item : items)
                if (auto r = drops->AddDrop(item.ItemName, item.Count)) records.push_back(std::move(r));
            // Items for which AddDrop gave no record were left out above; the rest are applied in
            // one go.
            drops->ApplyDrop(records);
        }
        // The kill is counted with its rewards and saved with them: a save before the close neither counts nor pays.
        if (record) record->MonsterState = State::ShouldBeRemoved;
        if (model) NPCGenerator::Instance()->KillMonster(*model);
        if (model) GameController::Instance()->Notify(engine::serial::Any(model), GameEventType::MonsterKilled);
        if (PlayerController::IsExists())
            if (const auto& info = PlayerController::Instance()->PlayerInfo())
                info->SetMonstersNum(info->MonstersNum() + 1);
        engine::Debug::Log("Monster rewards granted");
        // Saved last, so the items, the kill count and the record's final mark go into the same
        // save.
        InstancesManager::Save(false);
    };
    // Remove marks the record ShouldBeRemoved and the next line replaces that mark, so the two
    // cannot change places.
    Remove();
    if (state) state->MonsterState = State::UnderAttack;  // until the list closes: a kill before it pays again
    auto* window = BoughtWindowStarter::ShowList(nullptr, items, ResourceAnalytics::ItemType::NPC, true, true);
    if (!window) {
        engine::Debug::LogError("The rewards window could not be opened; the rewards are granted at once");
        return paid(nullptr);
    }
    window->OnWindowClosed.Add([paid, window](ViewController*) { paid(window); });
}

// ---- camera

engine::Vector3 Monster::ScreenPoint() {
    auto* camera = ViewCamera();
    return camera ? camera->WorldToScreenPoint(transform()->position()) : transform()->position();
}

bool Monster::ScrollCameraToShow() {
    auto* zoomer = CameraZoomer::Instance();
    if (!zoomer) return false;
    // Drops whatever was waiting for a zoom to end, such as a tap about to open the window, so
    // that the newest request wins.
    zoomer->OnZoomOutFinished.Remove(zoomDone_);
    // Runs either directly or as the end of the first zoom. It removes its own subscription before
    // adding ShowArrow, or the second zoom's end would start the centring over again.
    auto centre = [this] {
        auto* z = CameraZoomer::Instance();
        if (!z) return;
        z->OnZoomOutFinished.Remove(zoomDone_);
        zoomDone_ = z->OnZoomOutFinished.Add([this] { ShowArrow(); });
        z->ZoomOutInPoint(ScreenPoint().xy(), 0.5f, 2.f);
    };
    // A zoomed view first zooms out around the monster, then centres it.
    if (CameraZoomer::CanMakeZoomOut()) {
        zoomDone_ = zoomer->OnZoomOutFinished.Add(centre);
        // A result of zero or less is taken as no zoom under way, so there is no end to wait for:
        // the subscription is withdrawn and the centring starts at once.
        if (zoomer->ZoomOut(ScreenPoint().xy(), 0.5f) > 0) return true;
        zoomer->OnZoomOutFinished.Remove(zoomDone_);
    }
    centre();
    return true;
}

void Monster::ShowArrow() {
    if (auto* z = CameraZoomer::Instance()) z->OnZoomOutFinished.Remove(zoomDone_);
    zoomDone_ = {};
    if (auto* a = arrow.Get(this); a && !a->IsShowArrow()) {
        // Under the badge, above its picture: 1.4 times the picture's half height. Without a badge, over the
        // monster's own sprite.
        auto* badge = monsterInfo.Get();
        auto* s = badge ? badge->picture.Get(badge) : sprite.Get();
        if (badge) a->transform()->SetParent(badge->transform(), false);
        // A picture 80 units high has a half height of 40 and puts the arrow at 56. Without a
        // sprite the half height is 0 and the arrow sits at its parent's origin.
        const float half = s ? s->GetBounds().extents.y : 0.f;
        a->transform()->SetLocalPosition({0, 1.4f * half, -1});
        a->Show(true);
    }
    // Ends an earlier follow first; its two listeners would otherwise stay hooked once their
    // connections are overwritten below.
    CancelMoveCameraByMonster();
    MoveCameraByMonster();
    if (auto* z = CameraZoomer::Instance()) {
        // The player's own pan or zoom takes the camera back.
        panStarted_ = z->OnStartMove.Add([this](engine::Vector2) { CancelMoveCameraByMonster(); });
        zoomed_ = z->OnZoom.Add([this](float, float, float) { CancelMoveCameraByMonster(); });
        following_ = true;
    }
}

void Monster::MoveCameraByMonster() {
    engine::TweenEngine::cancel(MoveCameraID);
    MoveCameraID = -1;
    auto* z = CameraZoomer::Instance();
    auto* camera = z ? z->gameObject() : nullptr;
    if (!camera) return;
    const auto from = camera->transform()->position();
    // The goal is fixed when the leg starts, while the monster walks on. Each new leg reads its
    // place again, so the camera trails by up to one leg. The depth stays the camera's own.
    auto to = transform()->position();
    to.z = from.z;
    MoveCameraID = engine::TweenEngine::value(camera, from, to, FollowSeconds)
                       .setOnUpdate([](engine::Vector3 v) {
                           if (auto* zoomer = CameraZoomer::Instance()) zoomer->ClampCameraPosition(v);
                       })
                       .setOnComplete([this] { MoveCameraByMonster(); })
                       .uniqueId();
}

void Monster::CancelMoveCameraByMonster() {
    auto* z = CameraZoomer::Instance();
    if (!z) return;
    // The two connections are valid only while following_ is set, that is, after ShowArrow has
    // added them.
    if (following_) {
        z->OnStartMove.Remove(panStarted_);
        z->OnZoom.Remove(zoomed_);
    }
    following_ = false;
    engine::TweenEngine::cancel(MoveCameraID);
    MoveCameraID = -1;
}

void Monster::HideArrow() {
    auto* a = arrow.Get(this);
    if (!a || !a->IsShowArrow()) return;
    a->Hide(false);
    CancelMoveCameraByMonster();
}

QM_COMPONENT(Monster, "Monster");

void Monster::Describe(engine::Schema<Monster>& s) { s.Base<NPC>().Field("arrow", &Monster::arrow); }
