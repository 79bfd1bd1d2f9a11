/*
 * Turns a location into the look and behaviour of one menu button. Init works out the lock state,
 * sets the sprites and texts, and connects the pad's input; it can run again on the same button,
 * and does so when the lock timer ends. Unfollow and Disconnect undo the two kinds of
 * subscription, to the timer and to the input sink. Both must have run before the button goes
 * away, because the handlers hold a plain pointer to it.
 */
#include "town/map/LocationMenuButton.h"

#include "content/audio/AudioManager.h"
#include "core/timers/Timer.h"
#include "ho/LocationModel.h"
#include "ho/launch/UniversalController.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/atlas/TextMesh.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "scene/InputSink.h"
#include "town/map/MapArrow.h"

namespace {
// Without a profile the player counts as level 1, so a location needing level 2 or more shows as
// locked.
int PlayerLevel(const LocationModel& location) {
    const auto profile = location.Profile();
    return profile ? profile->Level() : 1;
}
}  // namespace

void LocationMenuButton::Show(engine::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

void LocationMenuButton::InitStub() {
    stub_ = true;
    // Removes handlers left from an earlier Init, which is what makes a stub ignore taps.
    Disconnect();
    if (auto* lock = Lock.Get(this)) lock->gameObject()->SetActive(false);
    if (auto* pad = Button.Get(this)) pad->SetSprite(pad->Collection(), ClosedPad);
    if (auto* icon = Icon.Get(this)) icon->gameObject()->SetActive(false);
}

void LocationMenuButton::Init(std::shared_ptr<LocationModel> location) {
    model = std::move(location);
    // A null location clears `model` and leaves the display untouched.
    if (!model) return;
    data = model->LocationData();
    if (model->GameType == ::GameType::MiniGame && model->MiniGameType == ::MiniGameType::None) {
        InitStub();
        return;
    }
    stub_ = false;
    // The old timer must be released before `timer` is overwritten; otherwise its handler could no
    // longer be removed.
    Unfollow();
    bool finished = false;
    timer = model->GetLinkedTimer(model->LockTimerName(), finished);
    if (finished) {
        // The lock ran out while nobody listened (the game was closed): the key items are no longer needed.
        if (data) data->ItemsNeeded.clear();
    } else if (timer) {
        // Connected just while the lock still runs; an already finished timer is dealt with above
        // and needs no handler.
        timerEnd_ = timer->OnTimerFinished.Add([this](Timer* t) { OnTimerFinished(t); });
    }
    Show(InfoPanel.Get(this), true);
    const bool levelLocked = PlayerLevel(*model) < model->NeededLevel();
    const bool keyLocked = data && !data->ItemsNeeded.empty();
    auto* pad = Button.Get(this);
    auto* icon = Icon.Get(this);
    if (icon) icon->gameObject()->SetActive(true);
    // The level lock goes before the key lock. At level 3, a location that needs level 5 and key
    // items shows the panel with "5" and hides the key lock; at level 5 the panel goes and the key
    // lock appears.
    if (levelLocked || keyLocked) {
        Show(LockPanel.Get(this), levelLocked);
        if (levelLocked) {
            if (auto* level = LevelText.Get(this)) level->text = std::to_string(model->NeededLevel());
        }
        if (auto* lock = Lock.Get(this)) lock->gameObject()->SetActive(!levelLocked);
        if (pad) pad->SetSprite(pad->Collection(), ClosedPad);
        if (icon) icon->SetSprite(icon->Collection(), model->Name() + LockedIconSuffix);
    } else {
        Show(LockPanel.Get(this), false);
        if (auto* lock = Lock.Get(this)) lock->gameObject()->SetActive(false);
        if (pad) pad->SetSprite(pad->Collection(), OpenPad);
        if (icon) icon->SetSprite(icon->Collection(), model->Name());
    }
    // The cost is shown as a deduction: 30 becomes "-30".
    if (auto* energy = EnergyNeededText.Get(this))
        energy->text = "-" + std::to_string(UniversalController::GetLocationEnergyCost(model));
    // Locked locations are connected too, so their click reaches the menu, which gets the model
    // and decides what follows.
    Connect();
}

void LocationMenuButton::Connect() {
    // The held sink marks the button as connected. Without this test each further Init would add
    // another pair of handlers, and one release would raise OnClick several times.
    if (sinkHeld_) return;
    auto* pad = Button.Get(this);
    if (!pad) return;
    auto* sink = pad->gameObject()->GetComponent<InputSink>();
    if (!sink) sink = pad->gameObject()->AddComponent<InputSink>();
    sinkHeld_ = sink;
    down_ = sink->OnDown.Add([this](engine::GameObject*) {
        if (auto* audio = AudioManager::Instance()) audio->PlaySoundInGroup("Effects", "click_1");
    });
    // Reads `model` at the moment of release, so after another Init the same handler reports the
    // new location.
    up_ = sink->OnUp.Add([this](engine::GameObject*) { OnClick.Raise(model); });
}

void LocationMenuButton::Disconnect() {
    if (auto* sink = static_cast<InputSink*>(sinkHeld_.Get())) {
        sink->OnDown.Remove(down_);
        sink->OnUp.Remove(up_);
    }
    // Clearing the reference lets a later Connect add the handlers again, for instance when a stub
    // becomes a real location.
    sinkHeld_.Reset();
}

void LocationMenuButton::ShowHint(bool animate) {
    if (auto* arrow = HintArrow.Get(this)) arrow->Show(animate);
}

void LocationMenuButton::OnTimerFinished(Timer*) {
    Unfollow();
    if (data) data->ItemsNeeded.clear();
    // A full Init rather than a change of sprites, because the level lock may still hold after the
    // key lock has ended.
    Init(model);
}

void LocationMenuButton::Unfollow() {
    if (timer && timerEnd_) timer->OnTimerFinished.Remove(timerEnd_);
    timerEnd_ = {};
    timer.reset();
}

void LocationMenuButton::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    // A button gone before its lock timer ends must not be called when it does.
    Unfollow();
    Disconnect();
    // Drops the listeners, so the button keeps nothing alive through their captures.
    OnClick.Clear();
}

QM_COMPONENT(LocationMenuButton, "LocationMenuButton");

// Lists the scene references; the model, its data and the timer come from Init.
void LocationMenuButton::Describe(engine::Schema<LocationMenuButton>& s) {
    s.Field("Button", &LocationMenuButton::Button)
        .Field("EnergyNeededText", &LocationMenuButton::EnergyNeededText)
        .Field("Icon", &LocationMenuButton::Icon)
        .Field("HintArrow", &LocationMenuButton::HintArrow)
        .Field("LockPanel", &LocationMenuButton::LockPanel)
        .Field("LevelText", &LocationMenuButton::LevelText)
        .Field("Lock", &LocationMenuButton::Lock)
        .Field("InfoPanel", &LocationMenuButton::InfoPanel);
}
