#pragma once
// One round button of the location menu: the location's icon and energy cost, and while the location is closed
// the level it needs or a key-item lock. Pressing plays the click, releasing hands the location to the menu. A
// running lock timer is followed: when it ends the key items are cleared and the button shows the new state.
#include <memory>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"

class LocationModel;
class LocationData;
class MapArrow;
class Timer;
namespace engine {
class AtlasSprite;
class TextMesh;
class GameObject;
}  // namespace engine

class LocationMenuButton : public SceneBehaviourEx {
public:
    static inline const std::string OpenPad = "Location_Detail_PadBorder";
    static inline const std::string ClosedPad = "Location_Detail_Pad";
    static inline const std::string LockedIconSuffix = "_locked";

    engine::Event<std::shared_ptr<LocationModel>> OnClick;  // raised when the button is released
    engine::ui::ObjectRef<engine::AtlasSprite> Button;      // the pad; carries the button's input sink
    engine::ui::ObjectRef<engine::TextMesh> EnergyNeededText;
    engine::ui::ObjectRef<engine::AtlasSprite> Icon;
    engine::ui::ObjectRef<MapArrow> HintArrow;
    engine::ui::ObjectRef<engine::GameObject> LockPanel;  // the level lock, holding LevelText
    engine::ui::ObjectRef<engine::TextMesh> LevelText;
    engine::ui::ObjectRef<engine::AtlasSprite> Lock;  // the key-item lock
    engine::ui::ObjectRef<engine::GameObject> InfoPanel;
    std::shared_ptr<LocationModel> model;
    std::shared_ptr<::LocationData> data;
    std::shared_ptr<Timer> timer;  // the running lock timer, when one runs

    void Init(std::shared_ptr<LocationModel> location);
    // A location that plays nothing: a closed pad without icon that ignores taps.
    void InitStub();
    void ShowHint(bool animate);
    bool IsStub() const { return stub_; }

    static void Describe(engine::Schema<LocationMenuButton>& s);

protected:
    void OnDestroyed() override;

private:
    void OnTimerFinished(Timer* t);
    void Unfollow();
    void Connect();
    void Disconnect();
    void Show(engine::GameObject* obj, bool on);

    bool stub_ = false;
    engine::Ref<engine::Component> sinkHeld_;  // the sink the handlers were added to
    engine::Connection down_{}, up_{}, timerEnd_{};
};
