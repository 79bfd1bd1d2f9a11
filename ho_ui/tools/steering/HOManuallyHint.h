#pragma once
// Base of the tools the player steers by hand (the pendant, the night flashlight): it builds the hint area (the
// GUI panels inside which a detector may move), measures those panels in screen pixels, picks the panel and
// the scene camera of a screen point and gives a detector its move areas there. A tool runs until it ends
// itself or a press on any tool button ends it (the counters ask IsHandSteered). In a night play the
// flashlight rides on the tool's own object while the tool runs.
#include <utility>
#include <vector>

#include "ho/tools/HOHint.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"

namespace engine {
class Camera;
class GameObject;
namespace ui {
class UIPanel;
}
}  // namespace engine
class ADetector;

class HOManuallyHint : public HOHint {
public:
    // A panel and its box in screen pixels (centre and size; z 0).
    struct PanelBounds {
        engine::Ref<engine::ui::UIPanel> panel;
        engine::Bounds box;
    };

    explicit HOManuallyHint(HOHintManager* hm);
    ~HOManuallyHint() override;

    bool IsHandSteered() const override { return true; }
    // In a night play mounts the flashlight's mover on SelfObject; subclasses call it once their object exists.
    void StartHint(Finish finish) override;
    // Dispose.
    void FinishHint() override;
    // Night: the flashlight goes back under its panel and SelfObject is destroyed; otherwise the hint area
    // goes, with whatever is parented under it. Panels and their boxes are forgotten either way.
    void Dispose() override;
    bool Running() const { return running_; }

    engine::GameObject* SelfObject() const { return selfObject.Get(); }
    void SetSelfObject(engine::GameObject* go) { selfObject = go; }
    // The panels of the hint area in hierarchy order, built on first need.
    const std::vector<engine::Ref<engine::ui::UIPanel>>& Panels();
    const std::vector<PanelBounds>& Bounds() const { return bounds; }
    // Makes the hint area of the mode (two panels in differences, else one) and measures its panels; the
    // root's own panel and a panel named "FakePanel" are left out.
    std::vector<engine::Ref<engine::ui::UIPanel>> CreatePanels();
    void AddPanelBounds(engine::ui::UIPanel* panel);
    // The panel of a screen point (pixels) and the copy camera matched with it by index; the first panel and
    // no camera when the cameras cannot decide; null without panels.
    engine::ui::UIPanel* GetSuitablePanel(engine::Vector3 position, engine::Camera** camera = nullptr);
    // The screen box of GetSuitablePanel(position); the whole screen without panels.
    engine::Bounds GetSuitableBoundsArea(engine::Vector3 position);
    static bool IsAssignMoveAreasInDynamic();
    // The detector's camera and move areas at the centre of the scene camera (the right copy in differences),
    // its mover under that point's panel; always true.
    virtual bool AssignStartingMoveAreas(ADetector* detector);
    // In differences, the copy camera under the point becomes the detector's when it is another one; then
    // the move areas and the panel follow the point. False when nothing changed.
    virtual bool AssignMoveAreasByTouchPosition(ADetector* detector, engine::Vector3 position);

    static bool InDifferencesMode();
    static bool InNightMode();

protected:
    // Runs the finish the tool was started with, once.
    void CallFinish();
    // Puts the detector's mover under the panel of `position`, keeping its world place, at scale one.
    void MountUnderPanel(ADetector* detector, engine::Vector3 position);

    engine::Ref<engine::GameObject> selfObject;
    std::vector<engine::Ref<engine::ui::UIPanel>> panels;
    std::vector<PanelBounds> bounds;
    Finish finish_;
    bool running_ = false;
};
