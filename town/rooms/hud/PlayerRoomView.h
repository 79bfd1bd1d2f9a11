#pragma once
// The room HUD "PlayerRoom"/"PlayerRoomView", made by the room content when it loads and ending with the room
// scene (it never closes itself): the room rating, the slots' floating buttons under the room interface, the
// photo button and the exit to the town map. While a slot window is open it adds the coupons panel and the coin
// and crystal pad, each at most once.
#include <memory>
#include <vector>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/ui/UIFields.h"

class PlayerRoomController;
class PlayerRoomModel;
class PlayerRoomSlotModel;
class MakePhotoController;
namespace engine {
class Camera;
}
namespace engine::ui {
class UILabel;
class UIPanel;
class UIProgressBar;
}  // namespace engine::ui

namespace PlayerRoom {

class PlayerRoomSlotButton;

class PlayerRoomView : public QMViewController {
public:
    static constexpr float RoomUIFadeSeconds = 0.5f;
    static inline const std::string FirstScreenshotMaker = "Screenshot/FirstScreenshotMakerForHouse";
    static inline const std::string ScreenshotMaker = "Screenshot/ScreenshotMakerForHouse";
    static inline const std::string RatingStatistic = "RoomRating";
    static inline const std::string MapScene = "Map";

    // The player's place on the room-rating board, 1-based; 0 when no place was received.
    static inline int LeaderboardPosition = 0;
    engine::Event<> OnShowRoomUI;  // the room interface is shown again

    engine::ui::ObjectRef<engine::GameObject> slotButtonTemplate;
    engine::ui::ObjectRef<engine::ui::UIPanel> roomUIPanel;
    engine::ui::ObjectRef<engine::ui::UILabel> ratingLabel;
    engine::ui::ObjectRef<engine::GameObject> ratingProgress;  // shown as laid out; nothing drives it
    engine::ui::ObjectRef<engine::GameObject> exitButton, photoButton;

    std::vector<engine::Ref<PlayerRoomSlotButton>> slotButtons;
    engine::Ref<ViewController> playerRoomResourcesView;
    engine::Ref<ViewController> resourcesView;
    std::shared_ptr<PlayerRoomModel> room;
    int maxRoomRating = 0;

    void Init() override;
    void CloseSingle() override {}
    void UpdateRating();
    // A slot button at the screen point (pixels), under the room interface; null without a template (logged).
    PlayerRoomSlotButton* CreateSlotButton(std::shared_ptr<PlayerRoomSlotModel> slot, float screenX, float screenY,
                                           float screenZ);
    void DestroySlotButton(PlayerRoomSlotButton* button);
    void ShowResourcesPanel();
    void HideResourcesPanel();
    void ShowRoomUI();
    void HideRoomUI();
    void MakePhotoClick();
    void Exit();
    engine::Camera* ViewCamera();

    static void Describe(engine::Schema<PlayerRoomView>& s);

protected:
    void OnDestroyed() override;

private:
    MakePhotoController* Photo() const;
    void StartPhoto();
    engine::Connection rating_{};
    bool hooked_ = false;
};

class PlayerRoomViewStarter : public SimpleWindowStarter {
public:
    PlayerRoomViewStarter() : SimpleWindowStarter("PlayerRoom", "PlayerRoomView") {}
};

}  // namespace PlayerRoom
