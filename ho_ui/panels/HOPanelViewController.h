#pragma once
// The base window of every find panel kind: the slot widgets and their lookup by slot number, the erase
// wipe of a found entry, showing and dimming a slot, the first-use message of a mode, and the overlay window
// under which found objects fly to their slots. It blocks no input and opens and closes without animation;
// once on screen it starts the play through its layer, so that a play never begins before its panel shows.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HOPanelLayer.h"
#include "gui/windows/QMViewController.h"
#include "ho/HOFindPanel.h"
#include "platform/ui/UIFields.h"

namespace engine::ui {
class UIGrid;
class UIPanel;
class UIWidget;
}  // namespace engine::ui
class PlayerInfoModel;

class HOPanelViewController : public QMViewController, public HOFindPanel {
public:
    // Templates of the erase wipe, cloned for each wipe: a particle effect and a clipping panel.
    engine::ui::ObjectRef<engine::GameObject> eraseEffectPrototype;
    engine::ui::ObjectRef<engine::ui::UIPanel> erasePanelPrototype;
    // The slot widgets; a slot's widget is named with a prefix and its slot number ("Slot0").
    std::vector<engine::ui::ObjectRef<engine::ui::UIWidget>> Controls;
    engine::ui::ObjectRef<engine::ui::UIGrid> controlsGrid;  // may be absent

    HOPanelViewController();
    ~HOPanelViewController() override;

    HOPanelLayer* PanelLayer() const { return panelLayer_.get(); }
    // The overlay window opened by Show; null before.
    ::ViewController* FlyingPanelWindow() const { return flyingPanel.Get(); }
    // The HUD's widget framing the playable screen area; null without a HUD.
    engine::ui::UIWidget* screenArea() const;
    // The window name its starter gives ("TextMixPanel"); names the first-use message.
    std::string WindowName() const;

    // ---- window
    void Init() override;
    void Show() override;
    void OnShown() override;

    // ---- panel
    virtual void Dispose();
    // How many objects are listed at once (the play controller's rule).
    virtual int HowMuchObjectsAreActive() const;
    // Asked once per play when the panel is on screen; a kind records its first-use flag here.
    virtual bool ShouldShowInfoMessage() { return false; }
    // Stops the play's timer and opens the mode's message; its closing starts the timer again.
    virtual void ShowInfoMessage();
    virtual void HideInfoMessage();
    // The slot widget whose name ends in the decimal number n after a prefix ("Slot1" for 1, never for 10);
    // null when none.
    virtual engine::ui::UIWidget* FindControlByIndex(int n);
    engine::ui::UIWidget* FindControlByIndex(HOObject* object) override;
    // Tweens the object's slot to `value` alpha over `time` seconds; nothing while the object is being picked
    // up or when it is not listed.
    virtual void SetAlpha(HOObject* object, float value, float time);
    // Wipes `control` out from right to left over `effectTime` seconds, then puts it back and runs `onComplete`.
    // Without an erase panel prototype nothing is shown and `onComplete` runs after the same time.
    void StartEraseEffect(std::function<void()> onComplete, engine::ui::UIWidget* control, float effectTime);
    static void DisableSpringMovement(engine::GameObject* obj);
    // Lays the slots out again, when there is a grid.
    void RepositionGrid();

    // ---- what the play asks
    engine::ui::UIPanel* FlyingPanel() override;
    std::vector<HOObject*> PlayableObjects() override;
    ::ViewController* Window() override { return this; }
    std::vector<engine::ui::UIWidget*> ControlWidgets() override;
    bool BoundTo(const HOGame* game) const override;

    static void Describe(engine::Schema<HOPanelViewController>& s);

    // The first-use rule of a mode: records `value` in the profile's `list` the first time it is asked (at any
    // level), and answers true only then and, with a cap, while the player's level is below it.
    static bool FirstUse(std::vector<int> PlayerInfoModel::*list, int value, std::optional<int> levelCap);
    // Stops the play's timer and opens the message "ID_Text_HOMode_InfoMessage_" + `windowName`; its closing
    // runs `onClosed`. Without a message window `onClosed` runs at once.
    static void ShowModeMessage(const std::string& windowName, std::function<void()> onClosed);
    // Starts the running play's timer again.
    static void ResumePlayTimer();

protected:
    void OnDestroyed() override;
    // The play was started by an earlier OnShown.
    bool PlayStarted() const { return playStarted_; }

private:
    void Preload();

    std::unique_ptr<HOPanelLayer> panelLayer_;
    engine::Ref<::ViewController> flyingPanel;
    bool playStarted_ = false;
};
