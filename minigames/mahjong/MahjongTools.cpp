/*
 * Runs the three mahjong tools: the bomb matches pairs by itself, the shuffle deals the board
 * again and the light bulb sends butterflies to a pair. A start keeps the finish callback, holds
 * the input and asks the game whether there is a pair to hint. Game events and tween callbacks
 * then carry the work on until finish is called. FinishHint gives the input back and drops the
 * listeners and looping effects. The sprite holders publish themselves through a static Instance,
 * where the tools look for the panel's icons.
 */
#include "MahjongTools.h"

#include <set>

#include "Butterfly.h"
#include "MahjongGame.h"
#include "MahjongMainPanel.h"
#include "Tile.h"
#include "TileVision.h"
#include "content/skeleton/UISkeletonWidget.h"
#include "core/startup/InstancesManager.h"
#include "core/text/Extensions.h"
#include "gui/widgets/Tweeners.h"
#include "ho/HOSounds.h"
#include "ho/tools/HOHintManager.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/tween/TweenEngine.h"
#include "scene/CameraZoomer.h"
#include "scene/InputManager.h"
#include "scene/SceneLayersManager.h"

QM_COMPONENT(BombHintData, "BombHintData");
QM_COMPONENT(ShuffleHintData, "ShuffleHintData");
QM_COMPONENT(MahjongLightBulbData, "MahjongLightBulbData");

namespace {

constexpr float ZoomOutSeconds = 0.5f;
constexpr float ScrollSeconds = 2.f;
constexpr const char* BookAnimation = "animation";

void LogMissingOnce(const std::string& what) {
    // Kept for the whole run of the program, so the same text is logged once however often a tool
    // is used.
    static std::set<std::string> logged;
    if (logged.insert(what).second) engine::Debug::LogError("Mahjong tools: no " + what);
}

}  // namespace

// ---- sprite holders

void BombHintData::OnCreate() { Instance = this; }
void BombHintData::OnDestroyed() {
    // A newer holder may have taken Instance before this one goes; its registration must stay.
    if (Instance.Get() == this) Instance.Reset();
}
void ShuffleHintData::OnCreate() { Instance = this; }
void ShuffleHintData::OnDestroyed() {
    if (Instance.Get() == this) Instance.Reset();
}
void MahjongLightBulbData::OnCreate() { Instance = this; }
void MahjongLightBulbData::OnDestroyed() {
    if (Instance.Get() == this) Instance.Reset();
}

MahjongGame* MahjongTool::Game() const {
    // Null as well when the running game is not a mahjong game, so callers test the result.
    return hintManager ? dynamic_cast<MahjongGame*>(hintManager->Game()) : nullptr;
}

void MahjongTool::HoldInput(bool hold) {
    // Giving the input back needs only the manager that held it: none is made for that.
    auto* input = hold ? InstancesManager::InputManager() : InstancesManager::Container()->inputManager.Get();
    auto* zoomer = CameraZoomer::Instance();
    if (input) input->SetBlockInputManager(hold);
    if (input && zoomer) {
        // The zoomer is off the input's list while the hold lasts. The bomb's FinishHint releases
        // without checking that a hold was taken, so the zoomer may still be listed; the test
        // keeps it from being registered twice.
        if (hold)
            input->ZoomObjectRemove(zoomer);
        else if (!input->ZoomObjectIsContains(zoomer))
            input->ZoomObjectRegistration(zoomer);
    }
}

// ---- bomb

BombHint::~BombHint() {
    Unsubscribe();
    // The delayed call captures this, so it must not outlive the tool.
    engine::TweenEngine::cancel(delayTween);
    engine::TweenEngine::cancel(alphaTween);
}

void BombHint::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (auto* game = Game()) {
        game->OnMatchAnimEnd.Remove(this, &BombHint::OnMatch);
        game->OnReshuffleEnd.Remove(this, &BombHint::OnMatch);
    }
}

void BombHint::StartHint(Finish f) {
    finish = std::move(f);
    auto* game = Game();
    // CanHint opens the reshuffle message itself when there is no free pair; the tool ends here
    // before it has held the input or added a listener.
    if (!game || !game->CanHint()) {
        if (finish) finish();
        return;
    }
    HoldInput(true);
    if (auto* zoomer = CameraZoomer::Instance()) zoomer->ZoomOut(ZoomOutSeconds);
    game->OnMatchAnimEnd.Add(this, &BombHint::OnMatch);
    subscribed_ = true;
    curMatch = 0;
    end = false;
    // Makes the first OnMatch play a match at once instead of waiting out the pause.
    afterDelay = true;
    OnMatch();
    AnimateBombIcon();
}

// One step of the bomb, entered from the start, a match animation's end, a reshuffle's end or the
// delayed call. afterDelay tells the two kinds of step apart: true plays a match, false schedules
// the pause. A run therefore goes match 1, animation end, pause, match 2 and so on. The limit is
// tested first, so the last match's animation end finishes the run without another pause.
void BombHint::OnMatch() {
    auto* game = Game();
    if (!game) return;
    // The reshuffle listener serves one wait only; it is added again below if the board needs it.
    game->OnReshuffleEnd.Remove(this, &BombHint::OnMatch);
    // A late event after the end must not call finish a second time.
    if (end) return;
    auto* layout = game->GetLayout();
    if (curMatch >= MaxMatches || !layout || layout->tiles.empty()) {
        end = true;
        if (finish) finish();
        return;
    }
    const auto status = game->IsUnsolvable();
    if (status != MahjongGame::LayoutStatus::Solvable) {
        // The bomb goes on after the reshuffle, or after the single tile's removal.
        afterDelay = status == MahjongGame::LayoutStatus::Unsolvable;
        game->OnReshuffleEnd.Add(this, &BombHint::OnMatch);
        return;
    }
    if (afterDelay) {
        afterDelay = false;
        ++curMatch;
        Tile* t1 = nullptr;
        Tile* t2 = nullptr;
        game->GetHintTiles(t1, t2);
        // Effect 2 is the bomb's match animation, used in place of the record's own.
        game->Match(t1, t2, 2);
        return;
    }
    afterDelay = true;
    engine::TweenEngine::cancel(delayTween);
    delayTween = engine::TweenEngine::delayedCall(MatchPause, [this] {
                     // Cleared before the step, because OnMatch may store a new id or finish the
                     // run.
                     delayTween = -1;
                     OnMatch();
                 }).uniqueId();
}

void BombHint::AnimateBombIcon() {
    auto* data = BombHintData::Instance.Get();
    shine = data ? data->bombShine.Get(data) : nullptr;
    sparkle = data ? data->bombSparkle.Get(data) : nullptr;
    if (auto* s = sparkle.Get()) s->gameObject()->SetActive(true);
    if (auto* s = shine.Get()) {
        s->gameObject()->SetActive(true);
        // The loop fades out and back in, half a second each way, until it is cancelled; the
        // reference is checked on each update because the sprite may go first.
        engine::Ref<engine::ui::UISprite> ref = s;
        alphaTween = engine::TweenEngine::value(s->gameObject(), 1.f, 0.f, 0.5f)
                         .setLoopPingPong()
                         .setOnUpdate([ref](float a) {
                             if (auto* sp = ref.Get()) sp->SetAlpha(a);
                         })
                         .uniqueId();
    } else if (!data) {
        LogMissingOnce("BombHintData on the panel; the bomb icon does not shine");
    }
}

void BombHint::FinishHint() {
    HoldInput(false);
    Unsubscribe();
    engine::TweenEngine::cancel(delayTween);
    delayTween = -1;
    engine::TweenEngine::cancel(alphaTween);
    alphaTween = -1;
    if (auto* s = sparkle.Get()) s->gameObject()->SetActive(false);
    if (auto* s = shine.Get()) s->gameObject()->SetActive(false);
    // Turns any step that still arrives into a no-op.
    end = true;
}

// ---- shuffle

ShuffleHint::~ShuffleHint() {
    // A tool destroyed in mid-run still gives the input back and hides the book.
    if (running_) FinishHint();
}

void ShuffleHint::StartHint(Finish f) {
    finish = std::move(f);
    auto* game = Game();
    // running_ is still false on this way out, so a following FinishHint does nothing.
    if (!game || !game->CanHint()) {
        if (finish) finish();
        return;
    }
    running_ = true;
    HoldInput(true);
    if (auto* zoomer = CameraZoomer::Instance()) zoomer->ZoomOut(ZoomOutSeconds);
    auto* panel = game->Panel();
    if (auto* book = panel ? panel->book.Get() : nullptr) {
        // The book is made active before its widget is prepared; the search below also takes in
        // inactive children.
        book->SetActive(true);
        // The book's page turn starts afresh from its setup pose.
        if (auto* widget = book->GetComponentInChildren<UISkeletonWidget>(true)) {
            // The skeleton and the animation state are asked for only after an invalid widget has
            // been initialized.
            if (!widget->IsValid()) widget->Initialize(false);
            if (auto* skeleton = widget->Skeleton()) skeleton->SetToSetupPose();
            if (auto* state = widget->AnimationState(); !state || !state->SetAnimation(0, BookAnimation, true))
                LogMissingOnce(std::string("shuffle book animation \"") + BookAnimation + "\"");
        }
    } else {
        LogMissingOnce("shuffle book on the panel");
    }
    HOSounds::Play("booster_book_mahjong");
    // Listening starts before the reshuffle does, so its end cannot be missed.
    game->OnReshuffleEnd.Add(this, &ShuffleHint::OnReshuffleEnd);
    game->Reshuffle();
    auto* data = ShuffleHintData::Instance.Get();
    if (auto* s = data ? data->bookShine.Get(data) : nullptr) {
        s->gameObject()->SetActive(true);
        engine::Ref<engine::ui::UISprite> ref = s;
        shineTween = engine::TweenEngine::value(s->gameObject(), 1.f, 0.f, 1.f)
                         .setLoopPingPong()
                         .setOnUpdate([ref](float a) {
                             if (auto* sp = ref.Get()) sp->SetAlpha(a);
                         })
                         .uniqueId();
    }
}

void ShuffleHint::OnReshuffleEnd() {
    // Only reports the end; hiding the book and stopping the shine is left to FinishHint.
    if (finish) finish();
}

void ShuffleHint::FinishHint() {
    // Lets the destructor and an ordinary finish both lead here, with the clean-up done once.
    if (!running_) return;
    running_ = false;
    HoldInput(false);
    auto* game = Game();
    if (game) game->OnReshuffleEnd.Remove(this, &ShuffleHint::OnReshuffleEnd);
    // The book is reached through the game, so it is hidden only while the game and its panel are
    // still there.
    auto* panel = game ? game->Panel() : nullptr;
    if (auto* book = panel ? panel->book.Get() : nullptr) book->SetActive(false);
    auto* data = ShuffleHintData::Instance.Get();
    if (auto* s = data ? data->bookShine.Get(data) : nullptr) s->gameObject()->SetActive(false);
    engine::TweenEngine::cancel(shineTween);
    shineTween = -1;
}

// ---- light bulb

MahjongLightBulb::~MahjongLightBulb() {
    engine::TweenEngine::cancel(delayTween);
    if (running_) FinishHint();
    if (auto* b = second_.Get()) b->OnEndFly.Remove(this, &MahjongLightBulb::End);
}

void MahjongLightBulb::StartHint(Finish f) {
    finish = std::move(f);
    running_ = true;
    HoldInput(true);
    auto* zoomer = CameraZoomer::Instance();
    // The butterflies' end points are converted through the scene camera, so a zoomed-in view is
    // first zoomed out and the hint goes on when that has ended. The listener is added before
    // ZoomOut, so even an immediate end is caught.
    if (!zoomer || !zoomer->IsZoom()) return StartHint();
    waitingForZoom_ = true;
    zoomer->OnZoomOutFinished.Add(this, &MahjongLightBulb::OnZoomedOut);
    zoomer->ZoomOut(ZoomOutSeconds);
}

void MahjongLightBulb::End() {
    if (finish) finish();
}

void MahjongLightBulb::StartHint() {
    auto* zoomer = CameraZoomer::Instance();
    // Removed first, so that a later zoom-out does not start the hint again.
    if (waitingForZoom_ && zoomer) zoomer->OnZoomOutFinished.Remove(this, &MahjongLightBulb::OnZoomedOut);
    waitingForZoom_ = false;
    auto* game = Game();
    // The input is already held and running_ set, so this and the other early ends rely on
    // FinishHint to release it.
    if (!game || !game->CanHint()) return End();
    game->GetHintTiles(tile1, tile2);
    // After a single tile's removal there may be no pair to show: the bulb ends at once.
    TileVision* v1 = tile1 ? tile1->Vision() : nullptr;
    TileVision* v2 = tile2 ? tile2->Vision() : nullptr;
    if (!v1 || !v2) return End();
    auto* hud = game->MainPanelViewController.Get();
    auto* mahjongPanel = game->Panel();
    const std::string tpl = mahjongPanel ? mahjongPanel->butterflyTemplate : std::string();
    const auto butterflyTpl =
        !tpl.empty() && engine::Resources::Exists(tpl) ? engine::Resources::LoadTemplate(tpl) : nullptr;
    if (!hud || !butterflyTpl) {
        LogMissingOnce("butterfly template \"" + tpl + "\"; the light bulb shows nothing");
        return End();
    }
    // mahjongPanel cannot be null here: without it the template path is empty and the method has
    // already ended.
    engine::GameObject* panel = mahjongPanel->gameObject();
    auto* button = hud->transform()->Find(Path);
    // When the direct lookup fails, all descendants are searched by name, inactive ones included,
    // and the last match wins. With no button at all the butterflies start from the panel's
    // position.
    if (!button)
        for (auto* t : hud->gameObject()->GetComponentsInChildren<engine::Transform>(true))
            if (t->name() == Path) button = t;
    const auto start = button ? button->position() : panel->transform()->position();
    if (zoomer) zoomer->ZoomOutInPoint(zoomer->SensitiveAreaRect.center(), ZoomOutSeconds, ScrollSeconds);
    HOSounds::Play("booster_lamp_mahjong");
    AnimateShineLamp(panel);
    auto* layers = InstancesManager::SceneLayersManager();
    const engine::Camera* sceneCamera = layers ? layers->SceneCamera() : nullptr;
    const engine::Camera* guiCamera = layers ? layers->GUICamera() : nullptr;
    // The end points get a z one greater than the panel's: a panel at z 5 gives 6.
    const float depth = panel->transform()->position().z + 1;
    auto convert = [&](TileVision* v) {
        return Extensions::CamToCam_ConvertPosition(v->transform()->position(), sceneCamera, guiCamera, depth);
    };
    // Captures by value, since the delayed call uses a copy after this method has returned. The
    // second end point is computed beforehand for the same reason: convert refers to locals.
    auto launch = [panel, butterflyTpl, start](engine::Vector3 end, TileVision* v) -> Butterfly* {
        auto* obj = engine::Resources::Instantiate(*butterflyTpl, panel->transform());
        auto* b = obj ? obj->GetComponent<Butterfly>() : nullptr;
        if (!b) return nullptr;
        obj->transform()->SetPosition(start);
        obj->transform()->SetLocalScale({1, 1, 1});
        b->Fly(start, end, v);
        return b;
    };
    // Nobody listens to the first butterfly; the tool ends with the second one's flight.
    launch(convert(v1), v1);
    engine::Ref<TileVision> second = v2;
    const auto end2 = convert(v2);
    delayTween = engine::TweenEngine::delayedCall(panel, SecondButterflyDelay, [this, launch, second, end2] {
                     delayTween = -1;
                     // The second tile's object may be gone after the delay; then no butterfly is
                     // made and the tool ends at once.
                     auto* v = second.Get();
                     Butterfly* b = v ? launch(end2, v) : nullptr;
                     if (!b) return End();
                     second_ = b;
                     b->OnEndFly.Add(this, &MahjongLightBulb::End);
                 }).uniqueId();
}

void MahjongLightBulb::AnimateShineLamp(engine::GameObject*) {
    auto* data = MahjongLightBulbData::Instance.Get();
    if (!data) return LogMissingOnce("MahjongLightBulbData on the panel; the lamp does not shine");
    int i = 0;
    for (auto* ref : {&data->shineLamp1, &data->shineLamp2}) {
        auto* lamp = ref->Get(data);
        // Counted before the null check, so the second lamp keeps its direction when the first is
        // absent: they turn by -60 and +60 degrees.
        const float sense = i++ == 0 ? -1.f : 1.f;
        if (!lamp) continue;
        lamp->SetActive(true);
        lamp->transform()->SetLocalScale({0, 0, 0});
        auto* sprite = lamp->GetComponent<engine::ui::UISprite>();
        if (sprite) sprite->SetAlpha(1);
        engine::Ref<engine::ui::UISprite> s = sprite;
        // Half a second of growing and half a second of fading add up to the one-second turn,
        // whose end switches the lamp off.
        engine::TweenEngine::scale(lamp, {1, 1, 1}, 0.5f).setOnComplete([s] {
            if (auto* sp = s.Get()) {
                engine::Ref<engine::ui::UISprite> r = sp;
                engine::TweenEngine::value(sp->gameObject(), 1.f, 0.f, 0.5f).setOnUpdate([r](float a) {
                    if (auto* x = r.Get()) x->SetAlpha(a);
                });
            }
        });
        engine::Ref<engine::GameObject> l = lamp;
        engine::TweenEngine::rotateZ(lamp, lamp->transform()->localEulerAngles().z + sense * 60, 1.f)
            .setOnComplete([l] {
                if (auto* o = l.Get()) o->SetActive(false);
            });
    }
}

void MahjongLightBulb::FinishHint() {
    if (!running_) return;
    running_ = false;
    // If the tool is finished during the zoom-out, its end must no longer start the hint.
    if (waitingForZoom_)
        if (auto* zoomer = CameraZoomer::Instance())
            zoomer->OnZoomOutFinished.Remove(this, &MahjongLightBulb::OnZoomedOut);
    waitingForZoom_ = false;
    engine::TweenEngine::cancel(delayTween);
    delayTween = -1;
    // A butterfly still in the air may fly on, but its landing no longer calls End.
    if (auto* b = second_.Get()) b->OnEndFly.Remove(this, &MahjongLightBulb::End);
    second_.Reset();
    HoldInput(false);
}

// The tools check these sprite and lamp references before using them, so a panel may leave some
// unset.
void BombHintData::Describe(engine::Schema<BombHintData>& s) {
    s.Field("bombShine", &BombHintData::bombShine).Field("bombSparkle", &BombHintData::bombSparkle);
}

void ShuffleHintData::Describe(engine::Schema<ShuffleHintData>& s) {
    s.Field("bookShine", &ShuffleHintData::bookShine);
}

void MahjongLightBulbData::Describe(engine::Schema<MahjongLightBulbData>& s) {
    s.Field("shineLamp1", &MahjongLightBulbData::shineLamp1).Field("shineLamp2", &MahjongLightBulbData::shineLamp2);
}
