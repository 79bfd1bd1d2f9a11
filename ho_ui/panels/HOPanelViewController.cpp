/*
 * Runs the window of a find panel: it opens the overlay for flying objects, starts the play
 * through the layer and finds the widget that shows a given slot or object. Init prepares the
 * window and warms up the wipe effect, Show opens the overlay, and OnShown starts the play and may
 * open the mode's message while the timer is paused. StartEraseEffect lends an entry to a cloned
 * clipping panel, slides the clip away and returns the entry before it reports completion. Its
 * callbacks run later, so they reach scene objects through engine::Ref and check each one first.
 */
#include "HOPanelViewController.h"

#include <algorithm>
#include <cctype>

#include "HOFlyingHOViewController.h"
#include "core/startup/InstancesManager.h"
#include "gui/tutorial/TutorialMessage.h"
#include "gui/widgets/Tweeners.h"
#include "gui/windows/WindowsManager.h"
#include "ho/HOGame.h"
#include "ho/HOObject.h"
#include "ho/HOSounds.h"
#include "ho/HOVisualObject.h"
#include "ho/launch/HOController.h"
#include "ho/launch/UniversalController.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "platform/base/Log.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/layout/SpringPosition.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/panels/UIPanel.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"

HOPanelViewController::HOPanelViewController() : panelLayer_(std::make_unique<HOPanelLayer>()) {}

HOPanelViewController::~HOPanelViewController() = default;

engine::ui::UIWidget* HOPanelViewController::screenArea() const {
    auto game = panelLayer_->Game();
    auto* hud = game ? game->MainPanelViewController.Get() : nullptr;
    return hud ? hud->screenArea.Get(hud) : nullptr;
}

std::string HOPanelViewController::WindowName() const { return TypeInfo ? TypeInfo->GetName() : std::string(); }

// ---- window

void HOPanelViewController::Init() {
    QMViewController::Init();
    InputBlockNeeded = false;
    AnimatedShow = false;
    AnimatedClose = false;
    Preload();
}

void HOPanelViewController::Preload() {
    // The effect runs for two frames at the start, so that the first wipe does not stall on its first use.
    auto* effect = eraseEffectPrototype.Get(this);
    if (!effect) return;
    effect->SetActive(true);
    engine::Ref<engine::GameObject> ref(effect);
    engine::Ref<HOPanelViewController> self(this);
    engine::TweenEngine::delayedCall(
        gameObject(),
        [ref, self] {
            if (auto* e = ref.Get()) e->SetActive(false);
            if (auto* panel = self.Get()) panel->RepositionGrid();
        },
        2, true);
}

void HOPanelViewController::Show() {
    QMViewController::Show();
    // A repeated Show keeps the overlay already open. If none could be created, flyingPanel stays
    // null and FlyingPanel() answers null.
    if (flyingPanel) return;
    auto* windows = InstancesManager::WindowsManager();
    // The overlay gets its play from the layer, so the layer must be bound before Show; otherwise
    // the starter receives a null play.
    auto ref =
        windows ? windows->CreateWindow(this, std::make_shared<HOFlyingHOWindowStarter>(panelLayer_->Game())) : nullptr;
    flyingPanel = ref ? ref->View() : nullptr;
    if (auto* overlay = flyingPanel.Get()) overlay->Show();
}

void HOPanelViewController::OnShown() {
    QMViewController::OnShown();
    if (playStarted_) return;
    // Nothing here sets this back, so showing the window again neither starts the play nor asks
    // for the message a second time. The play is started before the message, whose opening pauses
    // the timer.
    playStarted_ = true;
    panelLayer_->Init();
    if (ShouldShowInfoMessage()) ShowInfoMessage();
}

// ---- first-use message

bool HOPanelViewController::FirstUse(std::vector<int> PlayerInfoModel::*list, int value, std::optional<int> levelCap) {
    std::shared_ptr<PlayerInfoModel> profile;
    try {
        profile = PlayerController::Instance()->PlayerInfo();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Find panel: no player profile for the mode message: ") + e.what());
    }
    // Without a profile nothing is recorded, so a later call can still count as the first use.
    if (!profile) return false;
    auto& flags = (*profile).*list;
    if (std::find(flags.begin(), flags.end(), value) != flags.end()) return false;
    // Recorded before the level is looked at. With a cap of 5, a player at level 7 gets false now
    // and also on later calls, because the value is already in the list; a player at level 3 gets
    // true this once.
    flags.push_back(value);
    return !levelCap || profile->Level() < *levelCap;
}

void HOPanelViewController::ShowModeMessage(const std::string& windowName, std::function<void()> onClosed) {
    // The timer stops before it is known whether a message window can be opened. Starting it again
    // rests on `onClosed` in both outcomes, so a caller that passes an empty function has to call
    // ResumePlayTimer itself.
    if (auto game = UniversalController::Instance()->Game) game->PauseTimer();
    auto* windows = InstancesManager::WindowsManager();
    const std::string id = "ID_Text_HOMode_InfoMessage_" + windowName;
    auto ref =
        windows
            ? windows->CreateWindow(std::make_shared<TutorialMessageStarter>("BaseTargetTutorialMessageWithButton", id))
            : nullptr;
    auto* message = ref ? ref->View() : nullptr;
    if (!message) {
        // Nothing to close: the timer must not stay stopped.
        engine::Debug::LogError("Find panel " + windowName + ": no message window for " + id);
        if (onClosed) onClosed();
        return;
    }
    // Attached before Show, so that no closing of the message can be missed.
    message->OnWindowClosed.Add([done = std::move(onClosed)](::ViewController*) {
        if (done) done();
    });
    message->Show();
}

void HOPanelViewController::ResumePlayTimer() {
    if (auto game = UniversalController::Instance()->Game) game->ResumeTimer();
}

void HOPanelViewController::ShowInfoMessage() {
    engine::Ref<HOPanelViewController> self(this);
    ShowModeMessage(WindowName(), [self] {
        if (auto* panel = self.Get()) panel->HideInfoMessage();
    });
}

void HOPanelViewController::HideInfoMessage() { ResumePlayTimer(); }

// ---- slots

int HOPanelViewController::HowMuchObjectsAreActive() const {
    return HOController::Instance()->HowMuchObjectsAreActive();
}

engine::ui::UIWidget* HOPanelViewController::FindControlByIndex(int n) {
    // GetIndex gives -1 for an object that is not listed; the overload taking an object relies on
    // this line to turn that into null.
    if (n < 0) return nullptr;
    const std::string number = std::to_string(n);
    for (auto& c : Controls) {
        auto* w = c.Get(this);
        if (!w) continue;
        const std::string& name = w->gameObject()->name();
        // Walks back over the trailing digits: "Slot12" has size 6 and start ends at 4, which
        // leaves "12". The digits are compared as text, so "Slot01" does not answer for 1, and a
        // name without digits or made of digits alone never matches.
        std::size_t start = name.size();
        while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
        // The number must follow a prefix and be the whole trailing number: "Slot1" is not slot 10's.
        if (start > 0 && start < name.size() && name.compare(start, std::string::npos, number) == 0) return w;
    }
    return nullptr;
}

engine::ui::UIWidget* HOPanelViewController::FindControlByIndex(HOObject* object) {
    return FindControlByIndex(panelLayer_->GetIndex(object));
}

void HOPanelViewController::SetAlpha(HOObject* object, float value, float time) {
    auto* visual = object ? object->VisualObject.Get() : nullptr;
    // Every caller that dims a slot passes this test first, so an alpha asked for during the
    // pickup is dropped, not postponed.
    if (visual && visual->objectInPickupProcess) return;
    if (auto* w = FindControlByIndex(object)) Tweeners::TweenUIWidgetAlpha(w, value, time);
}

std::vector<engine::ui::UIWidget*> HOPanelViewController::ControlWidgets() {
    std::vector<engine::ui::UIWidget*> out;
    for (auto& c : Controls)
        if (auto* w = c.Get(this)) out.push_back(w);
    return out;
}

std::vector<HOObject*> HOPanelViewController::PlayableObjects() { return panelLayer_->Objects(); }

engine::ui::UIPanel* HOPanelViewController::FlyingPanel() {
    auto* overlay = flyingPanel.Get();
    return overlay ? overlay->CachedPanel() : nullptr;
}

// The null test matters: a layer without a live play also yields null, and comparing the two would
// call it bound.
bool HOPanelViewController::BoundTo(const HOGame* game) const { return game && panelLayer_->Game().get() == game; }

void HOPanelViewController::RepositionGrid() {
    if (auto* grid = controlsGrid.Get(this)) grid->Reposition();
}

void HOPanelViewController::DisableSpringMovement(engine::GameObject* obj) {
    if (auto* spring = obj ? obj->GetComponent<engine::ui::SpringPosition>() : nullptr) spring->SetEnabled(false);
}

// ---- erase wipe

void HOPanelViewController::StartEraseEffect(std::function<void()> onComplete, engine::ui::UIWidget* control,
                                             float effectTime) {
    // `onComplete` is called without a check on both paths, so it must hold a function.
    HOSounds::Play("ho_panel_erase");
    auto* prototype = erasePanelPrototype.Get(this);
    auto* target = control ? control->gameObject() : nullptr;
    if (!prototype || !target) {
        // No wipe to show: the entry goes after the same time.
        engine::TweenEngine::delayedCall(gameObject(), effectTime, [done = std::move(onComplete)] { done(); });
        return;
    }
    auto* parent = prototype->transform()->parent();
    auto* clipper = engine::GameObject::Instantiate(prototype->gameObject(), parent);
    auto* clip = clipper->GetComponent<engine::ui::UIPanel>();
    // The entry may sit under a parent of its own: the wipe goes where it is drawn, in the prototypes' space.
    const auto world = target->transform()->position();
    const auto at = parent ? parent->InverseTransformPoint(world) : world;
    // The parent and sibling index are read before the entry moves under the clipper; the end of
    // the wipe needs both to put it back.
    auto* home = target->transform()->parent();
    const int sibling = target->transform()->GetSiblingIndex();
    clipper->transform()->SetLocalPosition(at);
    // A sibling index has meaning only within one parent, so the clone takes the entry's place
    // only when both share it.
    if (home == parent) clipper->transform()->SetSiblingIndex(sibling);
    // Panel depths order every panel of the interface: one above the panel that drew the entry so far.
    const auto* drawnBy = engine::ui::UIPanel::Find(target->transform());
    // If a panel of depth 4 drew the entry, the clone gets 5; with no panel above the entry it
    // gets 1.
    clip->SetDepth((drawnBy ? drawnBy->depth() : 0) + 1);
    const int iw = control->width(), ih = control->height();
    const float w = static_cast<float>(iw);
    clip->clipping = engine::ui::UIPanel::Clipping::SoftClip;
    clip->SetBaseClipRegion({0, 0, w, static_cast<float>(ih)});
    clip->SetClipOffset({0, 0});
    target->transform()->SetParent(clipper->transform(), true);
    // A spring still running would keep pulling the entry about while the wipe holds it under
    // another parent.
    DisableSpringMovement(target);
    clipper->SetActive(true);

    // The spark trail rides the wipe's edge, from the right end of the entry to its left.
    engine::GameObject* effect = nullptr;
    engine::Vector3 edge = at;
    if (auto* effectPrototype = eraseEffectPrototype.Get(this)) {
        auto* effectParent = effectPrototype->transform()->parent();
        effect = engine::GameObject::Instantiate(effectPrototype, effectParent);
        // `at` is in the clipping prototype's space; an effect kept under another parent needs the
        // point converted to its own.
        if (effectParent != parent) edge = effectParent ? effectParent->InverseTransformPoint(world) : world;
        edge.x += static_cast<float>(iw / 2);
        effect->transform()->SetLocalPosition(edge);
        effect->SetActive(true);
        for (auto* ps : effect->GetComponentsInChildren<engine::ParticleSystem>(false)) ps->Play(false);
    }
    engine::Ref<engine::GameObject> clipRef(clipper), effectRef(effect), targetRef(target);
    engine::Ref<engine::Transform> homeRef(home);
    engine::Ref<HOPanelViewController> self(this);
    // Clip and sparks move by the same x. For an entry 200 wide the clip spans -100 to 100 around
    // its centre; at x = 50 it spans -150 to 50, hiding the right 50 units, and the sparks stand
    // at 100 - 50 = 50, on that edge. At x = 200 the clip has left the entry altogether.
    engine::TweenEngine::value(clipper, 0.f, w, effectTime)
        .setOnUpdate([clipRef, effectRef, edge](float x) {
            if (auto* c = clipRef.Get()) c->GetComponent<engine::ui::UIPanel>()->SetClipOffset({-x, 0});
            if (auto* e = effectRef.Get()) e->transform()->SetLocalPosition({edge.x - x, edge.y, edge.z});
        })
        .setOnComplete([clipRef, effectRef, targetRef, homeRef, sibling, self, done = std::move(onComplete)] {
            // The entry must leave the clipper before the clipper is destroyed below, or it would
            // be destroyed along with its parent. The sibling index is set after the parent
            // because it counts within it.
            if (auto* t = targetRef.Get()) {
                if (auto* back = homeRef.Get()) t->transform()->SetParent(back, true);
                t->transform()->SetSiblingIndex(sibling);
            }
            if (auto* e = effectRef.Get()) {
                for (auto* ps : e->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Stop(false, false);
                engine::Ref<engine::GameObject> later(e);
                // The effect object outlives the wipe by 0.33 seconds, which leaves particles
                // already in the air time to fade.
                engine::TweenEngine::delayedCall(0.33f, [later] {
                    if (auto* gone = later.Get()) engine::GameObject::Destroy(gone);
                });
            }
            if (auto* c = clipRef.Get()) engine::GameObject::Destroy(c);
            if (auto* panel = self.Get()) panel->RepositionGrid();
            // Last, once the entry is back in place and the grid is laid out, so the callback may
            // change the slot freely. It runs even if the panel is gone, so whatever it captures
            // needs its own check.
            done();
        });
}

// ---- end

void HOPanelViewController::Dispose() {
    // The layer is emptied, not deleted, so PanelLayer() stays valid until the destructor. A
    // second call finds nothing hooked and empty lists, and changes nothing.
    panelLayer_->Dispose();
    Controls.clear();
}

void HOPanelViewController::OnDestroyed() {
    // Runs ahead of the base class's part, so the layer has let go of the play before the window
    // is torn down further.
    Dispose();
    QMViewController::OnDestroyed();
}

void HOPanelViewController::Describe(engine::Schema<HOPanelViewController>& s) {
    s.Base<QMViewController>()
        .Field("eraseEffectPrototype", &HOPanelViewController::eraseEffectPrototype)
        .Field("erasePanelPrototype", &HOPanelViewController::erasePanelPrototype)
        .Field("Controls", &HOPanelViewController::Controls)
        .Field("controlsGrid", &HOPanelViewController::controlsGrid);
}
