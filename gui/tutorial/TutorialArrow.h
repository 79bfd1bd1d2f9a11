#pragma once
// The tutorial arrow: one window that points at a target object with a bobbing arrow, a blocker that leaves
// only the target's area open and, on the first tap beside it, a dark screen with a bright hole around it.
// Asking again for the same target gives the same window unchanged.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/base/Math.h"
#include "platform/engine/physics/Collider.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/widgets/UISprite.h"

class TutorialArrowWindow;

// Pixels the hole's sprite spans at scale 1 (its width in its atlas, or the widget's own while the atlas is not
// loaded).
float HoleUnit(const engine::ui::UISprite& hole);

class TutorialArrow {
public:
    // The way the arrow points: ToLeft sits right of the target, ToRight left of it, ToBottom above it and
    // ToTop below it; Invisible draws no arrow. Stored in stage data as its number.
    enum class TypeOfDirection : std::int32_t { ToLeft = 0, ToRight = 1, ToBottom = 2, ToTop = 3, Invisible = 4 };
    static bool IsDirection(TypeOfDirection d) {
        return static_cast<std::int32_t>(d) >= 0 && static_cast<std::int32_t>(d) <= 4;
    }

    // The direction after `d`, wrapping from Invisible to ToLeft.
    static TypeOfDirection Next(TypeOfDirection d) {
        return static_cast<TypeOfDirection>((static_cast<std::int32_t>(d) + 1) % 5);
    }
    // Degrees about the view axis of an arrow picture that points right at 0.
    static float Rotation(TypeOfDirection d);
    // Interface pixels from the target's centre to the arrow's: half the arrow's width (truncated) beyond
    // half the target's side (`halfSize`) on the side the arrow sits.
    static engine::Vector2 Offset(TypeOfDirection d, int arrowWidth, engine::Vector2 halfSize);

    // The window pointing at `target`, opened when it has none (one window per target: asking again for the
    // same target returns its window unchanged); null when its template is missing or there is no target.
    static TutorialArrowWindow* ShowObject(engine::GameObject* target, TypeOfDirection direction, bool nonBlocking,
                                           bool useDarkHole, float holeSizeCoeff, float tweenTime,
                                           float tweenDistanceInPix);
    // The blocker with its open area over `target`: no arrow, no dark hole.
    static void ShowObject(engine::GameObject* target) {
        ShowObject(target, TypeOfDirection::Invisible, false, false, 1.4f, 1.f, 50.f);
    }
    // Closes the window pointing at `target`; nothing when there is none.
    static void HideObject(engine::GameObject* target);
    // After the target moved or changed size: re-sizes and re-places the open area and the hole; re-places
    // only; re-sizes only. Nothing when the target has no window.
    static void UpdateObject(engine::GameObject* target);
    static void UpdateObjectPosition(engine::GameObject* target);
    static void UpdateBlockedColliders(engine::GameObject* target);

    // Targets outside the interface (objects of the scene layer) are measured and touched through these,
    // installed by the tutorial layer. `place` answers false for an object of no scene layer, else its size
    // in interface pixels and its centre in world units of the interface camera. `tap` gives the object's
    // input sink a press and then a release-as-click.
    struct ScenePlacement {
        engine::Vector2 sizeInPixels;
        engine::Vector3 worldPosition;
    };
    static inline std::function<bool(engine::GameObject*, ScenePlacement&)> placeSceneTarget;
    static inline std::function<void(engine::GameObject*)> tapSceneTarget;

    // Opens the quit-game window (installed by the online layer); null when none opened.
    static inline std::function<ViewController*()> createQuitGameWindow;
    // The back key over a tutorial overlay: the toolkit's ignore-all-events flag is lifted so the quit window
    // can be used, and put back when it closes, or at once when no quit window opened.
    static void OpenQuitWindowKeepingInputLock();
};

class TutorialArrowWindow : public QMViewController {
public:
    using Direction = TutorialArrow::TypeOfDirection;
    struct Settings {
        Direction direction = Direction::ToRight;
        bool nonBlocking = true;
        bool useDarkHole = false;
        float holeSizeCoeff = 1.f;
        float tweenTime = 1.f;            // seconds of one swing
        float tweenDistanceInPix = 50.f;  // interface pixels of the swing
    };

    // From the template.
    engine::ui::ObjectRef<engine::ui::UIWidget> ArrowPicture;   // points right at rotation 0; "Arrow"
    engine::ui::ObjectRef<engine::ui::UIWidget> BlockedWidget;  // the open area laid over the target
    engine::ui::ObjectRef<engine::BoxCollider> BoxCollider;     // catches taps on the open area
    engine::ui::ObjectRef<engine::ui::UIEventListener> EventListener;
    std::vector<engine::ui::ObjectRef<engine::ui::UIWidget>> BlockedWidgetAnchors;  // panels around it
    engine::ui::ObjectRef<engine::ui::UISprite> Hole;  // a dark sprite with a clear centre; optional
    float HoleClearSpan = 1.f;                         // the share of the hole sprite's width its clear centre spans

    engine::Ref<engine::GameObject> Target;
    Settings Arrow;

    // The window opened last that is still there, or null.
    static TutorialArrowWindow* Open() { return open_.Get(); }
    void Init() override;
    // Sets the window up for its settings (called once they are given): the blocker goes for a non-blocking
    // window; a target of the interface takes taps on the open area itself, one of the scene hears them
    // forwarded; the arrow fades in and bobs.
    void Setup();
    // Interface pixels of the target (its box collider, else its widget; a scene object through the hook);
    // zero for a missing target or one of another layer.
    engine::Vector2 TargetSize() const;
    // The target's centre (its box collider's centre when it has one) in this window's local units.
    engine::Vector3 TargetPosition() const;
    // The open area takes the target's size in whole pixels and the panels around it follow.
    void ApplyBlockedColliders();
    // The open area and the hole are put over the target; the hole spans its larger side times the factor.
    void ApplyBlockedPosition();
    // Turns the arrow for the direction, puts it beside the target and starts its bobbing.
    void ApplyArrow();
    void PlaceArrow() { ApplyArrow(); }
    // A tap on the open area over a scene target: its input sink hears a press, then a click.
    void Click(engine::GameObject*);
    // A tap beside the open area: the first one closes the darkness in on the target from beyond the screen.
    void OnClick();
    // Opens the quit window; the arrow stays.
    void OnBackButton() override { TutorialArrow::OpenQuitWindowKeepingInputLock(); }
    // The panel fades in over ShowTime, then the window is shown; the arrow fades in over half a second.
    void ShowAnimation() override;
    // The panel and the arrow fade out over ShowTime, then the window is hidden.
    void HideAnimation() override;
    // The open area keeps its collider while the window animates.
    void DisableColliders() override {}
    void EnableColliders() override {}
    int BobbingTween() const { return bobTween_; }
    // Interface pixels the hole's clear centre spans at scale 1; 0 without a hole.
    float HoleClearUnit() const;

    static void Describe(engine::Schema<TutorialArrowWindow>& s);

protected:
    void OnDestroyed() override;

private:
    friend class TutorialArrow;
    static inline engine::Ref<TutorialArrowWindow> open_;
    // Every open arrow window, one per target; entries whose window went are dropped when met.
    static inline std::vector<engine::Ref<TutorialArrowWindow>> windows_;
    float HoleScaleFor(float pixels) const;
    float holeAlpha_ = 1.f;
    int bobTween_ = -1;
};

// Opens "Tutorial"/"ArrowWindow" with its target and settings, handed over before the window's set-up.
class TutorialArrowStarter : public IWindowStarter {
public:
    TutorialArrowStarter(engine::GameObject* target, TutorialArrow::TypeOfDirection direction, bool nonBlocking,
                         bool useDarkHole, float tweenTime, float tweenDistanceInPix, float holeSizeCoeff)
        : target_(target), proxy_{direction, nonBlocking, useDarkHole, holeSizeCoeff, tweenTime, tweenDistanceInPix} {}
    std::string GetGroup() const override { return "Tutorial"; }
    std::string GetName() const override { return "ArrowWindow"; }
    // Logs "You choose not right window. Please, take a Tutorial window!" for a window of another kind.
    void SetupModels(ViewController* window) override;
    const TutorialArrowWindow::Settings& Proxy() const { return proxy_; }

private:
    engine::Ref<engine::GameObject> target_;
    TutorialArrowWindow::Settings proxy_;
};
