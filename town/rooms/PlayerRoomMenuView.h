#pragma once
// The player-room menu, "Map"/"PlayerRoomMenu", opened by a tap on the house on the town map: one button per
// room of the house and the player's room rating. The room states are brought up to date before the buttons
// read them; an arrow bobs over the first button whose room belongs to the hinted location. Showing fades the
// window in from 0.01 and scales the house picture in; hiding does the reverse.
#include <memory>
#include <string>
#include <vector>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/ui/UIFields.h"

class PlayerRoomButton;
namespace engine::ui {
class UILabel;
class UIWidget;
}  // namespace engine::ui

class PlayerRoomMenuView : public QMViewController {
public:
    static constexpr float ArrowHeight = 110, ArrowBob = 25, ArrowBobSeconds = 1;

    engine::ui::ObjectRef<engine::GameObject> hintArrow;
    std::vector<engine::ui::ObjectRef<PlayerRoomButton>> buttons;
    engine::ui::ObjectRef<engine::ui::UILabel> ratingLabel;
    engine::ui::ObjectRef<engine::ui::UIWidget> house;     // the house picture, scaled in and out
    engine::ui::ObjectRef<engine::ui::UIWidget> controls;  // the window's controls
    std::string hintedLocation;  // location path whose room the arrow points at; empty for none

    void Init() override;
    void ShowAnimation() override;
    void HideAnimation() override;
    void UpdateRating();
    // The button the arrow stands over; null without a hint.
    PlayerRoomButton* HintedButton() const { return hinted_.Get(); }

    static void Describe(engine::Schema<PlayerRoomMenuView>& s);

protected:
    void OnDestroyed() override;

private:
    void ShowHint();
    engine::Ref<PlayerRoomButton> hinted_;
};

class PlayerRoomMenuStarter : public IWindowStarter {
public:
    explicit PlayerRoomMenuStarter(std::string hinted = {}) : hintedLocation(std::move(hinted)) {}
    std::string GetGroup() const override { return "Map"; }
    std::string GetName() const override { return "PlayerRoomMenu"; }
    void SetupModels(ViewController* window) override;
    // Makes and shows the menu; null when it could not be made (logged).
    static PlayerRoomMenuView* Show(const std::string& hintedLocation);

    std::string hintedLocation;
};
