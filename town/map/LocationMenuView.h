#pragma once
// The radial menu a sector of several locations opens beside itself: one round button per location (the first
// six), on up to two rings of three. It closes on a touch on the map outside its buttons and its sector, and
// destroys itself once its first ring has closed.
#include <memory>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "gui/windows/IWindowStarter.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/ui/UIFields.h"

class LocationMenuButton;
class LocationModel;
class RadialMenu;
class SectorModel;

class LocationMenuView : public SceneBehaviourEx {
public:
    static constexpr int MaxButtons = 6;
    static constexpr int RingButtons = 3;
    static constexpr float Depth = 10;  // the menu's z

    engine::Event<std::shared_ptr<LocationModel>> OnClick;           // a location button was tapped
    engine::Event<> MenuOpened;                                      // the first ring has opened
    engine::Event<> MenuClosed;                                      // the first ring has closed
    int ButtonsCount = MaxButtons;                                   // the template's; not read
    std::vector<engine::ui::ObjectRef<LocationMenuButton>> Buttons;  // 0-2 first ring, 3-5 second
    engine::ui::ObjectRef<RadialMenu> Menu1;
    engine::ui::ObjectRef<RadialMenu> Menu2;
    int HintedLocation = -1;  // index of the button the arrow points at; -1: none
    std::shared_ptr<SectorModel> Sector;
    bool secondMenuActive = true;

    // The sector's node, the index of its hinted location (-1: none) and the menu's world position.
    void Init(std::shared_ptr<SectorModel> sector, int hintedLocation, engine::Vector3 position);
    void Show();
    void ShowHint(bool animate);
    void Close();
    // Touches elsewhere no longer close the menu.
    void DisableAutoClose();
    LocationMenuButton* Button(int index);
    RadialMenu* Ring(int index);

    static void Describe(engine::Schema<LocationMenuView>& s);

protected:
    void OnDestroyed() override;

private:
    void OnTouchStarted(int finger, engine::Vector2 at, engine::GameObject* touched);
    void UnhookTouches();
    void OnMenu1Opened();
    void OnMenu1Closed();

    engine::Connection touch_{}, opened_{}, closed_{};
    bool autoClose_ = true;
};

// Names the menu's template: the sector makes the menu straight from "GUI/Map/LocationMenu".
class LocationMenuStarter : public IWindowStarter {
public:
    explicit LocationMenuStarter(std::shared_ptr<SectorModel> sector) : sector(std::move(sector)) {}
    std::string GetGroup() const override { return "Map"; }
    std::string GetName() const override { return "LocationMenu"; }
    void SetupModels(ViewController*) override {}
    std::shared_ptr<SectorModel> sector;
};
