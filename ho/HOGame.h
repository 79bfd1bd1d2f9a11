#pragma once
// One play of a hidden-object scene: which findable objects take part and which stay as decoration, how
// many are listed and tappable at once, the found sequence of a tapped object, the next object from a
// shuffled queue taking a found one's place, the penalty for repeated taps on the background, and the win
// when nothing is left to find.
// Index: construction · initialisation · found objects · wrong taps · views · interface clean-up.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HOFindPanel.h"
#include "game/BaseGame.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"

class HOData;
class HOGameActivator;
class HOObject;
class HOVisualObject;
class InputSink;
class SceneAndGUIModifier;
class ViewController;

class HOGame : public BaseGame {
public:
    using CheckWinDelegate = std::function<bool()>;

    struct HOBoundsInfo {
        engine::Ref<HOVisualObject> VisualObject;
        engine::Bounds bounds;  // world units: the renderer's bounds
        float Intersect = 0;    // summed share of the object's screen rectangle covered in one test
    };
    // A rectangle in screen pixels (only x and y matter).
    struct ScreenRect {
        float x = 0, y = 0, w = 0, h = 0;
    };

    engine::Event<HOObject*, HOObject*> OnObjectChangedObject;  // found, next (null: none)
    engine::Event<HOObject*> OnObjectStartAction;
    engine::Event<HOObject*> OnObjectEndAction;
    engine::Event<> OnInitialized;
    engine::Event<> OnTimerAlert;  // the HUD flashes its timer

    engine::Ref<HOGameActivator> hoGameActivator;
    std::deque<engine::Ref<HOVisualObject>> vosQueue;
    std::vector<engine::Ref<HOVisualObject>> HOVisualObjectsWithOrder;
    int failureTapCounter = 0;
    // The find panel windows; the activator sets them.
    engine::Ref<ViewController> HOPanelViewController;
    engine::Ref<ViewController> HOPanelViewControllerAdditional;

    // Makes the play of `activator` and makes it the launcher's running play.
    static std::shared_ptr<HOGame> Create(HOGameActivator* activator);
    explicit HOGame(HOGameActivator* activator);
    ~HOGame() override;

    // ---- base overrides
    // Made on first use with the hidden-object tool set.
    std::shared_ptr<HOHintManager> HintManager() override;
    bool Playable() const override;
    bool InAnimation() const override;
    bool IsComplete() const override;
    float TimeAmount() const override;
    void HintManagerOnHintFinished() override;
    void ApplyAdditions(const std::shared_ptr<SceneAndGUIModifier>& sceneAndGUIModifier) override;
    void Dispose() override;

    // ---- play
    // Prepares the play; the find panel calls it once it has been shown.
    virtual void Init();
    virtual void HandleObjectStartAction(HOObject* hoObject);
    virtual void HandleObjectEndAction(HOObject* hoObject);
    // Retires a found object and brings in the next.
    virtual void ProcessObject(HOObject* hoObject);
    // The find panel's entry of the found object is gone.
    virtual void OnObjectChangedFromGUI(HOObject* hoObject);

    void SetCheckWin(CheckWinDelegate check) { checkWin = std::move(check); }
    bool CheckWin() const;
    void ProcessWin();
    void ActivateTapFailureCounter();
    void DeactivateTapFailureCounter();
    // Wrong taps stop counting while a tool runs; the registry stays (DeactivateTapFailureCounter ends it).
    void SuspendTapFailureCounter();
    void Background_OnUp(engine::GameObject* sender);
    void TimerAlert() { OnTimerAlert.Raise(); }

    // ---- views
    std::shared_ptr<::HOData> HOData() const;
    std::vector<HOObject*> HOObjects() const;
    std::vector<HOVisualObject*> HOVisualObjects() const;
    // The listed objects that exist and take taps.
    std::vector<HOObject*> HOActiveObjects() const;
    std::vector<HOObject*> GetHOActiveObjectsToTargetAmount(int amount) const;
    HOObject* GetTargetObject(int index) const;
    HOObject* GetTargetObjectByLocalizationName(const std::string& name) const;
    HOFindPanel* FindPanel() const;
    void ToShowInGUI(HOObject* obj);
    void ToShadowInGUI(HOObject* obj);
    void UpdateViewport();
    bool Initialized() const { return initialized_; }
    // Every mode addition of the play, in the order they were made.
    const std::vector<std::shared_ptr<GameAddition>>& ModeAdditions() const { return modeAdditions_; }

    // ---- interface clean-up
    // Removes the objects largely under interface sprites, and outside the differences mode those outside
    // the zoomed-out view.
    void CleaningObjectsWhichIntersectGUI();
    // Marks every object whose rectangle the `gui` rectangles cover by at least `percent` in sum.
    static void selectIntersectionBounds(std::vector<HOBoundsInfo>& infos, const std::vector<ScreenRect>& gui,
                                         const std::vector<ScreenRect>& objectRects, float percent,
                                         std::vector<HOVisualObject*>& marked);

    // Whether the tutorial stage is complete (or every tutorial is); installed by the tutorials.
    static inline std::function<bool(const std::string&)> tutorialStageComplete = [](const std::string&) {
        return false;
    };
    // What the play asks of the libraries above it: the end windows to preload, the HUD to open (it sets
    // MainPanelViewController) and to build its tool buttons, the HUD's tool buttons to stop when the last
    // object is tapped. Each stays empty until its library installs it. onWin replaces the launcher's end of
    // a won play (tests).
    static inline std::function<void()> preloadWindows;
    static inline std::function<void(HOGame*)> openMainPanel;
    // The HUD's screen-area right-anchor offset in screen pixels (negative: the strip the HUD keeps); empty
    // without a HUD.
    static inline std::function<std::optional<float>(const HOGame*)> hudScreenAreaRight;
    // The scene camera's viewport width (of 1) on a screen W pixels wide that leaves the HUD's strip of `right`
    // screen pixels free; it ends on a whole pixel.
    static float FittedViewportWidth(float W, float right);
    static inline std::function<void(HOGame*)> initHints;
    static inline std::function<void()> lastObjectStarting;
    static inline std::function<void()> onWin;
    // Template paths made once before the first tap so that the first found effect does not stall.
    static const std::vector<std::string>& PreloadTemplates();

private:
    void CleaningUsedObject();
    void Preload();
    void SubscribeZoomer();
    void UnsubscribeZoomer();
    InputSink* BackgroundSink() const;
    bool HasSceneModifier(int modifier) const;
    std::shared_ptr<SceneAndGUIModifier> Mode() const;

    CheckWinDelegate checkWin;
    std::vector<std::shared_ptr<GameAddition>> modeAdditions_;
    engine::Connection zoomerConnection_{};
    bool won_ = false;
    bool initialized_ = false;
    bool disposed_ = false;
};
