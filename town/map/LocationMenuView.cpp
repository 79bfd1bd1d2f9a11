/*
 * Lays out a sector's locations on up to two rings of buttons and runs the menu from opening to
 * its own destruction. Init binds the buttons, fills the rings and sets their angles, so it has to
 * come before Show, which opens the rings and starts watching touches. A button's click is passed
 * on through the menu's OnClick. The first ring stands for the whole menu: its opened and closed
 * events are the ones reported, and its closing destroys the menu object.
 */
#include "town/map/LocationMenuView.h"

#include "platform/base/Log.h"

#include <algorithm>

#include "content/audio/AudioManager.h"
#include "core/startup/InstancesManager.h"
#include "gui/widgets/RadialMenu.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "scene/InputManager.h"
#include "town/map/LocationMenuButton.h"
#include "town/map/MapController.h"
#include "town/map/MapSector.h"
#include "town/map/SectorModel.h"

namespace {
// Ring angles by the number of locations, in degrees clockwise from up: which ring takes them, its start
// and its open angle. With four to six the first ring keeps the template's angles.
struct RingAngles {
    int ring;
    float start, open;
};
// The row is count - 1: two locations give ring 0 a start of 60 and an opening of 60, five give
// ring 1 a start of 240 and an opening of 60. For none, or more than six, the result is null and
// both rings keep their angles.
const RingAngles* AnglesFor(std::size_t count) {
    static const RingAngles table[] = {{0, 90, 90}, {0, 60, 60},  {0, 37.5f, 105},
                                       {1, 270, 0}, {1, 240, 60}, {1, 217.5f, 105}};
    return count >= 1 && count <= std::size(table) ? &table[count - 1] : nullptr;
}
}  // namespace

// An index outside the list gives null, so a hinted location of -1 simply shows no hint.
LocationMenuButton* LocationMenuView::Button(int index) {
    return index >= 0 && index < static_cast<int>(Buttons.size()) ? Buttons[std::size_t(index)].Get(this) : nullptr;
}

RadialMenu* LocationMenuView::Ring(int index) { return index == 0 ? Menu1.Get(this) : Menu2.Get(this); }

// Meant to run once per menu: `opened_` and `closed_` each hold a single connection, and every
// button's click gets a relay here.
void LocationMenuView::Init(std::shared_ptr<SectorModel> sector, int hintedLocation, engine::Vector3 position) {
    HintedLocation = hintedLocation;
    Sector = std::move(sector);
    // Takes the place from the caller but its own fixed depth, whatever z was passed.
    transform()->SetPosition({position.x, position.y, Depth});
    auto* menu1 = Menu1.Get(this);
    auto* menu2 = Menu2.Get(this);
    if (menu1) {
        opened_ = menu1->MenuOpened.Add([this](RadialMenu*) { OnMenu1Opened(); });
        closed_ = menu1->MenuClosed.Add([this](RadialMenu*) { OnMenu1Closed(); });
    }
    // The conditional produces a temporary list, which this reference keeps alive until the
    // function ends. Without a sector it is empty, and all the buttons are hidden.
    const auto& links = Sector ? Sector->LocationModels() : std::vector<SectorModel::LocationLink>{};
    const std::size_t count = links.size();
    if (count <= RingButtons) {
        if (menu2) menu2->gameObject()->SetActive(false);
        // Show and both ways of closing consult this flag before they touch the second ring.
        secondMenuActive = false;
    }
    // Each ring lays out only the buttons in use.
    for (int r = 0; r < 2; ++r)
        if (auto* ring = Ring(r)) ring->Controls.clear();
    for (int i = 0; i < MaxButtons; ++i) {
        auto* button = Button(i);
        if (!button) continue;
        if (static_cast<std::size_t>(i) >= count) {
            button->gameObject()->SetActive(false);
            continue;
        }
        const auto& link = links[std::size_t(i)];
        if (!link || !link->Model()) {
            // A path naming no location: left out of the menu (its entry keeps its index for the hint).
            engine::Debug::LogError("LocationMenu: no location " + (link ? link->Path() : std::string("(none)")) +
                                    " for its entry " + std::to_string(i));
            button->gameObject()->SetActive(false);
            continue;
        }
        // The ring arranges the pad, not the button object. Entries skipped above add no pad, so
        // they leave no gap in the ring.
        if (auto* ring = Ring(i < RingButtons ? 0 : 1))
            if (auto* pad = button->Button.Get(button)) ring->Controls.emplace_back(pad);
        // The button gets its state before its click is relayed to the menu's listeners.
        button->Init(link->Model());
        button->OnClick.Add([this](std::shared_ptr<LocationModel> location) { OnClick.Raise(location); });
    }
    if (const RingAngles* a = AnglesFor(count))
        if (auto* ring = Ring(a->ring)) {
            ring->startAngle = a->start;
            ring->openAngle = a->open;
        }
}

void LocationMenuView::ShowHint(bool animate) {
    if (auto* button = Button(HintedLocation)) button->ShowHint(animate);
}

void LocationMenuView::Show() {
    ShowHint(false);
    if (auto* menu1 = Menu1.Get(this)) menu1->Open();
    if (auto* menu2 = Menu2.Get(this); menu2 && secondMenuActive) menu2->Open();
    if (auto* audio = AudioManager::Instance()) audio->PlaySoundInGroup("Effects", "locationMenu_Open");
    // Show may be called again while the menu is open; a second hook would handle each touch
    // twice, and its predecessor could no longer be removed.
    if (!touch_)
        touch_ = InputManager::OnTouchStarted.Add([this](int finger, engine::Vector2 at, engine::GameObject* touched) {
            OnTouchStarted(finger, at, touched);
        });
}

// Works before or after Show. Called earlier, there is no hook to remove yet and Show will still
// add one, so the flag is what makes the touch handler do nothing.
void LocationMenuView::DisableAutoClose() {
    autoClose_ = false;
    UnhookTouches();
}

void LocationMenuView::OnTouchStarted(int, engine::Vector2, engine::GameObject* touched) {
    if (!autoClose_) return;
    auto* input = InstancesManager::Container() ? InstancesManager::InputManager() : nullptr;
    // Touches on the interface above the map leave the menu open. Without a container this test is
    // skipped.
    if (input && input->IsOverUI()) return;
    for (int i = 0; i < MaxButtons; ++i) {
        auto* button = Button(i);
        if (!button || !touched) continue;
        auto* pad = button->Button.Get(button);
        // The menu's own buttons count as inside, whether the touch hit the button object or its
        // pad; the click then takes its normal course.
        if (touched == button->gameObject() || (pad && touched == pad->gameObject())) return;
    }
    auto* sector = Sector && MapController::IsExists() ? MapController::Instance()->GetSector(Sector->Name()) : nullptr;
    // A touch on the sector is the sector's: it closes the menu itself.
    if (!sector || touched == sector->gameObject()) return;
    // Reached by a touch on nothing as well, as a null object matches neither a button nor the
    // sector. When the sector cannot be found, the check above keeps the menu open instead. Unlike
    // Close, this leaves the click listeners in place.
    if (auto* menu1 = Menu1.Get(this)) menu1->Close();
    if (auto* menu2 = Menu2.Get(this); menu2 && secondMenuActive) menu2->Close();
}

void LocationMenuView::Close() {
    // Cleared first, so a button released while the rings are still closing no longer starts
    // anything.
    OnClick.Clear();
    if (auto* menu1 = Menu1.Get(this)) menu1->Close();
    if (auto* menu2 = Menu2.Get(this); menu2 && secondMenuActive) menu2->Close();
}

void LocationMenuView::OnMenu1Opened() { MenuOpened.Raise(); }

void LocationMenuView::OnMenu1Closed() {
    // Listeners are told before the destruction is requested, so they can still use the menu
    // during the call.
    MenuClosed.Raise();
    engine::GameObject::Destroy(gameObject());
}

// The touch event belongs to the class and outlives the menu, while the handler holds a plain
// pointer to the menu; a hook left behind would call a destroyed object. Emptying the connection
// makes a second call harmless.
void LocationMenuView::UnhookTouches() {
    if (touch_) InputManager::OnTouchStarted.Remove(touch_);
    touch_ = {};
}

void LocationMenuView::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    OnClick.Clear();
    UnhookTouches();
    // Needed when the menu is destroyed without having closed, for example together with its
    // scene.
    if (auto* menu1 = Menu1.Get(this)) {
        menu1->MenuOpened.Remove(opened_);
        menu1->MenuClosed.Remove(closed_);
    }
}

QM_COMPONENT(LocationMenuView, "LocationMenuView");

// The sector, the hinted location and the open state are not listed: they are set at run time.
void LocationMenuView::Describe(engine::Schema<LocationMenuView>& s) {
    s.Field("ButtonsCount", &LocationMenuView::ButtonsCount)
        .Field("Buttons", &LocationMenuView::Buttons)
        .Field("Menu1", &LocationMenuView::Menu1)
        .Field("Menu2", &LocationMenuView::Menu2);
}
